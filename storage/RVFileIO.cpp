/*
 * Gives the defaults that stores inherit when they do not override a method, picks the store the
 * rest of the program uses, and holds the rule for acceptable names.
 */
#include "storage/RVFileIO.h"

#include <sstream>

#include "core/PerRunSingleton.h"
#include "core/Ticks.h"
#include "engine/Log.h"
#include "storage/RVFileIOLocal.h"

void RVFileIO::Write(const std::string&, const std::string&) {}
void RVFileIO::Write(const std::string&, const Bytes&) {}

std::optional<std::string> RVFileIO::ReadText(const std::string& path) {
    engine::Log::Info("Read Text Path: " + path);
    return std::nullopt;
}

std::optional<Bytes> RVFileIO::Read(const std::string& path) {
    engine::Log::Info("Read From Path: " + path);
    return std::nullopt;
}

bool RVFileIO::FileExists(const std::string&) {
    return false;
}

// With no file to ask, the answer is the current time, so the entry looks just written.
std::int64_t RVFileIO::LastWriteTimeUTC(const std::string&) {
    return ticks::UtcNow();
}

// Goes through the virtual Read, so a store that overrides only Read still gets a stream, over a
// copy in memory. Empty content gives an empty stream.
std::unique_ptr<std::istream> RVFileIO::FileReadStream(const std::string& path) {
    engine::Log::Info("Read Stream From Path: " + path);
    auto bytes = Read(path);
    if (!bytes) throw RVFileIOError("nothing to read at " + path);
    return std::make_unique<std::istringstream>(std::string(bytes->begin(), bytes->end()));
}

RVFileIO& RVFileIO::instance() {
    return *PerRunSingleton<RVFileIO>::Get([] { return std::make_unique<RVFileIOLocal>(); });
}

bool RVFileIO::IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Both slashes are refused whatever the platform; "a..b" passes.
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}
