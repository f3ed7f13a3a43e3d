// The cloud sync service, its key-value store emulated with files, and the conflict steps the
// record owners share.
#include <gtest/gtest.h>

#include "core/RVNotificationCenter.h"
#include "engine/Files.h"
#include "engine/World.h"
#include "storage/Base64.h"
#include "storage/CloudRecords.h"
#include "storage/RVAmazonGameCircle.h"
#include "storage/RVFileIOCloudSync.h"
#include "storage/RVWhisperSyncFileIOSync.h"
#include "tests/storage/StorageFixture.h"

namespace {
// Plants the other device's copy by hand. The emulated store looks for the key with ".cloud"
// appended in the data folder and reads it as Base64, so the key "player.bytes" becomes the file
// player.bytes.cloud. Raw text in that file would not be taken for a value.
void WriteCloudCopy(const std::filesystem::path& dir, const std::string& key, const std::string& json) {
    engine::Files::WriteAtomically(dir / (key + ".cloud"), base64::Encode(Bytes(json.begin(), json.end())));
}
}  // namespace

TEST(Base64, RoundTripsAndRejectsBadText) {
    // The lengths 0 to 3 cover each padding case: "a" ends in two padding signs, "ab" in one,
    // "abc" in none.
    for (std::string s : {"", "a", "ab", "abc", "abcd", "\xff\x00\x10"}) {
        Bytes bytes(s.begin(), s.end());
        // Decode gives an optional, so for "" it must hold an empty value; an empty optional would
        // not equal the empty Bytes and would fail here.
        EXPECT_EQ(base64::Decode(base64::Encode(bytes)), bytes) << s;
    }
    EXPECT_EQ(base64::Encode(Bytes{'h', 'i'}), "aGk=");
    // "aGl=" and "aR==" carry stray bits in their padding: not the canonical text of any bytes.
    for (const char* bad : {"a", "aGk", "aG=k", "a===", "aGk*", "=aGk", "aGl=", "aR=="})
        EXPECT_FALSE(base64::Decode(bad)) << bad;
}

TEST_F(StorageTest, WithoutCloudSyncNothingIsEverInConflict) {
    UseCloudSync(false);
    RVFileIOCloudSync& sync = RVFileIOCloudSync::instance();
    // Addresses are compared: with the service off, both accessors hand out the one local store,
    // so there is no second copy that could differ.
    EXPECT_EQ(&sync.GetDefaultFileIO(), &RVFileIO::instance());
    EXPECT_EQ(&sync.GetCloudFileIO(), &RVFileIO::instance());
    // The cloud file is present on purpose. The two false results below then come from the
    // switched-off service and not from a missing file.
    WriteCloudCopy(dataDir(), "player.bytes", R"({"coins":99})");
    EXPECT_FALSE(sync.isInConflict("player.bytes"));
    EXPECT_FALSE(CloudRecords::OtherCopyInConflict<MyPlayerModel>("player.bytes"));
}

TEST_F(StorageTest, EmulatedStoreIsInConflictOnlyWhenACloudFileExists) {
    UseCloudSync(true);
    // The cast proves that the switch selects the emulated service, and it opens the way to the
    // separate local and cloud stores.
    auto* sync = dynamic_cast<RVWhisperSyncFileIOSync*>(&RVFileIOCloudSync::instance());
    ASSERT_NE(sync, nullptr);
    sync->local.Write("carrer.bytes", std::string("local"));
    EXPECT_TRUE(sync->local.FileExists("carrer.bytes"));
    EXPECT_EQ(sync->local.ReadText("carrer.bytes"), "local");
    // A value on this device's side alone is no conflict, because the check goes by the cloud
    // file.
    EXPECT_FALSE(sync->isInConflict("carrer.bytes"));
    EXPECT_FALSE(sync->cloud.FileExists("carrer.bytes"));

    WriteCloudCopy(dataDir(), "carrer.bytes", "remote");
    EXPECT_TRUE(sync->isInConflict("carrer.bytes"));
    EXPECT_EQ(sync->cloud.ReadText("carrer.bytes"), "remote");

    // An empty value is stored as the empty string and reads back as no copy at all.
    sync->local.Write("carrer.bytes", Bytes{});
    EXPECT_EQ(engine::Files::Read(dataDir() / "carrer.bytes"), "");
    EXPECT_FALSE(sync->local.ReadText("carrer.bytes"));
    // So does a value that is not Base64.
    engine::Files::WriteAtomically(dataDir() / "carrer.bytes", "not base64!");
    EXPECT_FALSE(sync->local.Read("carrer.bytes"));
}

