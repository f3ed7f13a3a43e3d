#include "engine/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/Log.h"

namespace engine {
namespace {
// The owner's id as the file holds it; empty when the file is empty or unreadable.
std::string ReadOwner(int fd) {
    char buf[32] = {};
    ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return "";
    std::string owner(buf, static_cast<std::size_t>(n));
    while (!owner.empty() && (owner.back() == '\n' || owner.back() == ' ')) owner.pop_back();
    for (char c : owner)
        if (c < '0' || c > '9') return "";
    return owner;
}
}  // namespace

FolderLock::~FolderLock() {
    Release();
}

std::string FolderLock::Acquire(const std::vector<std::filesystem::path>& folders) {
    Release();
    takenOver_.clear();
    for (const auto& dir : folders) {
        const std::filesystem::path file = dir / kFileName;
        int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            std::string why = "cannot lock the data folder " + dir.string() + ": " + std::strerror(errno);
            Release();
            return why;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (error != EWOULDBLOCK) {
                // A file system without locks (some network mounts): play on, unguarded.
                Log::Warning("[files] Cannot lock " + file.string() + ": " + std::strerror(error));
                ::close(fd);
                continue;
            }
            const std::string owner = ReadOwner(fd);
            ::close(fd);
            Release();
            return "the data folder " + dir.string() + " is in use by another running game" +
                   (owner.empty() ? "" : " (process " + owner + ")") +
                   "; close it first, or give this one its own folder with --data-dir";
        }
        // Anything in an unheld file is the id of an owner that ended without letting go.
        if (std::string stale = ReadOwner(fd); !stale.empty())
            takenOver_.push_back("[files] Took over the lock of " + dir.string() + " left by process " +
                                 stale);
        const std::string mine = std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd, 0) != 0 ||
            ::pwrite(fd, mine.data(), mine.size(), 0) != static_cast<ssize_t>(mine.size()))
            Log::Warning("[files] Cannot write the owner into " + file.string() + ": " +
                         std::strerror(errno));
        fds_.push_back(fd);
    }
    return "";
}

void FolderLock::Release() {
    // The file stays (removing it would let a process that opened it just before lock a file
    // nobody else sees); emptied, it says that nobody holds it.
    for (int fd : fds_) {
        // Left with our id, the file makes the next run report a takeover; nothing worse.
        if (::ftruncate(fd, 0) != 0)
            Log::Debug(std::string("[files] Cannot empty a lock file: ") + std::strerror(errno));
        ::close(fd);
    }
    fds_.clear();
}

}  // namespace engine
