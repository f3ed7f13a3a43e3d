/*
 * Exercises the engine's services: events, random numbers, stored preferences, scene loading,
 * resource lookup and frame statistics. Most are reached through static functions, so the tests
 * set or clear the shared state they depend on, such as the seed, the scene registry or the frame
 * history. Preferences are checked by saving, restarting the test world and reading the values
 * back, also with writes made to fail partway. Expected complaints are checked with a LogCapture
 * that is created before the call that logs them.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/Event.h"
#include "engine/Files.h"
#include "engine/FrameStats.h"
#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
using ServicesTest = testing_support::TestWorld;
}

TEST(EventTest, RaisesInOrderAddedAndRemovesByIdentity) {
    Event<int> e;
    std::vector<int> seen;
    // The factors 1, 10 and 100 mark which handler ran. Raising 1 gives 1, 10, 100; raising 2
    // without the second handler gives 2, 200; raising 3 without the owner's handler gives 3.
    e.Add([&](int v) { seen.push_back(v * 1); });
    EventHandle second = e.Add([&](int v) { seen.push_back(v * 10); });
    int owner = 0;
    e.Add(&owner, [&](int v) { seen.push_back(v * 100); });
    e.Raise(1);
    e.Remove(second);
    e.Raise(2);
    e.RemoveOwner(&owner);
    e.Raise(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 100, 2, 200, 3}));
}

TEST(EventTest, HandlerRemovedDuringRaiseIsNotCalledAfterwards) {
    Event<> e;
    int calls = 0;
    // Declared before either handler because the first one captures it by reference and runs only
    // after the second handler's handle has been stored in it.
    EventHandle b = 0;
    e.Add([&] { e.Remove(b); });
    b = e.Add([&] { ++calls; });
    e.Raise();
    EXPECT_EQ(calls, 0);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random::Seed(99);
    std::vector<float> a;
    for (int i = 0; i < 5; ++i) a.push_back(Random::Range(0.0f, 10.0f));
    Random::Seed(99);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a[static_cast<size_t>(i)], Random::Range(0.0f, 10.0f));
    for (int i = 0; i < 1000; ++i) {
        // The integer range excludes its upper bound, so 3 to 7 yields 3, 4, 5 or 6.
        int v = Random::Range(3, 7);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 7);
        float f = Random::value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
}

TEST_F(ServicesTest, PreferencesPersistAcrossARestart) {
    Preferences::SetString("player.bytes", "{\"coins\":5}");
    Preferences::SetInt("YinSi", 1);
    Preferences::SetFloat("volume", 0.5f);
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetString("player.bytes"), "{\"coins\":5}");
    EXPECT_EQ(Preferences::GetInt("YinSi"), 1);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("volume"), 0.5f);
    // Asking for another type than the stored one gives the caller's default, here 7, and not a
    // converted value.
    EXPECT_EQ(Preferences::GetInt("player.bytes", 7), 7) << "a string is not an int";
    EXPECT_FALSE(Preferences::HasKey("missing"));
}

TEST_F(ServicesTest, InterruptedSaveAtAnyByteLeavesThePreviousStore) {
    Preferences::SetString("carrer.bytes", "first version of the record");
    ASSERT_TRUE(Preferences::Save());
    // The exact bytes of the last good store, which each failed save below must leave untouched.
    std::string before = *Files::Read(Preferences::FilePath());
    Preferences::SetString("carrer.bytes", "second version, longer than the first one");
    std::string after;
    {
        // What a complete save would write.
        Files::ClearWriteFailure();
    }
    // The budget of bytes grows by one each round. The new text is 14 characters longer than the
    // old, so the range runs past the old file's size to where a save can succeed. Rising order
    // matters: a failure after a success would find the second version on disk and not match the
    // old bytes.
    for (std::size_t k = 0; k < before.size() + 40; ++k) {
        Files::FailWritesAfter(k);
        bool saved = Preferences::Save();
        // Lifts the failure right after the save, so that it affects no other write.
        Files::ClearWriteFailure();
        auto text = Files::Read(Preferences::FilePath());
        ASSERT_TRUE(text.has_value());
        if (!saved) {
            EXPECT_EQ(*text, before) << "failed after " << k << " bytes";
        }
        Restart();
        // Either version may be in the store by now, depending on k; an empty value would mean
        // that both were lost.
        EXPECT_FALSE(Preferences::GetString("carrer.bytes").empty());
        // A restart after a failed save brings the old value back, so the new one has to be set
        // again for the next round.
        Preferences::SetString("carrer.bytes", "second version, longer than the first one");
    }
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetString("carrer.bytes"), "second version, longer than the first one");
}

TEST_F(ServicesTest, UnreadablePreferencesAreKeptAsideNotLost) {
    { std::ofstream(Preferences::FilePath()) << "{ not json"; }
    // Starts before the first read, because the complaint is logged when GetString finds the
    // damaged file.
    LogCapture log;
    EXPECT_EQ(Preferences::GetString("player.bytes"), "");
    EXPECT_TRUE(log.Contains("unreadable"));
    auto aside = Preferences::FilePath();
    // Appends to the whole file name without a separator, so the copy lies next to the original.
    aside += ".corrupt";
    ASSERT_TRUE(Files::Exists(aside));
    EXPECT_EQ(*Files::Read(aside), "{ not json");
}

TEST_F(ServicesTest, ScenesLoadByNameAndIndexAtTheEndOfTheFrame) {
    // Scene indexes follow the order of registration, so an empty registry is needed for "One" to
    // have index 1.
    Scenes::ClearRegistry();
    Scenes::Register("Zero", [] { GameObject::Create("zero"); });
    Scenes::Register("One", [] { GameObject::Create("one"); });
    ASSERT_TRUE(Scenes::LoadSceneNow("Zero"));
    GameObject* keep = GameObject::Create("keeper");
    GameObject::DontDestroyOnLoad(keep);
    // True means that the request was accepted; the swap itself waits for the end of the next
    // tick.
    ASSERT_TRUE(Scenes::LoadScene(1));
    EXPECT_NE(GameObject::Find("zero"), nullptr) << "nothing changes before the frame ends";
    World::Current().Tick(0.016);
    EXPECT_EQ(Scenes::activeSceneName(), "One");
    EXPECT_EQ(GameObject::Find("zero"), nullptr);
    EXPECT_NE(GameObject::Find("one"), nullptr);
    EXPECT_EQ(GameObject::Find("keeper"), keep);
    LogCapture log;
    EXPECT_FALSE(Scenes::LoadScene("Nope"));
    EXPECT_FALSE(Scenes::LoadScene(7));
    // One message for the unknown name and one for index 7, which is beyond the two registered
    // scenes.
    EXPECT_EQ(log.Count("couldn't be loaded"), 2);
    Scenes::ClearRegistry();
}

TEST_F(ServicesTest, ResourcesStayInsideTheDataRoots) {
    auto root = dataDir() / "assets";
    std::filesystem::create_directories(root / "Court");
    // Each stream is a temporary that closes at the end of its statement, so the content is on
    // disk before anything loads it.
    std::ofstream(root / "Players.json") << "[1,2,3]";
    std::ofstream(root / "Broken.json") << "[1,";
    std::ofstream(root / "Court" / "a.png") << "x";
    // Lies one level above the asset root. It exists, so the two refusals at the end come from its
    // place and not from a missing file.
    std::ofstream(dataDir() / "secret.json") << "{}";
    Paths::OverrideDataRoots({root});
    EXPECT_EQ(Resources::LoadJson("Players")->size(), 3u);
    EXPECT_FALSE(Resources::LoadJson("Missing").has_value());
    LogCapture log;
    EXPECT_FALSE(Resources::LoadJson("Broken").has_value());
    EXPECT_TRUE(log.Contains("not valid JSON"));
    EXPECT_TRUE(Resources::Locate("Court/a.png").has_value());
    EXPECT_FALSE(Resources::Locate("../secret.json").has_value());
    EXPECT_FALSE(Resources::Locate((dataDir() / "secret.json").string()).has_value());
}

TEST(FrameStatsTest, MediansAreTakenPerFigureOverTheLatestFramesWhileShown) {
    FrameStats::Clear();
    FrameStats::SetShown(false);
    FrameTiming hidden;
    hidden.frameMs = 99.0;
    FrameStats::Record(hidden);  // the last frame is kept, but no history
    EXPECT_EQ(FrameStats::last().frameMs, 99.0);
    EXPECT_EQ(FrameStats::count(), 0u);
    EXPECT_EQ(FrameStats::Median().frameMs, 0.0);  // nothing recorded: zeros, not a crash
    FrameStats::SetShown(true);
    // One slow frame (a shader compile) must not move the medians.
    for (double ms : {10.0, 12.0, 500.0, 11.0, 13.0}) {
        // Sorted, the frame times are 10, 11, 12, 13, 500, with a median of 12; their mean would
        // be 109.2. The other figures derive from the same time, giving 6 ms and 1200 triangles.
        FrameTiming f;
        f.frameMs = ms;
        f.submitMs = ms / 2;
        f.triangles = static_cast<std::size_t>(ms) * 100;
        FrameStats::Record(f);
    }
    FrameTiming m = FrameStats::Median();
    EXPECT_EQ(m.frameMs, 12.0);
    EXPECT_EQ(m.submitMs, 6.0);
    EXPECT_EQ(m.triangles, 1200u);
    // 1000 ms divided by 12 ms is 83.33 frames per second.
    EXPECT_NEAR(m.fps(), 83.3, 0.1);
    EXPECT_EQ(FrameStats::last().frameMs, 13.0);
    // The ring keeps the latest frames only.
    for (std::size_t i = 0; i < FrameStats::kCapacity; ++i) {
        // A full capacity of 4 ms frames pushes out all five earlier ones, the 500 ms frame
        // included.
        FrameTiming f;
        f.frameMs = 4.0;
        FrameStats::Record(f);
    }
    EXPECT_EQ(FrameStats::count(), FrameStats::kCapacity);
    EXPECT_EQ(FrameStats::Median().frameMs, 4.0);
    // m is a copy taken before the ring was refilled, so it still describes the 12 ms median.
    EXPECT_NE(FrameStats::Describe(m).find("fps 83.3"), std::string::npos);
    FrameStats::Clear();
    FrameStats::SetShown(false);
}
