/*
 * Replaces whole files by writing a temporary sibling, flushing it and renaming it over the
 * target, and reads whole files into memory with a status for what went wrong. Writes, including
 * KeepAsideText, go through WriteAtomically, which hands the bytes to WriteAll and reports the
 * outcome to NoteFailure or NoteSuccess. Those two keep this thread's last errno and a
 * mutex-guarded map of failing paths, so that only changes reach the log. The test hooks set two
 * process-wide limits that WriteAll consults on each call.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
// Limit for each single write. It is not used up, so every write gets the same allowance; empty
// means no limit.
std::optional<std::size_t>& FailAfter() {
    static std::optional<std::size_t> k;
    return k;
}
// Allowance shared by all writes; WriteAll counts it down.
std::optional<std::size_t>& BytesBeforeCrash() {
    static std::optional<std::size_t> left;
    return left;
}

// The errno of this thread's last write (0 after a success).
thread_local int tLastWriteError = 0;

// A disk that stays full fails every save (hundreds in a match): each file's failure is logged
// when it starts or its reason changes, and once more when writing it works again.
std::mutex gFailingMutex;
// Holds a path only while writing it fails, with the errno last logged for it. Touch it only under
// gFailingMutex.
std::map<fs::path, int>& Failing() {
    static std::map<fs::path, int> failing;
    return failing;
}
// try_emplace leaves an existing entry alone, so the old errno can be compared. ENOSPC twice in a
// row logs once; EACCES after it logs again.
void NoteFailure(const fs::path& path, int error, const std::string& line) {
    tLastWriteError = error;
    std::lock_guard lock(gFailingMutex);
    auto [it, fresh] = Failing().try_emplace(path, error);
    if (!fresh && it->second == error) return;
    it->second = error;
    Log::Error(line + " (not logged again until a write succeeds)");
}
void NoteSuccess(const fs::path& path) {
    tLastWriteError = 0;
    std::lock_guard lock(gFailingMutex);
    if (Failing().erase(path)) Log::Info("[files] Writing " + path.string() + " works again");
}

// An injected failure looks like a full disk.
bool WriteAll(int fd, std::string_view data) {
    std::size_t limit = data.size();
    bool injected = false;
    // Data that just fits the limit still succeeds; only a longer write is cut.
    if (FailAfter() && *FailAfter() < limit) {
        limit = *FailAfter();
        injected = true;
    }
    // With 100 bytes left, a write of 60 passes and leaves 40; the next 60 stops after 40 bytes,
    // fails and leaves 0.
    if (auto& left = BytesBeforeCrash()) {
        if (*left < limit) {
            limit = *left;
            injected = true;
        }
        *left -= limit;
        if (injected) *left = 0;
    }
    // One write call may take fewer bytes than asked, so the loop goes on from what was accepted.
    std::size_t done = 0;
    while (done < limit) {
        ssize_t n = ::write(fd, data.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // The bytes up to the limit really are in the file, and successful calls set no errno, so the
    // caller's reason has to be set here.
    if (injected) errno = ENOSPC;
    return !injected;
}

// Tries save.json.corrupt, then save.json.corrupt.1, .2 and so on until a name is free, so an
// earlier kept file is not overwritten.
fs::path UniqueAside(const fs::path& path) {
    fs::path aside = path;
    aside += ".corrupt";
    for (int i = 1; fs::exists(aside); ++i) {
        aside = path;
        aside += ".corrupt." + std::to_string(i);
    }
    return aside;
}
}  // namespace

bool Files::WriteAtomically(const fs::path& path, std::string_view data, unsigned mode) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // A sibling in the same folder, since a rename cannot replace a file across file systems.
    fs::path tmp = path;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) {
        const int error = errno;
        NoteFailure(path, error, "[files] Cannot write " + path.string() + ": " + std::strerror(error));
        return false;
    }
    // A temporary file left by an earlier run keeps its own mode through O_CREAT; this one's is set
    // before a byte of it is written.
    int error = 0;
    // The chain stops at the first failing step, so errno still belongs to it. The fsync must come
    // before the rename, or a power loss could leave the new name on incomplete content. EIO
    // stands in for a zero errno, which would read as success.
    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0 || !WriteAll(fd, data) || ::fsync(fd) != 0)
        error = errno ? errno : EIO;
    // The descriptor is closed on every path, but an earlier error stays the reported one.
    if (::close(fd) != 0 && !error) error = errno ? errno : EIO;
    if (error) {
        NoteFailure(path, error,
                    "[files] Writing " + path.string() + " failed (" + std::strerror(error) +
                        "); the previous content is kept");
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        // The reason is logged before the removal below reuses ec.
        NoteFailure(path, ec.value(), "[files] Cannot replace " + path.string() + ": " + ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    NoteSuccess(path);
    // Make the rename itself durable.
    if (path.has_parent_path()) {
        int dfd = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return true;
}

std::optional<std::string> Files::Read(const fs::path& path) {
    ReadResult r = ReadFile(path);
    if (!r.ok()) return std::nullopt;
    return std::move(r.data);
}

// The status starts as Missing, so only ENOENT returns it untouched. Failed and TooLarge clear the
// data, so a caller never sees part of a file.
ReadResult Files::ReadFile(const fs::path& path, std::size_t maxBytes) {
    ReadResult r;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return r;
        r.status = ReadStatus::Failed;
        r.error = std::strerror(errno);
        return r;
    }
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.status = ReadStatus::Failed;
            r.error = std::strerror(errno);
            r.data.clear();
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        // Checked before appending, so data never grows past maxBytes; a file of exactly maxBytes
        // is still Ok.
        if (r.data.size() + static_cast<std::size_t>(n) > maxBytes) {
            r.status = ReadStatus::TooLarge;
            r.error = "larger than " + std::to_string(maxBytes) + " bytes";
            r.data.clear();
            ::close(fd);
            return r;
        }
        r.data.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    r.status = ReadStatus::Ok;
    return r;
}

// False also covers a folder and a path that cannot be examined, so it does not prove that nothing
// is there.
bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// True only when something was removed; a missing file and an error both give false.
bool Files::Remove(const fs::path& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

std::optional<fs::path> Files::KeepAside(const fs::path& path) {
    std::error_code ec;
    fs::path aside = UniqueAside(path);
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error("[files] Cannot keep " + path.string() + " aside: " + ec.message());
        return std::nullopt;
    }
    Log::Warning("[files] Kept an unreadable file aside as " + aside.string());
    return aside;
}

// The file at path is left as it is. This write also sets LastWriteError.
std::optional<fs::path> Files::KeepAsideText(const fs::path& path, std::string_view text) {
    fs::path aside = UniqueAside(path);
    if (!WriteAtomically(aside, text)) return std::nullopt;
    Log::Warning("[files] Kept an unreadable record aside as " + aside.string());
    return aside;
}

int Files::LastWriteError() {
    return tLastWriteError;
}

void Files::FailWritesAfter(std::size_t bytes) {
    FailAfter() = bytes;
}
void Files::StopWritingAfter(std::size_t totalBytes) {
    BytesBeforeCrash() = totalBytes;
}
void Files::ClearWriteFailure() {
    FailAfter().reset();
    BytesBeforeCrash().reset();
}

}  // namespace engine
