#include "engine/Preferences.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {
namespace {
using Json = nlohmann::ordered_json;
struct PrefState {
    std::optional<std::filesystem::path> loadedFrom;
    Json values = Json::object();
};
PrefState& ThePrefs() {
    static PrefState s;
    return s;
}

Json& Values() {
    PrefState& s = ThePrefs();
    std::filesystem::path path = Preferences::FilePath();
    if (s.loadedFrom == path) return s.values;
    s.loadedFrom = path;
    s.values = Json::object();
    if (auto text = Files::Read(path)) {
        Json parsed = Json::parse(*text, nullptr, false);
        if (parsed.is_object()) {
            s.values = std::move(parsed);
        } else {
            Log::Error("[prefs] The preferences file is unreadable; starting with empty preferences");
            Files::KeepAside(path);
        }
    }
    return s.values;
}
}  // namespace

std::filesystem::path Preferences::FilePath() { return Paths::PersistentDataPath() / "prefs.json"; }

bool Preferences::HasKey(const std::string& key) { return Values().contains(key); }
void Preferences::DeleteKey(const std::string& key) { Values().erase(key); }
void Preferences::DeleteAll() { Values() = Json::object(); }

void Preferences::SetString(const std::string& key, const std::string& value) { Values()[key] = value; }

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
    const Json& v = Values();
    auto it = v.find(key);
    return (it != v.end() && it->is_string()) ? it->get<std::string>() : fallback;
}

void Preferences::SetInt(const std::string& key, int value) { Values()[key] = value; }

int Preferences::GetInt(const std::string& key, int fallback) {
    const Json& v = Values();
    auto it = v.find(key);
    return (it != v.end() && it->is_number_integer()) ? it->get<int>() : fallback;
}

void Preferences::SetFloat(const std::string& key, float value) { Values()[key] = static_cast<double>(value); }

float Preferences::GetFloat(const std::string& key, float fallback) {
    const Json& v = Values();
    auto it = v.find(key);
    return (it != v.end() && it->is_number_float()) ? it->get<float>() : fallback;
}

bool Preferences::Save() { return Files::WriteAtomically(FilePath(), Values().dump()); }

void Preferences::Unload() {
    ThePrefs().loadedFrom.reset();
    ThePrefs().values = Json::object();
}

}  // namespace engine
