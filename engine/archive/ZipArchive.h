#pragma once
// Zip archives as untrusted input: an archive is opened from bytes in memory and only read; every
// entry's declared size is checked against a limit before anything is allocated, names that climb
// out of the archive ("..", absolute paths) refuse the whole archive, and a read never returns more
// or fewer bytes than the entry declares.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct ZipLimits {
    std::size_t maxEntries = 64;
    std::uint64_t maxEntryBytes = std::uint64_t{16} << 20;
    std::uint64_t maxTotalBytes = std::uint64_t{48} << 20;
};

class ZipReader {
public:
    // Null with the reason in `error` when the bytes are no zip or break a limit.
    static std::unique_ptr<ZipReader> Open(std::string bytes, std::string& error, ZipLimits limits = {});
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    std::vector<std::string> names() const;
    bool Has(std::string_view name) const;
    // The whole entry, or nothing with the reason in `error` (missing, damaged, size mismatch).
    std::optional<std::string> Read(std::string_view name, std::string& error) const;

    // True for names that stay inside the archive's own folder.
    static bool IsSafeName(std::string_view name);

private:
    struct Impl;
    explicit ZipReader(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

class ZipWriter {
public:
    using Entry = std::pair<std::string, std::string>;  // name, content
    // Writes a new archive with these entries (deflated), replacing any file there.
    static bool WriteFile(const std::string& path, const std::vector<Entry>& entries, std::string& error);
};

}  // namespace engine
