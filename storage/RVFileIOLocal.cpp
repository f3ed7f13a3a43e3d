/*
 * Keeps records as files in the persistent data folder. A name becomes a full path through
 * Resolve, which throws on anything but a plain name, and the path then goes to a file_io_detail
 * helper or, for streams, straight to the file. The helpers turn failure results into
 * RVFileIOError and take full paths, so a store with another folder can share them.
 */
#include "storage/RVFileIOLocal.h"

#include <chrono>
#include <fstream>

#include "core/Ticks.h"
#include "engine/Files.h"
#include "engine/Paths.h"

namespace fs = std::filesystem;

namespace file_io_detail {

fs::path Resolve(const fs::path& folder, const std::string& name) {
    if (!RVFileIO::IsPlainFileName(name)) throw RVFileIOError("not a plain file name: '" + name + "'");
    return folder / name;
}

void WriteFile(const fs::path& full, std::string_view data) {
    if (!engine::Files::WriteAtomically(full, data)) throw RVFileIOError("cannot write " + full.string());
}

std::string ReadFile(const fs::path& full) {
    // Checked apart from the read so that a missing file and an unreadable one raise different
    // messages.
    if (!engine::Files::Exists(full)) throw RVFileIOError("no such file: " + full.string());
    auto text = engine::Files::Read(full);
    if (!text) throw RVFileIOError("cannot read " + full.string());
    return std::move(*text);
}

std::int64_t LastWriteTicks(const fs::path& full) {
    std::error_code ec;
    auto when = fs::last_write_time(full, ec);
    if (ec) throw RVFileIOError("cannot stat " + full.string() + ": " + ec.message());
    auto sys = std::chrono::file_clock::to_sys(when);
    auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(sys.time_since_epoch()).count();
    // A tick is 100 nanoseconds, so one second after the Unix epoch, 1,000,000,000 ns, adds
    // 10,000,000 ticks.
    return ticks::kUnixEpoch + since / 100;
}

}  // namespace file_io_detail

using namespace file_io_detail;

fs::path RVFileIOLocal::FullPath(const std::string& path) {
    return Resolve(engine::Paths::PersistentDataPath(), path);
}

void RVFileIOLocal::Write(const std::string& path, const std::string& text) {
    WriteFile(FullPath(path), text);
}

void RVFileIOLocal::Write(const std::string& path, const Bytes& bytes) {
    WriteFile(FullPath(path), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<std::string> RVFileIOLocal::ReadText(const std::string& path) {
    return ReadFile(FullPath(path));
}

std::optional<Bytes> RVFileIOLocal::Read(const std::string& path) {
    std::string data = ReadFile(FullPath(path));
    return Bytes(data.begin(), data.end());
}

bool RVFileIOLocal::FileExists(const std::string& path) {
    // The name is checked first because FullPath throws on a bad one; here it just counts as
    // absent.
    return IsPlainFileName(path) && engine::Files::Exists(FullPath(path));
}

std::int64_t RVFileIOLocal::LastWriteTimeUTC(const std::string& path) {
    return LastWriteTicks(FullPath(path));
}

std::unique_ptr<std::istream> RVFileIOLocal::FileReadStream(const std::string& path) {
    fs::path full = FullPath(path);
    // Reads from the open file instead of loading it whole; binary mode keeps the bytes
    // untranslated.
    auto in = std::make_unique<std::ifstream>(full, std::ios::binary);
    if (!*in) throw RVFileIOError("cannot open " + full.string());
    return in;
}
