#pragma once
// A fresh world and data folder with cloud sync switched on or off for the run.
#include "core/ConfigBase.h"
#include "engine/World.h"
#include "tests/support/TestWorld.h"

class StorageTest : public testing_support::TestWorld {
protected:
    void TearDown() override {
        ConfigBase::Unload();
        TestWorld::TearDown();
    }
    // The sync service is chosen once per run, so a new run starts with the setting.
    void UseCloudSync(bool on) {
        ASSERT_NE(ConfigBase::instance(), nullptr);
        ConfigBase::instance()->useCloudSync = on;
        engine::World::Reset();
    }
};
