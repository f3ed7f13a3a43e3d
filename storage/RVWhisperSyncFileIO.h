#pragma once
// A file store over the cloud key-value store: either this device's copy of each key or the
// cloud's. Writing the cloud's side also marks a pending conflict of that key as resolved.
#include "storage/RVFileIO.h"

class RVWhisperSyncFileIO : public RVFileIO {
public:
    explicit RVWhisperSyncFileIO(bool localVersion) : localVersion(localVersion) {}

    const bool localVersion;

    void Write(const std::string& path, const std::string& text) override;
    void Write(const std::string& path, const Bytes& bytes) override;
    std::optional<std::string> ReadText(const std::string& path) override;
    std::optional<Bytes> Read(const std::string& path) override;
    bool FileExists(const std::string& path) override;
};
