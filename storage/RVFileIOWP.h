#pragma once
// The file store of another platform, whose host sets the data folder at start-up. Nothing
// selects it on this platform; it shares the local store's safeguards.
#include <string>

#include "storage/RVFileIO.h"

class RVUtilWP {
public:
    // Empty until the host sets it; every operation refuses to run before that instead of
    // writing at the root of the file system.
    static std::string persistentDataPath;

    static void Write(const std::string& path, const std::string& text);
    static void Write(const std::string& path, const Bytes& bytes);
    static std::string ReadText(const std::string& path);
    static Bytes Read(const std::string& path);
    static bool FileExists(const std::string& path);
    static std::int64_t LastWriteTimeUTC(const std::string& path);
};

class RVFileIOWP : public RVFileIO {
public:
    void Write(const std::string& path, const std::string& text) override { RVUtilWP::Write(path, text); }
    void Write(const std::string& path, const Bytes& bytes) override { RVUtilWP::Write(path, bytes); }
    std::optional<std::string> ReadText(const std::string& path) override { return RVUtilWP::ReadText(path); }
    std::optional<Bytes> Read(const std::string& path) override { return RVUtilWP::Read(path); }
    bool FileExists(const std::string& path) override { return RVUtilWP::FileExists(path); }
    std::int64_t LastWriteTimeUTC(const std::string& path) override {
        return RVUtilWP::LastWriteTimeUTC(path);
    }
};
