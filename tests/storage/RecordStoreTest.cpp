// The record store over the preferences file: round trips across restarts, unreadable texts kept
// aside, and saves that survive being cut short at any byte.
#include <gtest/gtest.h>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "storage/MyData.h"
#include "storage/RVFileIOLocal.h"
#include "storage/RVFileIOWP.h"
#include "tests/storage/StorageFixture.h"

namespace {
// The match count is the mark by which the tests tell one save from another. The creation time is
// too large and too odd for a double, so a loss of precision would break the comparison.
MyLeagueDAO SampleLeague(int matches) {
    MyLeagueDAO league;
    league.machesPlayed = matches;
    league.creationTime = 638'400'000'000'000'003;
    for (int i = 0; i < 8; ++i)
        league.participants.push_back({"P" + std::to_string(i), i == 0, i, i, i, i, i});
    return league;
}
}  // namespace

TEST_F(StorageTest, RecordsSurviveARestart) {
    UseCloudSync(false);
    // A record that was never saved loads as nothing, not as a default one.
    EXPECT_FALSE(MyData::loadModel<MyLeagueDAO>("league.bytes"));
    ASSERT_TRUE(MyData::saveModel("league.bytes", SampleLeague(4)));
    Restart();
    MyLeagueDAO loaded;
    ASSERT_TRUE(MyData::loadModel("league.bytes", loaded));
    EXPECT_EQ(loaded, SampleLeague(4));
}

TEST_F(StorageTest, AnUnreadableRecordIsKeptAsideBeforeItIsReplaced) {
    UseCloudSync(false);
    const std::string bad[] = {R"({"coins":12,"score")", R"({"coins":"12"})"};
    for (const std::string& text : bad) {
        // The text goes in past saveModel, since the encoder would never produce it.
        engine::Preferences::SetString("player.bytes", text);
        engine::LogCapture log;
        EXPECT_FALSE(MyData::loadModel<MyPlayerModel>("player.bytes")) << text;
        EXPECT_TRUE(log.Contains("'player.bytes' is unreadable")) << text;
        // Once the text is kept aside its key is gone, so the same damage is not met again on the
        // next load.
        EXPECT_FALSE(engine::Preferences::HasKey("player.bytes"));
    }
    EXPECT_EQ(engine::Files::Read(dataDir() / "player.bytes.corrupt"), bad[0]);
    // The second bad text gets a numbered name, so an earlier kept copy is never overwritten.
    EXPECT_EQ(engine::Files::Read(dataDir() / "player.bytes.corrupt.1"), bad[1]);
}

// A save cut short at any byte leaves either the old or the new record, never an unreadable one.
TEST_F(StorageTest, AnInterruptedSaveLeavesTheLastGoodRecord) {
    UseCloudSync(false);
    ASSERT_TRUE(MyData::saveModel("league.bytes", SampleLeague(1)));
    bool completed = false;
    // The byte limit grows by one until a save gets through, which covers each cut without knowing
    // the file's size. The upper bound only ends the loop if no save ever succeeds, and the last
    // check then fails.
    for (std::size_t k = 0; !completed && k < 100000; ++k) {
        engine::Files::FailWritesAfter(k);
        completed = MyData::saveModel("league.bytes", SampleLeague(2));
        // Lifted before the restart, because loading can write too, for instance when it keeps a
        // damaged text aside.
        engine::Files::ClearWriteFailure();
        Restart();
        auto loaded = MyData::loadModel<MyLeagueDAO>("league.bytes");
        ASSERT_TRUE(loaded) << "after failing at byte " << k;
        // The reported result must agree with the disk: a save that returned false may not have
        // replaced the old record, and one that returned true must have.
        ASSERT_EQ(loaded->machesPlayed, completed ? 2 : 1) << "after failing at byte " << k;
    }
    EXPECT_TRUE(completed);
}

TEST_F(StorageTest, AnInterruptedFileWriteLeavesThePreviousFile) {
    RVFileIOLocal io;
    io.Write("AdLog.bytes", std::string("old content"));
    const std::string next(64, 'n');
    // Each limit is below the 64 bytes of the new content, so no write in this loop can finish and
    // each must throw.
    for (std::size_t k = 0; k < next.size(); ++k) {
        engine::Files::FailWritesAfter(k);
        EXPECT_THROW(io.Write("AdLog.bytes", next), RVFileIOError);
        engine::Files::ClearWriteFailure();
        ASSERT_EQ(io.ReadText("AdLog.bytes"), "old content") << k;
    }
    // The same write succeeds once the limit is lifted, so the failed attempts left nothing behind
    // that blocks it.
    io.Write("AdLog.bytes", next);
    EXPECT_EQ(io.ReadText("AdLog.bytes"), next);
}

TEST_F(StorageTest, FileNamesCannotLeaveTheDataFolder) {
    RVFileIOLocal io;
    for (const char* name : {"../escape.bytes", "a/b", "..", "", "/etc/passwd"}) {
        // Reading and writing throw on such a name, while the existence check simply answers
        // false.
        EXPECT_THROW(io.Write(name, std::string("x")), RVFileIOError) << name;
        EXPECT_FALSE(io.FileExists(name)) << name;
        EXPECT_THROW(io.ReadText(name), RVFileIOError) << name;
    }
    // The throw alone would not show whether something was written first, so the parent folder is
    // checked as well.
    EXPECT_FALSE(std::filesystem::exists(dataDir().parent_path() / "escape.bytes"));
    EXPECT_THROW(io.ReadText("missing.bytes"), RVFileIOError);
}

TEST_F(StorageTest, TheOtherPlatformsStoreRefusesToRunWithoutItsFolder) {
    RVFileIOWP io;
    // The folder is a static member shared by the whole process. It is cleared here so that the
    // test does not depend on earlier ones, and again at the end so that later ones do not inherit
    // this path.
    RVUtilWP::persistentDataPath.clear();
    EXPECT_THROW(io.Write("AdLog.bytes", std::string("x")), RVFileIOError);
    EXPECT_FALSE(io.FileExists("AdLog.bytes"));
    RVUtilWP::persistentDataPath = dataDir().string();
    io.Write("AdLog.bytes", std::string("x"));
    EXPECT_EQ(io.ReadText("AdLog.bytes"), "x");
    // A configured folder does not relax the rule for names.
    EXPECT_THROW(io.Write("../AdLog.bytes", std::string("x")), RVFileIOError);
    RVUtilWP::persistentDataPath.clear();
}