TEST_F(StorageTest, SyncWithServerKeepsACloudCopyOfEveryWrite) {
    UseCloudSync(true);
    // With this flag set, a write through the default store also lands in the cloud store.
    RVAmazonGameCircle::instance()->syncWithServer = true;
    RVFileIOCloudSync::instance().GetDefaultFileIO().Write("league.bytes", std::string("v1"));
    EXPECT_EQ(RVFileIOCloudSync::instance().GetCloudFileIO().ReadText("league.bytes"), "v1");
    // The check does not compare contents: both sides stem from the same write of "v1", yet the
    // presence of the cloud copy counts as a conflict.
    EXPECT_TRUE(RVFileIOCloudSync::instance().isInConflict("league.bytes"));
}

TEST_F(StorageTest, ConflictStepsReadTheCloudCopyAndResolveIt) {
    UseCloudSync(true);
    ASSERT_TRUE(MyData::saveModel("player.bytes", MyPlayerModel{}));
    // Saves also reach this device's copy in the cloud store.
    EXPECT_EQ(RVFileIOCloudSync::instance().GetDefaultFileIO().ReadText("player.bytes"),
              record_json::ToJsonText(MyPlayerModel{}));
    EXPECT_FALSE(CloudRecords::OtherCopyInConflict<MyPlayerModel>("player.bytes"));

    // The planted text names one member, so the rest of the other profile keeps its defaults.
    WriteCloudCopy(dataDir(), "player.bytes", R"({"coins":40})");
    auto other = CloudRecords::OtherCopyInConflict<MyPlayerModel>("player.bytes");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->coins, 40);

    // Resolving has two effects that must go together: the chosen record becomes the stored one,
    // and the conflict ends. If the conflict stayed, the same copy would be offered again at the
    // next check.
    ASSERT_TRUE(CloudRecords::SaveResolved("player.bytes", *other));
    EXPECT_FALSE(RVFileIOCloudSync::instance().isInConflict("player.bytes"));
    EXPECT_EQ(MyData::loadModel<MyPlayerModel>("player.bytes")->coins, 40);

    // An unreadable cloud copy is no copy, and stays where it is.
    WriteCloudCopy(dataDir(), "player.bytes", "{oops");
    EXPECT_FALSE(CloudRecords::OtherCopyInConflict<MyPlayerModel>("player.bytes"));
    // The two checks part here: isInConflict still sees the file, while OtherCopyInConflict also
    // needs its text to parse.
    EXPECT_TRUE(RVFileIOCloudSync::instance().isInConflict("player.bytes"));
}

TEST_F(StorageTest, ArrivingCloudDataIsAnnouncedOnTheNextFrame) {
    UseCloudSync(true);
    std::vector<std::string> heard;
    // Every message is collected, so the comparison with a one-element list also catches a
    // duplicate or an unrelated announcement.
    RVNotificationCenter::instance()->onMessage.Add([&](const std::string& m) { heard.push_back(m); });
    RVAmazonGameCircle* service = RVAmazonGameCircle::instance();
    service->syncEvent = true;
    // The first frame turns the flag into a message and clears it; the second proves that the
    // message is not sent again.
    engine::World::Current().Tick(1.0 / 60);
    engine::World::Current().Tick(1.0 / 60);
    EXPECT_EQ(heard, std::vector<std::string>{"CloudSync.NewData"});
    EXPECT_FALSE(service->syncEvent);
    EXPECT_TRUE(RVFileIOCloudSync::isCloudSyncNotification("CloudSync.DataUploaded"));
    // Message names are matched with their exact case.
    EXPECT_FALSE(RVFileIOCloudSync::isCloudSyncNotification("CloudSync.newdata"));
}
