#pragma once
// One running game per set of folders: two processes saving into one data folder would each
// replace the other's progress, the last writer winning. Each folder gets a lock file holding
// the owner's process id. The lock is the kernel's (flock), so it ends with its process however
// the process ends, and a file left by a crashed run is simply taken over.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class FolderLock {
public:
    static constexpr const char* kFileName = "courthero.lock";

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Locks every folder, or none: empty when all are held, else a one-line reason naming the
    // folder and the process that has it.
    std::string Acquire(const std::vector<std::filesystem::path>& folders);
    void Release();
    bool held() const { return !fds_.empty(); }
    // Lock files a run that did not end cleanly left behind, one note each, to log once the log
    // is open.
    const std::vector<std::string>& takenOver() const { return takenOver_; }

private:
    std::vector<int> fds_;
    std::vector<std::string> takenOver_;
};

}  // namespace engine
