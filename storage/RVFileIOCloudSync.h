#pragma once
// The cloud synchronisation service: which file store holds this device's copy of a record and
// which the cloud's, and whether the two disagree. The base class is the service without a cloud.
// instance() picks the key-value cloud store when the build's configuration turns cloud sync on.
#include <string>

#include "storage/RVFileIO.h"

class RVFileIOCloudSync {
public:
    virtual ~RVFileIOCloudSync() = default;

    virtual RVFileIO& GetDefaultFileIO() { return RVFileIO::instance(); }
    virtual RVFileIO& GetCloudFileIO() { return RVFileIO::instance(); }
    virtual bool isInConflict(const std::string&) { return false; }
    virtual void synchronize() {}
    // True when records saved on this device should also reach the cloud store.
    virtual bool hasCloud() const { return false; }

    // Made once per run; the choice of service is fixed at that moment.
    static RVFileIOCloudSync& instance();
    static bool isCloudSyncNotification(const std::string& message);
};
