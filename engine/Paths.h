#pragma once
// Where the game keeps its files, in the folders a Linux desktop expects them: progress in the
// data folder ($XDG_DATA_HOME/courthero), settings in the config folder ($XDG_CONFIG_HOME/
// courthero), the log in the state folder ($XDG_STATE_HOME/courthero). One folder given with
// --data-dir (or $COURTHERO_DATA_DIR) holds all three, as tests and side-by-side runs want.
// Also the roots searched for data assets.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Paths {
public:
    // Saves: the stored records, the install id, the ad log and bundle, the game service's file.
    // $XDG_DATA_HOME/courthero, else ~/.local/share/courthero. Created on first use.
    static std::filesystem::path PersistentDataPath();
    static std::string persistentDataPath() { return PersistentDataPath().string(); }
    // Settings (the preferences file): $XDG_CONFIG_HOME/courthero, else ~/.config/courthero.
    static std::filesystem::path ConfigPath();
    // What may be lost without harm (the log): $XDG_STATE_HOME/courthero, else
    // ~/.local/state/courthero.
    static std::filesystem::path StatePath();
    static std::filesystem::path LogFilePath() { return StatePath() / "courthero.log"; }

    // One folder for everything (the --data-dir option, or a test); wins over the environment.
    static void OverridePersistentDataPath(const std::filesystem::path& dir);
    static void ClearPersistentDataPathOverride();

    // The three folders, each once (they are one folder under --data-dir).
    static std::vector<std::filesystem::path> Folders();
    // Creates every folder and proves each takes a file (writes and removes a probe). Empty when
    // all are usable, else "DIR: why not"; the program stops on it rather than play without saving.
    static std::string CheckFolders();

    // Logs written by older versions into the data folder move to the state folder, once.
    static void MoveOldLogs();

    // Roots searched in order for data assets: the --data-root folder (or $COURTHERO_DATA_ROOT),
    // then the installed assets beside the program (../share/courthero), or, for a program that
    // does not sit in an installed tree, the build's generated assets and the source data folder.
    static std::vector<std::filesystem::path> DataRoots();
    static void SetDataRoot(std::optional<std::filesystem::path> dir);
    static void OverrideDataRoots(std::vector<std::filesystem::path> roots);
    static void ClearDataRootsOverride();
};

}  // namespace engine
