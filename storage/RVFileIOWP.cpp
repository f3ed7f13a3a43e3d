/*
 * Runs the local store's file helpers under persistentDataPath, with Full refusing to build a path
 * while that folder is empty.
 */
#include "storage/RVFileIOWP.h"

#include "engine/Files.h"
#include "storage/RVFileIOLocal.h"

using namespace file_io_detail;

std::string RVUtilWP::persistentDataPath;

namespace {
std::filesystem::path Full(const std::string& path) {
    // An empty folder joined with a name would give just the name, a path relative to the working
    // directory.
    if (RVUtilWP::persistentDataPath.empty())
        throw RVFileIOError("the data folder of this platform is not set");
    return Resolve(RVUtilWP::persistentDataPath, path);
}
}  // namespace

void RVUtilWP::Write(const std::string& path, const std::string& text) {
    WriteFile(Full(path), text);
}

void RVUtilWP::Write(const std::string& path, const Bytes& bytes) {
    WriteFile(Full(path), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string RVUtilWP::ReadText(const std::string& path) {
    return ReadFile(Full(path));
}

Bytes RVUtilWP::Read(const std::string& path) {
    std::string data = ReadFile(Full(path));
    return Bytes(data.begin(), data.end());
}

bool RVUtilWP::FileExists(const std::string& path) {
    // Both conditions that make Full throw are tested first, so an unset folder or a bad name
    // answers false.
    return !persistentDataPath.empty() && RVFileIO::IsPlainFileName(path) &&
           engine::Files::Exists(Full(path));
}

std::int64_t RVUtilWP::LastWriteTimeUTC(const std::string& path) {
    return LastWriteTicks(Full(path));
}
