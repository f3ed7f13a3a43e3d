// Loading and saving protobuf records through a file store: every failure is a false result.
#include <gtest/gtest.h>

#include "engine/Files.h"
#include "storage/ProtoIO.h"
#include "storage/RVFileIOLocal.h"
#include "tests/storage/StorageFixture.h"

using ProtoModels::InAppAdsLogModel;

TEST_F(StorageTest, AdLogRoundTripsThroughTheDataFolder) {
    InAppAdsLogModel log;
    auto* entry = log.add_adlog();
    entry->set_adlink("market://details?id=x");
    entry->set_timesshown(3);
    log.set_lastsuccessfullsuccesspollunixtimestamp(1'700'000'000);
    ASSERT_TRUE(ProtoIO::SaveToFile("AdLog.bytes", RVFileIO::instance(), log));
    std::optional<InAppAdsLogModel> loaded;
    ASSERT_TRUE(ProtoIO::LoadFromFile("AdLog.bytes", RVFileIO::instance(), loaded));
    ASSERT_TRUE(loaded);
    // Generated messages have no equality operator, so their serialized bytes are compared.
    EXPECT_EQ(loaded->SerializeAsString(), log.SerializeAsString());

    // No record means a default one: an empty file.
    ASSERT_TRUE(ProtoIO::SaveToFile<InAppAdsLogModel>("empty.bytes", RVFileIO::instance(), nullptr));
    EXPECT_EQ(engine::Files::Read(dataDir() / "empty.bytes"), "");
}

TEST_F(StorageTest, FailedLoadsLeaveTheModelNull) {
    RVFileIOLocal io;
    // The second byte promises a five-byte entry, but only two bytes follow.
    io.Write("AdLog.bytes", std::string("\x0a\x05\x0a\x01", 4));  // cut inside its first entry
    RVFileIO nullStore;
    struct Case {
        const char* what;
        std::string name;
        // A reference keeps the store's own overrides in effect; a member held by value would
        // slice an RVFileIOLocal down to its base.
        RVFileIO& store;
    };
    const Case cases[] = {{"truncated", "AdLog.bytes", io},
                          {"missing", "none.bytes", io},
                          {"bad name", "../AdLog.bytes", io},
                          {"null store", "AdLog.bytes", nullStore}};
    for (const auto& c : cases) {
        // The model starts out filled, so finding it empty afterwards proves that a failed load
        // cleared it and did not merely leave it untouched.
        std::optional<InAppAdsLogModel> model = InAppAdsLogModel{};
        EXPECT_FALSE(ProtoIO::LoadFromFile(c.name, c.store, model)) << c.what;
        EXPECT_FALSE(model) << c.what;
    }
    InAppAdsLogModel log;
    log.set_lastinterstitialclick(1);
    // The write may get one byte out. The log needs at least two, a tag and a value, so the save
    // is certain to be cut short and must report it as false instead of throwing.
    engine::Files::FailWritesAfter(1);
    EXPECT_FALSE(ProtoIO::SaveToFile("AdLog.bytes", io, log));
}
