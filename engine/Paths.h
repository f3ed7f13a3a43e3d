#pragma once
// Where the game keeps its files: the persistent data folder (saves, preferences, the log) and
// the roots searched for data assets.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class Paths {
public:
    // $COURTHERO_DATA_DIR, else $XDG_DATA_HOME/courthero, else ~/.local/share/courthero; an
    // override (the --data-dir option, or a test) wins over all. Created on first use.
    static std::filesystem::path PersistentDataPath();
    static std::string persistentDataPath() { return PersistentDataPath().string(); }
    static void OverridePersistentDataPath(const std::filesystem::path& dir);
    // Creates the data folder and proves it takes a file (writes and removes a probe). Empty when
    // it is usable, else why not; the program stops on it rather than play without saving.
    static std::string CheckPersistentDataPath();

    // Roots searched in order for data assets: $COURTHERO_DATA_ROOT (if set), then the build's
    // generated assets, then the source tree's data folder.
    static std::vector<std::filesystem::path> DataRoots();
    static void OverrideDataRoots(std::vector<std::filesystem::path> roots);
    static void ClearDataRootsOverride();
};

}  // namespace engine
