/*
 * Resets the engine's shared state around each test and points saved data at a temporary folder,
 * which is removed afterwards.
 */
#include "tests/support/TestWorld.h"

#include "engine/Files.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/TextTable.h"
#include "engine/World.h"

namespace testing_support {

void TestWorld::SetUp() {
    dataDir_ = MakeTempDir();
    engine::Paths::OverridePersistentDataPath(dataDir_);
    engine::Preferences::Unload();
    engine::Files::ClearWriteFailure();
    engine::World::Reset();
    engine::Random::Seed(1234);
    // The game's own language, whatever the machine running the tests speaks.
    engine::TextTable::SetLanguage(engine::Language::Chinese);
}

void TestWorld::TearDown() {
    engine::World::Reset();
    engine::TextTable::SetLanguage(engine::Language::Chinese);
    engine::Paths::ClearDataRootsOverride();
    engine::Preferences::Unload();
    engine::Files::ClearWriteFailure();
    std::error_code ec;
    // The error code form reports a failed removal without throwing.
    std::filesystem::remove_all(dataDir_, ec);
}

// The data folder and its override stay, so what was saved can be read again; language and random
// state are left alone too.
void TestWorld::Restart() {
    engine::World::Reset();
    engine::Preferences::Unload();
}

}  // namespace testing_support
