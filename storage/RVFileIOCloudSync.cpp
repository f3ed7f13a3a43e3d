/*
 * Picks the run's cloud sync service and recognises the two cloud messages.
 */
#include "storage/RVFileIOCloudSync.h"

#include <memory>

#include "core/ConfigBase.h"
#include "core/PerRunSingleton.h"
#include "storage/ServiceCloudSync.h"

RVFileIOCloudSync& RVFileIOCloudSync::instance() {
    return *PerRunSingleton<RVFileIOCloudSync>::Get([]() -> std::unique_ptr<RVFileIOCloudSync> {
        // A missing configuration counts as sync off, so a first call made before it exists leaves
        // the run without a cloud.
        ConfigBase* config = ConfigBase::instance();
        if (config && config->useCloudSync) return std::make_unique<ServiceCloudSync>();
        return std::make_unique<RVFileIOCloudSync>();
    });
}

bool RVFileIOCloudSync::isCloudSyncNotification(const std::string& message) {
    return message == "CloudSync.NewData" || message == "CloudSync.DataUploaded";
}
