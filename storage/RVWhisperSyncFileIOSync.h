#pragma once
// Cloud sync through the game service's key-value store: `local` is this device's copy,
// `cloud` the copy that came from the cloud.
#include "storage/RVFileIOCloudSync.h"
#include "storage/RVWhisperSyncFileIO.h"

class RVWhisperSyncFileIOSync : public RVFileIOCloudSync {
public:
    RVWhisperSyncFileIO local{true};
    RVWhisperSyncFileIO cloud{false};

    RVFileIO& GetDefaultFileIO() override { return local; }
    RVFileIO& GetCloudFileIO() override { return cloud; }
    bool isInConflict(const std::string& name) override;
    void synchronize() override;
    bool hasCloud() const override { return true; }
};
