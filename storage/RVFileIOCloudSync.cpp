/*
 * Chooses the cloud synchronisation service for the current world generation and recognises the
 * two messages that concern it.
 */
#include "storage/RVFileIOCloudSync.h"

#include <memory>

#include "core/ConfigBase.h"
#include "engine/World.h"
#include "storage/RVWhisperSyncFileIOSync.h"

RVFileIOCloudSync& RVFileIOCloudSync::instance() {
    static std::unique_ptr<RVFileIOCloudSync> held;
    static std::uint64_t generation = 0;
    if (!held || generation != engine::World::Generation()) {
        // The configuration must exist by the first call: without it the cloudless service is held
        // until the generation changes.
        ConfigBase* config = ConfigBase::instance();
        if (config && config->useCloudSync)
            held = std::make_unique<RVWhisperSyncFileIOSync>();
        else
            held = std::make_unique<RVFileIOCloudSync>();
        generation = engine::World::Generation();
    }
    return *held;
}

bool RVFileIOCloudSync::isCloudSyncNotification(const std::string& message) {
    return message == "CloudSync.NewData" || message == "CloudSync.DataUploaded";
}
