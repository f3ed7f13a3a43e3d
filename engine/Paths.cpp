#include "engine/Paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/Log.h"

#ifndef COURTHERO_SOURCE_DATA_DIR
#define COURTHERO_SOURCE_DATA_DIR "data"
#endif
#ifndef COURTHERO_GENERATED_DATA_DIR
#define COURTHERO_GENERATED_DATA_DIR "generated-data"
#endif
// Where an installed tree keeps the assets, seen from the program's folder.
#ifndef COURTHERO_INSTALLED_DATA_DIR
#define COURTHERO_INSTALLED_DATA_DIR "../share/courthero"
#endif

namespace engine {
namespace fs = std::filesystem;
namespace {
std::optional<fs::path>& OneFolderOverride() {
    static std::optional<fs::path> p;
    return p;
}
std::optional<std::vector<fs::path>>& RootsOverride() {
    static std::optional<std::vector<fs::path>> r;
    return r;
}
std::optional<fs::path>& DataRootOption() {
    static std::optional<fs::path> r;
    return r;
}
const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return (v && *v) ? v : nullptr;
}

// One of the desktop's base folders: $XDG_<kind>_HOME/courthero, else ~/<fallback>/courthero.
// The base-directory rules say a relative value is invalid and must be ignored.
fs::path DesktopFolder(const char* variable, const fs::path& underHome) {
    if (OneFolderOverride()) return *OneFolderOverride();
    if (const char* d = Env("COURTHERO_DATA_DIR")) return d;
    if (const char* x = Env(variable); x && fs::path(x).is_absolute()) return fs::path(x) / "courthero";
    if (const char* h = Env("HOME")) return fs::path(h) / underHome / "courthero";
    std::error_code ec;
    return fs::current_path(ec) / "courthero-data";
}
fs::path DataFolder() {
    return DesktopFolder("XDG_DATA_HOME", fs::path(".local") / "share");
}
fs::path ConfigFolder() {
    return DesktopFolder("XDG_CONFIG_HOME", ".config");
}
fs::path StateFolder() {
    return DesktopFolder("XDG_STATE_HOME", fs::path(".local") / "state");
}

// Creating the folder on every access keeps a folder removed while running from losing saves;
// a failure is said once per folder, since this runs on every file access.
fs::path Created(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!ec) return dir;
    static std::mutex lock;
    static std::vector<fs::path> reported;
    std::lock_guard<std::mutex> hold(lock);
    if (std::find(reported.begin(), reported.end(), dir) == reported.end()) {
        reported.push_back(dir);
        Log::Error("[files] Cannot create the folder " + dir.string() + ": " + ec.message());
    }
    return dir;
}

std::string CheckFolder(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return "cannot create it: " + ec.message();
    if (!fs::is_directory(dir, ec)) return "it is not a folder";
    const fs::path probe = dir / (".courthero-probe-" + std::to_string(::getpid()));
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return std::string("cannot write in it: ") + std::strerror(errno);
    const bool written = ::write(fd, "ok", 2) == 2;
    const int savedErrno = errno;
    ::close(fd);
    fs::remove(probe, ec);
    if (!written) return std::string("cannot write in it: ") + std::strerror(savedErrno);
    return "";
}

// The installed assets beside the program, when the program sits in an installed tree.
const std::optional<fs::path>& InstalledDataRoot() {
    static const std::optional<fs::path> root = []() -> std::optional<fs::path> {
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (ec) return std::nullopt;
        fs::path dir = (exe.parent_path() / COURTHERO_INSTALLED_DATA_DIR).lexically_normal();
        if (!fs::is_directory(dir, ec)) return std::nullopt;
        return dir;
    }();
    return root;
}
}  // namespace

fs::path Paths::PersistentDataPath() {
    return Created(DataFolder());
}
fs::path Paths::ConfigPath() {
    return Created(ConfigFolder());
}
fs::path Paths::StatePath() {
    return Created(StateFolder());
}

std::vector<fs::path> Paths::Folders() {
    std::vector<fs::path> folders;
    for (fs::path dir : {DataFolder(), ConfigFolder(), StateFolder()})
        if (std::find(folders.begin(), folders.end(), dir) == folders.end()) folders.push_back(dir);
    return folders;
}

std::string Paths::CheckFolders() {
    for (const fs::path& dir : Folders())
        if (std::string why = CheckFolder(dir); !why.empty()) return dir.string() + ": " + why;
    return "";
}

void Paths::MoveOldLogs() {
    const fs::path from = DataFolder(), to = StatePath();
    std::error_code ec;
    if (fs::equivalent(from, to, ec) || fs::exists(to / "courthero.log", ec)) return;
    // Oldest first, so an interrupted move never leaves a newer log under an older name.
    int moved = 0;
    for (const char* name : {"courthero.log.2", "courthero.log.1", "courthero.log"}) {
        if (!fs::exists(from / name, ec)) continue;
        fs::rename(from / name, to / name, ec);
        if (ec) {
            // Another file system: copy, then remove; a log is not worth more than that.
            fs::copy_file(from / name, to / name, fs::copy_options::overwrite_existing, ec);
            if (!ec) fs::remove(from / name, ec);
        }
        if (!ec) ++moved;
    }
    if (moved > 0) Log::Info("[files] Moved " + std::to_string(moved) + " log file(s) to " + to.string());
}

void Paths::OverridePersistentDataPath(const fs::path& dir) {
    OneFolderOverride() = dir;
}
void Paths::ClearPersistentDataPathOverride() {
    OneFolderOverride().reset();
}

std::vector<fs::path> Paths::DataRoots() {
    if (RootsOverride()) return *RootsOverride();
    std::vector<fs::path> roots;
    if (DataRootOption())
        roots.push_back(*DataRootOption());
    else if (const char* r = Env("COURTHERO_DATA_ROOT"))
        roots.emplace_back(r);
    // An installed program must not pick up the build tree it was made in: what it shows is
    // what was installed, or the install is incomplete and that must show.
    if (const auto& installed = InstalledDataRoot()) {
        roots.push_back(*installed);
    } else {
        roots.emplace_back(COURTHERO_GENERATED_DATA_DIR);
        roots.emplace_back(COURTHERO_SOURCE_DATA_DIR);
    }
    return roots;
}

void Paths::SetDataRoot(std::optional<fs::path> dir) {
    DataRootOption() = std::move(dir);
}
void Paths::OverrideDataRoots(std::vector<fs::path> roots) {
    RootsOverride() = std::move(roots);
}
void Paths::ClearDataRootsOverride() {
    RootsOverride().reset();
}

}  // namespace engine
