#include "engine/Paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/Log.h"

#ifndef COURTHERO_SOURCE_DATA_DIR
#define COURTHERO_SOURCE_DATA_DIR "data"
#endif
#ifndef COURTHERO_GENERATED_DATA_DIR
#define COURTHERO_GENERATED_DATA_DIR "generated-data"
#endif

namespace engine {
namespace fs = std::filesystem;
namespace {
std::optional<fs::path>& DataOverride() {
    static std::optional<fs::path> p;
    return p;
}
std::optional<std::vector<fs::path>>& RootsOverride() {
    static std::optional<std::vector<fs::path>> r;
    return r;
}
const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return (v && *v) ? v : nullptr;
}
}  // namespace

// Where the data folder is, without touching the disk.
static fs::path ChosenDataPath();

fs::path Paths::PersistentDataPath() {
    fs::path dir = ChosenDataPath();
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Said once per folder: this runs on every file access.
    static fs::path reported;
    if (ec && reported != dir) {
        reported = dir;
        Log::Error("[files] Cannot create the data folder " + dir.string() + ": " + ec.message());
    }
    return dir;
}

static fs::path ChosenDataPath() {
    fs::path dir;
    if (DataOverride()) {
        dir = *DataOverride();
    } else if (const char* d = Env("COURTHERO_DATA_DIR")) {
        dir = d;
    } else if (const char* x = Env("XDG_DATA_HOME")) {
        dir = fs::path(x) / "courthero";
    } else if (const char* h = Env("HOME")) {
        dir = fs::path(h) / ".local" / "share" / "courthero";
    } else {
        dir = fs::current_path() / "courthero-data";
    }
    return dir;
}

std::string Paths::CheckPersistentDataPath() {
    fs::path dir = ChosenDataPath();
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

void Paths::OverridePersistentDataPath(const fs::path& dir) {
    DataOverride() = dir;
}

std::vector<fs::path> Paths::DataRoots() {
    if (RootsOverride()) return *RootsOverride();
    std::vector<fs::path> roots;
    if (const char* r = Env("COURTHERO_DATA_ROOT")) roots.emplace_back(r);
    roots.emplace_back(COURTHERO_GENERATED_DATA_DIR);
    roots.emplace_back(COURTHERO_SOURCE_DATA_DIR);
    return roots;
}

void Paths::OverrideDataRoots(std::vector<fs::path> roots) {
    RootsOverride() = std::move(roots);
}
void Paths::ClearDataRootsOverride() {
    RootsOverride().reset();
}

}  // namespace engine
