#pragma once
// Files in the persistent data folder. Writes replace the whole file atomically, so a save cut
// short leaves the previous file readable; file-system failures are raised as RVFileIOError.
#include <filesystem>

#include "storage/RVFileIO.h"

class RVFileIOLocal : public RVFileIO {
public:
    void Write(const std::string& path, const std::string& text) override;
    void Write(const std::string& path, const Bytes& bytes) override;
    std::optional<std::string> ReadText(const std::string& path) override;
    std::optional<Bytes> Read(const std::string& path) override;
    bool FileExists(const std::string& path) override;
    std::int64_t LastWriteTimeUTC(const std::string& path) override;
    std::unique_ptr<std::istream> FileReadStream(const std::string& path) override;

    // The full path of a name; throws RVFileIOError for a name that is not a plain file name.
    static std::filesystem::path FullPath(const std::string& path);
};

// Shared by the folder-backed stores: whole-file reads and atomic writes under a folder.
namespace file_io_detail {
std::filesystem::path Resolve(const std::filesystem::path& folder, const std::string& name);
void WriteFile(const std::filesystem::path& full, std::string_view data);
std::string ReadFile(const std::filesystem::path& full);
std::int64_t LastWriteTicks(const std::filesystem::path& full);
}  // namespace file_io_detail
