#pragma once
// The key-value preferences store (strings, ints, floats), kept as one JSON file in the
// persistent data folder. Set* changes memory; Save() writes the whole store atomically.
#include <filesystem>
#include <string>

namespace engine {

class Preferences {
public:
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int fallback = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float fallback = 0.0f);

    // Returns false when the file could not be written (the previous file then stands).
    static bool Save();
    // Drops what is in memory; the next access reads the file again (a fresh run would).
    static void Unload();
    static std::filesystem::path FilePath();
};

}  // namespace engine
