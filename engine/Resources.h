#pragma once
// Data assets by resource name ("Config_d1" is data/Config_d1.json), searched in the data roots.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Resources {
public:
    // The text of "<name>.json" (or of "<name>" when it has an extension), or nothing.
    static std::optional<std::string> LoadText(const std::string& name);
    // Parsed JSON; a missing asset gives nothing silently, a malformed one logs an error.
    static std::optional<nlohmann::ordered_json> LoadJson(const std::string& name);
    // Full path of an asset file, such as a texture ("Court/court0.png").
    static std::optional<std::filesystem::path> Locate(const std::string& relativePath);
};

}  // namespace engine
