#pragma once
// File access with the guarantees saves need: a write either replaces the whole file or leaves
// the old content untouched (temporary file, flush, rename), and an unreadable file is kept aside
// under a ".corrupt" name before anything replaces it.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What reading a whole file found. Only Missing means "there is nothing": a file that exists but
// cannot be read (no permission, an I/O error, a folder in its place) must never be taken as
// absent, or the next save would replace it.
enum class ReadStatus { Ok, Missing, Failed, TooLarge };
struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string data;
    std::string error;  // why, for Failed and TooLarge
    bool ok() const { return status == ReadStatus::Ok; }
};

class Files {
public:
    // Returns false (and logs) when the file could not be written; the old content then stands.
    // A file that keeps failing for the same reason is logged once, and again when it recovers.
    // `mode` is the file's permission bits (0600 for a secret only its owner may read).
    static bool WriteAtomically(const std::filesystem::path& path, std::string_view data,
                                unsigned mode = 0644);
    // Why this thread's last write failed, as an errno value (ENOSPC: the disk is full); 0 when
    // it succeeded.
    static int LastWriteError();
    // The whole content, or nothing for any failure (callers that must tell a missing file from
    // an unreadable one use ReadFile).
    static std::optional<std::string> Read(const std::filesystem::path& path);
    static ReadResult ReadFile(const std::filesystem::path& path,
                               std::size_t maxBytes = static_cast<std::size_t>(-1));
    static bool Exists(const std::filesystem::path& path);
    static bool Remove(const std::filesystem::path& path);
    // Renames the file to <name>.corrupt (or .corrupt.N when that exists) and returns the new path.
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path);
    // Writes text next to an unreadable record, so a bad stored text is never lost.
    static std::optional<std::filesystem::path> KeepAsideText(const std::filesystem::path& path,
                                                              std::string_view text);

    // Test hook: every write stops with an error after this many bytes (as a crash or a full
    // disk would; the error is ENOSPC), until cleared.
    static void FailWritesAfter(std::size_t bytes);
    // Test hook: a crash after this many bytes of all the writes from now on. The write that
    // crosses the mark stops there and fails, and so does every later one, until cleared.
    static void StopWritingAfter(std::size_t totalBytes);
    static void ClearWriteFailure();
};

}  // namespace engine
