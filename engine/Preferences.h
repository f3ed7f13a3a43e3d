#pragma once
// The key-value preferences store (strings, ints, floats). Set* changes memory; Save() writes
// the store atomically.
//
// The store lives in two files of the same form, each `prefs.json`: the stored records (keys
// named like files, "player.bytes") in the data folder, every other key (the player's settings)
// in the config folder. When both folders are one (--data-dir), so is the file. A key found in
// the other file (the one file older versions kept in the data folder) moves to its own file when
// the store is read, the destination written before the source lets go of it.
//
// Each file keeps two generations: before a save replaces `prefs.json`, the last good content
// moves to `prefs.json.1`. A damaged current file is kept aside and the previous generation is
// used; a file that exists but cannot be read is never replaced (saving it stays off for the run).
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Preferences {
public:
    enum class Part { Settings, Records };
    // Records are the keys named like files (".bytes"), as every stored record of the game is.
    static bool IsRecordKey(const std::string& key);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int fallback = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float fallback = 0.0f);

    // What is stored under a key, whatever its type: a string as itself, anything else as its
    // JSON text with `isString` false (so a record stored as an object can be kept aside rather
    // than silently taken as absent). `previous` asks the previous generation of the file.
    struct Stored {
        std::string text;
        bool isString = true;
    };
    static std::optional<Stored> GetStored(const std::string& key, bool previous = false);

    // True when the file that holds `key` was damaged, missing beside a previous generation, or
    // unreadable at load: a key absent now may exist in an older copy.
    static bool LoadedWithDamage(const std::string& key);
    // Why saving is off for this run (a file could not be read); empty when it is on.
    static std::string SavingBlockedReason();

    // Returns false when a file could not be written (its previous content then stands).
    static bool Save();
    // Why the last save failed, as an errno value (ENOSPC: the disk is full); 0 once a save
    // succeeds again. What was not saved stays in memory and goes out with the next save.
    static int SaveError();
    // While held, Save() writes nothing (and succeeds): a demo that changes the profile for a
    // while keeps those changes off the disk even if it is killed before it puts them back.
    static void HoldSaves(bool hold);
    // Drops what is in memory; the next access reads the files again (a fresh run would).
    static void Unload();
    static std::filesystem::path FilePath(Part part = Part::Settings);
    static std::filesystem::path PreviousFilePath(Part part = Part::Settings);
};

}  // namespace engine
