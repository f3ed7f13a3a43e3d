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

class Files {
public:
    // Returns false (and logs) when the file could not be written; the old content then stands.
    static bool WriteAtomically(const std::filesystem::path& path, std::string_view data);
    static std::optional<std::string> Read(const std::filesystem::path& path);
    static bool Exists(const std::filesystem::path& path);
    static bool Remove(const std::filesystem::path& path);
    // Renames the file to <name>.corrupt (or .corrupt.N when that exists) and returns the new path.
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path);
    // Writes text next to an unreadable record, so a bad stored text is never lost.
    static std::optional<std::filesystem::path> KeepAsideText(const std::filesystem::path& path,
                                                              std::string_view text);

    // Test hook: every write stops with an error after this many bytes (as a crash or a full
    // disk would), until cleared.
    static void FailWritesAfter(std::size_t bytes);
    static void ClearWriteFailure();
};

}  // namespace engine
