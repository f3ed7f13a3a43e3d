// Two generations of the preferences file and the fallbacks behind each record: whatever happens
// to the newest file, the player starts with the newest intact state, the damaged file is kept
// aside, and nothing readable is replaced without a copy.
#include <cerrno>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "storage/MyData.h"
#include "tests/storage/StorageFixture.h"

namespace fs = std::filesystem;

namespace {
MyPlayerModel Profile(int coins) {
    MyPlayerModel p;
    p.coins = coins;
    p.score = 7;
    p.creationTime = 638'400'000'000'000'003;
    return p;
}
void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
std::string Aside(const fs::path& path) {
    auto text = engine::Files::Read(path.string() + ".corrupt");
    return text ? *text : "<none>";
}

class SaveGenerations : public StorageTest {
protected:
    fs::path current() const { return engine::Preferences::FilePath(); }
    fs::path previous() const { return engine::Preferences::PreviousFilePath(); }
    // Returns -1 for "no record", a number that no profile in these tests carries.
    int LoadedCoins() {
        auto p = MyData::loadModel<MyPlayerModel>("player.bytes");
        return p ? p->coins : -1;
    }
    // Two saves: the older profile (100 balls) ends in the previous generation, the newer (200)
    // in the current file.
    void SaveTwoGenerations() {
        ASSERT_TRUE(MyData::saveModel("player.bytes", Profile(100)));
        ASSERT_TRUE(MyData::saveModel("player.bytes", Profile(200)));
    }
};
}  // namespace

TEST_F(SaveGenerations, EverySaveKeepsThePreviousFileAsTheSecondGeneration) {
    UseCloudSync(false);
    SaveTwoGenerations();
    const std::string older = *engine::Files::Read(previous());
    // The record's JSON is itself a string inside the preferences JSON, so its quotes stand
    // escaped in the file and the search text needs the backslashes too.
    EXPECT_NE(older.find("\\\"coins\\\":100"), std::string::npos) << older;
    ASSERT_TRUE(MyData::saveModel("player.bytes", Profile(300)));
    // Only two generations exist: the third save pushes 200 into the previous file, and 100 drops
    // out.
    EXPECT_NE(engine::Files::Read(previous())->find("\\\"coins\\\":200"), std::string::npos);
    Restart();
    EXPECT_EQ(LoadedCoins(), 300);
}

TEST_F(SaveGenerations, ADamagedCurrentFileFallsBackToTheNewestIntactState) {
    UseCloudSync(false);
    struct Damage {
        const char* name;
        std::function<void(const fs::path&)> apply;
        bool keptAside;  // the damaged bytes are moved to <file>.corrupt
    };
    const std::string random = std::string("\x9f\x00\xc3zq\x01{\"", 8) + std::string(300, '\xfe');
    const Damage damages[] = {
        {"truncated", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }, true},
        {"random bytes", [&](const fs::path& p) { Write(p, random); }, true},
        {"empty", [](const fs::path& p) { Write(p, ""); }, true},
        {"not an object", [](const fs::path& p) { Write(p, "[1,2,3]"); }, true},
        {"nested bomb",
         [](const fs::path& p) { Write(p, std::string(200000, '[') + std::string(200000, ']')); }, true},
        {"missing", [](const fs::path& p) { fs::remove(p); }, false},
        {"unreadable",
         [](const fs::path& p) {
             fs::remove(p);
             fs::create_directory(p);
         },
         false},
    };
    for (const Damage& d : damages) {
        for (bool withPrevious : {true, false}) {
            SCOPED_TRACE(std::string(d.name) +
                         (withPrevious ? ", previous generation present" : ", no previous"));
            SaveTwoGenerations();
            if (!withPrevious) fs::remove(previous());
            std::string damagedBytes;
            d.apply(current());
            if (fs::is_regular_file(current())) damagedBytes = *engine::Files::Read(current());
            Restart();
            engine::LogCapture log;
            EXPECT_EQ(LoadedCoins(), withPrevious ? 100 : -1) << "the newest intact state";
            if (d.keptAside) {
                EXPECT_EQ(Aside(current()), damagedBytes);
            }
            if (d.keptAside || withPrevious) {
                EXPECT_FALSE(log.lines().empty()) << "the fallback is logged";
            }
            // The next save never replaces what could not be read.
            MyData::saveModel("player.bytes", Profile(500));
            if (std::string(d.name) == "unreadable") {
                EXPECT_TRUE(fs::is_directory(current()));
            } else {
                Restart();
                EXPECT_EQ(LoadedCoins(), 500);
            }
            if (withPrevious) {
                EXPECT_NE(engine::Files::Read(previous())->find("\\\"coins\\\":100"), std::string::npos)
                    << "the previous generation is left for the save after";
            }
            Restart();
            fs::remove_all(current());
            fs::remove(previous());
            for (const auto& e : fs::directory_iterator(dataDir())) fs::remove_all(e.path());
            Restart();
        }
    }
}

