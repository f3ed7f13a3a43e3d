#pragma once
// File access by plain file name. The base class is the null store (writes vanish, reads give
// nothing); instance() is the local-file store of this device, made once per run.
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Raised by stores that report file-system failures (a missing file on read, a failed write).
class RVFileIOError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RVFileIO {
public:
    virtual ~RVFileIO() = default;

    virtual void Write(const std::string& path, const std::string& text);
    virtual void Write(const std::string& path, const Bytes& bytes);
    virtual std::optional<std::string> ReadText(const std::string& path);
    virtual std::optional<Bytes> Read(const std::string& path);
    virtual bool FileExists(const std::string& path);
    // UTC ticks.
    virtual std::int64_t LastWriteTimeUTC(const std::string& path);
    // Never null; throws RVFileIOError when there is nothing to read.
    virtual std::unique_ptr<std::istream> FileReadStream(const std::string& path);

    static RVFileIO& instance();
    // Names are single file names: no folder parts, no "." or "..", nothing that could reach
    // outside the data folder.
    static bool IsPlainFileName(const std::string& name);
};
