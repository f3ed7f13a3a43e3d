/*
 * Turns an asset name into a path, text or parsed JSON, each step built on the one before; the
 * first data root that holds the file wins.
 */
#include "engine/Resources.h"

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {

std::optional<std::filesystem::path> Resources::Locate(const std::string& relativePath) {
    // Resource names never climb out of the data roots.
    std::filesystem::path rel(relativePath);
    // Joining a root with an absolute path would discard the root.
    if (rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    for (const auto& root : Paths::DataRoots()) {
        auto p = root / rel;
        if (Files::Exists(p)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    std::filesystem::path rel(name);
    // `Config_d1` becomes `Config_d1.json`, but a name that already has a suffix is used as given:
    // `v1.2` has the extension `.2` and gets nothing added.
    auto path = Locate(rel.has_extension() ? name : name + ".json");
    if (!path) return std::nullopt;
    return Files::Read(*path);
}

std::optional<nlohmann::ordered_json> Resources::LoadJson(const std::string& name) {
    auto text = LoadText(name);
    if (!text) return std::nullopt;
    std::string error;
    auto parsed = json::Parse(*text, &error);
    if (!parsed) Log::Error("[resources] Data asset '" + name + "' is not valid JSON (" + error + ")");
    return parsed;
}

}  // namespace engine