// A record damaged on its own (bad JSON, wrong types, not text at all) is kept aside and the same
// record of the previous generation is used; other records of the file are unaffected.
TEST_F(SaveGenerations, ADamagedRecordFallsBackToThePreviousGenerationOfThatRecord) {
    UseCloudSync(false);
    // Cut short, a wrong type, and a number beyond int32, whose largest value is 2147483647.
    const std::string bad[] = {R"({"coins":12,"score")", R"({"coins":"12"})", R"({"coins":3000000000})"};
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        SaveTwoGenerations();
        // This save matters for the expected number: without it the previous generation would
        // still hold the 100 coins.
        ASSERT_TRUE(MyData::saveModel("league.bytes", MyLeagueDAO{{}, 4, 0, 0, 1}));
        // The league save moved the 200-ball file to the previous generation.
        engine::Preferences::SetString("player.bytes", text);
        // Stores the damaged text in an otherwise valid file, so only the one record needs the
        // fallback and the file as a whole still loads.
        ASSERT_TRUE(engine::Preferences::Save());
        Restart();
        engine::LogCapture log;
        EXPECT_EQ(LoadedCoins(), 200);
        EXPECT_TRUE(log.Contains("'player.bytes' is unreadable"));
        EXPECT_TRUE(log.Contains("Restored 'player.bytes' from the previous save"));
        EXPECT_EQ(MyData::loadModel<MyLeagueDAO>("league.bytes")->machesPlayed, 4);
        Restart();
        EXPECT_EQ(LoadedCoins(), 200) << "the restored record is stored again";
        for (const auto& e : fs::directory_iterator(dataDir())) fs::remove_all(e.path());
        Restart();
    }
}

TEST_F(SaveGenerations, ARecordStoredAsSomethingOtherThanTextIsKeptAside) {
    UseCloudSync(false);
    // The value would be a readable profile if it were text, but records are stored as strings, so
    // the object is refused. The second key checks that its neighbour is not lost along with it.
    Write(current(), R"({"player.bytes":{"coins":500},"YinSi":1})");
    Restart();
    engine::LogCapture log;
    EXPECT_EQ(LoadedCoins(), -1);
    EXPECT_TRUE(log.Contains("'player.bytes' is unreadable (not stored as text)"));
    // A single damaged record is kept under its own name in the data folder, not under the name of
    // the preferences file.
    EXPECT_EQ(Aside(dataDir() / "player.bytes"), R"({"coins":500})");
    EXPECT_EQ(engine::Preferences::GetInt("YinSi"), 1);
}

TEST_F(SaveGenerations, TheCloudCopyIsTheLastFallbackForTheProfile) {
    // With the service on, each save also leaves the profile in this device's side of the cloud
    // store, which is what the last fallback reads.
    UseCloudSync(true);
    ASSERT_TRUE(MyData::saveModel("player.bytes", Profile(100)));
    ASSERT_TRUE(MyData::saveModel("player.bytes", Profile(250)));
    // Both generations are damaged, so neither 100 nor 250 can come from them; the copy in the
    // cloud store holds the later save, 250.
    Write(current(), "{\"player.bytes\":");
    Write(previous(), "garbage");
    Restart();
    engine::LogCapture log;
    EXPECT_EQ(LoadedCoins(), 250);
    EXPECT_TRUE(log.Contains("Restored 'player.bytes' from this device's cloud copy"));
    EXPECT_EQ(Aside(current()), "{\"player.bytes\":");
    // Each damaged generation is kept aside under its own name, so one does not overwrite the
    // other.
    EXPECT_EQ(Aside(previous()), "garbage");
}

// A full disk fails every save of a match (each point, each record); the log gets one line for
// the file, not one per save, the error is kept for the screen that tells the player, and the
// next save after room is made writes everything that waited.
TEST_F(SaveGenerations, AFullDiskIsLoggedOnceAndEverythingIsSavedWhenThereIsRoomAgain) {
    ASSERT_TRUE(MyData::saveText("player.bytes", "before", false));
    engine::LogCapture log;
    engine::Files::FailWritesAfter(0);
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(
            MyData::saveText(i % 2 ? "player.bytes" : "carrer.bytes", "try " + std::to_string(i), false));
    }
    EXPECT_EQ(engine::Preferences::SaveError(), ENOSPC);
    int errors = 0;
    for (const std::string& line : log.lines())
        if (line.find("No space left on device") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1) << "one line for the file, however many saves failed";

    engine::Files::ClearWriteFailure();
    EXPECT_TRUE(MyData::saveText("player.bytes", "after", false));
    EXPECT_EQ(engine::Preferences::SaveError(), 0);
    EXPECT_EQ(log.Count("works again"), 1);
    engine::Preferences::Unload();
    EXPECT_EQ(engine::Preferences::GetString("player.bytes"), "after");
    EXPECT_EQ(engine::Preferences::GetString("carrer.bytes"), "try 48") << "what waited went out with it";
}
