/*
 * Exercises the services the game's core relies on: the install id, singletons, message broadcast,
 * delayed actions, the JSON config and the debug overlay. Each test gets its world from the
 * fixture, which also clears the install id and the config, since both are static and would leak
 * into the next test. A new run is imitated by resetting the world or by clearing the id held in
 * memory. Config tests write their asset files before the first access, because the config is
 * loaded then and kept until it is unloaded.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "core/BehaviourExtensions.h"
#include "core/ConfigBase.h"
#include "core/PerRunSingleton.h"
#include "core/RVDebug.h"
#include "core/RVNotificationCenter.h"
#include "core/RVUID.h"
#include "core/Ticks.h"
#include "engine/Files.h"
#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
class CoreServicesTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        RVUID::uid.clear();
        ConfigBase::Unload();
    }
    void TearDown() override {
        ConfigBase::Unload();
        // The promotion test replaces this static hook, so it is put back to a function that
        // returns 0.
        ConfigBase::profileCreationTime() = [] { return std::int64_t{0}; };
        TestWorld::TearDown();
    }
    // Writes one JSON asset and makes the test's own assets folder the only data root. Repeated
    // calls add files to the same folder.
    void WriteAsset(const std::string& name, const std::string& text) {
        auto root = dataDir() / "assets";
        std::filesystem::create_directories(root);
        std::ofstream(root / (name + ".json")) << text;
        Paths::OverrideDataRoots({root});
    }
};

class Service : public BehaviourSingleton<Service> {};

// A per-run service that asks for itself while it loads, as the stores do.
struct RunService {
    // Static, so it counts objects across runs, while loads belongs to a single object.
    static inline int made = 0;
    int loads = 0;
    RunService* seenWhileLoading = nullptr;
    RunService() { ++made; }
    static RunService& instance() {
        // The first function makes the object and the second loads it. The object must be stored
        // between the two: Load calls instance() again, which would otherwise make another object
        // and load without end.
        return *PerRunSingleton<RunService>::Get([] { return std::make_unique<RunService>(); },
                                                 [](RunService& s) { s.Load(); });
    }
    void Load() {
        ++loads;
        seenWhileLoading = &instance();
    }
};
class InitService : public BehaviourSingletonInit<InitService> {
public:
    int inits = 0;
    void Init() override { ++inits; }
};
}  // namespace

TEST_F(CoreServicesTest, InstallIdIsMadeOnceAndWrittenOnce) {
    std::string first = RVUID::InstallId();
    EXPECT_EQ(first.size(), 36u);
    // Length 36, a dash at index 8 and a '4' at index 14 fit the text form of a version 4 UUID.
    EXPECT_EQ(first[8], '-');
    EXPECT_EQ(first[14], '4');
    ASSERT_TRUE(Files::Exists(RVUID::filePath()));
    // With the file gone, the second call can only answer from memory, and any new write would
    // show.
    Files::Remove(RVUID::filePath());
    EXPECT_EQ(RVUID::InstallId(), first);
    EXPECT_FALSE(Files::Exists(RVUID::filePath())) << "a second call must not write again";
    // A new run reads the stored id untrimmed.
    Files::WriteAtomically(RVUID::filePath(), "abc\n");
    // Drops the id held in memory so that the next call has to read the file.
    RVUID::uid.clear();
    EXPECT_EQ(RVUID::InstallId(), "abc\n");
}

TEST_F(CoreServicesTest, BehaviourSingletonCreatesOnceAndReturnsNullAfterQuit) {
    LogCapture log;
    Service* s = Service::instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject().name(), "Service");
    EXPECT_TRUE(s->gameObject().persistent());
    EXPECT_TRUE(log.Contains("An instance of Service is needed in the scene, so 'Service' was created"));
    EXPECT_EQ(Service::Instance(), s);
    EXPECT_EQ(log.Count("was created"), 1);
    GameObject::Destroy(&s->gameObject());
    // The tick carries the destruction through. From then on Instance() returns null and logs why,
    // instead of creating the object again, until World::Reset starts a new run.
    World::Current().Tick(0.01);
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("already destroyed on application quit"));
    // A new run may create it again.
    World::Reset();
    EXPECT_NE(Service::Instance(), nullptr);
}

TEST_F(CoreServicesTest, BehaviourSingletonFindsAnExistingOneAndCallsInitOnlyWhenCreating) {
    GameObject* placed = GameObject::Create("PlacedInScene");
    Service* existing = placed->AddComponent<Service>();
    LogCapture log;
    EXPECT_EQ(Service::Instance(), existing);
    EXPECT_TRUE(log.Contains("Using instance already created: PlacedInScene"));
    // The first call creates the object and runs Init; the second finds it and must leave the
    // count at 1.
    EXPECT_EQ(InitService::Instance()->inits, 1);
    EXPECT_EQ(InitService::Instance()->inits, 1);
}

TEST_F(CoreServicesTest, APerRunSingletonIsMadeOncePerRunAndSeesItselfWhileLoading) {
    // The counter survives other tests in the same process, so it starts from 0 here.
    RunService::made = 0;
    RunService& first = RunService::instance();
    EXPECT_EQ(&RunService::instance(), &first);
    EXPECT_EQ(first.loads, 1);
    EXPECT_EQ(first.seenWhileLoading, &first);
    EXPECT_EQ(RunService::made, 1);
    World::Reset();
    RunService& second = RunService::instance();
    // The count shows that a second object was made. Comparing addresses would not, as the new
    // object may get the old one's place in memory.
    EXPECT_EQ(RunService::made, 2);
    EXPECT_EQ(second.loads, 1);
    EXPECT_EQ(second.seenWhileLoading, &second);
}

TEST_F(CoreServicesTest, APerRunSingletonThatCouldNotBeMadeIsTriedAgain) {
    struct Maybe {};
    bool available = false;
    int tries = 0;
    auto get = [&] {
        // A factory that returns null leaves nothing stored, so the next call runs it again. Here
        // the first try fails, the second succeeds and the third call returns the stored object,
        // which makes two tries.
        return PerRunSingleton<Maybe>::Get([&]() -> std::unique_ptr<Maybe> {
            ++tries;
            return available ? std::make_unique<Maybe>() : nullptr;
        });
    };
    EXPECT_EQ(get(), nullptr);
    available = true;
    Maybe* made = get();
    EXPECT_NE(made, nullptr);
    EXPECT_EQ(get(), made);
    EXPECT_EQ(tries, 2);
}

TEST_F(CoreServicesTest, NotificationCenterBroadcastsInOrder) {
    std::vector<std::string> got;
    RVNotificationCenter::instance()->onMessage.Add([&](const std::string& m) { got.push_back("a:" + m); });
    RVNotificationCenter::instance()->onMessage.Add([&](const std::string& m) { got.push_back("b:" + m); });
    LogCapture log;
    RVNotificationCenter::instance()->Broadcast("CloudSync.NewData");
    EXPECT_EQ(got, (std::vector<std::string>{"a:CloudSync.NewData", "b:CloudSync.NewData"}));
    EXPECT_TRUE(log.Contains("RVNotificationCenter.Broadcast('CloudSync.NewData')"));
}

TEST_F(CoreServicesTest, WaitAndExecuteRunsAfterGameTimeOrAtOnce) {
    GameObject* go = GameObject::Create("host");
    auto* host = go->AddComponent<ExtensionMethods>();
    int ran = 0;
    // With no delay the action runs inside the call, before any frame.
    BehaviourExtensions::WaitAndExecute(host, 0.0f, [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    BehaviourExtensions::WaitAndExecute(host, 0.5f, [&] { ++ran; });
    // The lambda is wrapped and the type spelled out because a lambda does not convert to
    // std::function during template deduction.
    BehaviourExtensions::WaitAndExecute<int>(host, 0.5f, std::function<void(int)>([&](int v) { ran += v; }),
                                             10);
    // At time scale 0 game time stands still, so 100 frames bring neither action closer.
    Time::SetTimeScale(0.0f);
    HeadlessRunner::RunFrames(100);
    EXPECT_EQ(ran, 1);
    Time::SetTimeScale(1.0f);
    // 31 frames of 1/60 s are about 0.517 s, just past the delay. Both actions run once: 1 + 1 +
    // 10 = 12.
    HeadlessRunner::RunFrames(31);
    EXPECT_EQ(ran, 12);
    BehaviourExtensions::WaitAndExecute(host, 0.1f, nullptr);  // a null action is fine
    HeadlessRunner::RunFrames(10);
}

TEST_F(CoreServicesTest, ConfigLoadsAndTheActiveConfigReplacesIt) {
    WriteAsset("Config_d1", R"({"matchServerApp":"base","activeConfig":"Config_live","canUseRate":true})");
    WriteAsset("Config_live", R"({"matchServerApp":"live","amazonAppKey":"k"})");
    // The base config is read first and names the active one. That one replaces it whole, so
    // canUseRate falls back to false instead of keeping the base's true.
    ConfigBase* c = ConfigBase::instance();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->matchServerApp, "live");
    EXPECT_FALSE(c->canUseRate) << "the replacement stands alone";
    EXPECT_TRUE(c->shouldShowAmazonAds());
}

TEST_F(CoreServicesTest, MissingActiveConfigKeepsTheBaseAndMissingBaseIsNull) {
    WriteAsset("Config_d1", R"({"matchServerApp":"base","activeConfig":"Nowhere"})");
    ASSERT_NE(ConfigBase::instance(), nullptr);
    EXPECT_EQ(ConfigBase::instance()->matchServerApp, "base");
    // The loaded config is kept, so without this the change of data roots would go unnoticed.
    ConfigBase::Unload();
    Paths::OverrideDataRoots({dataDir() / "empty"});
    EXPECT_EQ(ConfigBase::instance(), nullptr);
}

// Numbers beyond an int are refused by name instead of being converted (undefined behaviour).
TEST_F(CoreServicesTest, ConfigNumbersOutOfRangeAreRefusedWithAMessage) {
    // An int ends at 2147483647, so 3e9 is already too large; 1.5 is within range but not whole. A
    // refused field keeps its default, and the fields after it are still read.
    for (const char* value : {"1e300", "3e9", "-3e9", "18446744073709551615", "1.5"}) {
        LogCapture log;
        ConfigBase c = ConfigBase::FromJson(nlohmann::ordered_json::parse(
            std::string(R"({"socialProvider":)") + value + R"(,"matchServerApp":"kept"})"));
        EXPECT_EQ(c.socialProvider, SocialProvider::GooglePlayServices) << value;
        EXPECT_EQ(c.matchServerApp, "kept");
        EXPECT_TRUE(log.Contains("Ignoring 'socialProvider'")) << value;
    }
    EXPECT_EQ(ConfigBase::FromJson(nlohmann::ordered_json::parse(R"({"socialProvider":1})")).socialProvider,
              SocialProvider::AmazonGameCircle);

    // A starting purse below zero would be a debt; it is refused like a value out of range.
    struct Purse {
        const char* json;
        int balls;
        bool refused;
    };
    // A negative number and a text both give 0 with a message. A missing key also gives 0, but
    // without one, since nothing was refused.
    for (const Purse& p :
         {Purse{R"({"startingBalls":100})", 100, false}, Purse{R"({"startingBalls":-5})", 0, true},
          Purse{R"({"startingBalls":"many"})", 0, true}, Purse{"{}", 0, false}}) {
        LogCapture log;
        EXPECT_EQ(ConfigBase::FromJson(nlohmann::ordered_json::parse(p.json)).startingBalls, p.balls)
            << p.json;
        EXPECT_EQ(log.Contains("Ignoring 'startingBalls'"), p.refused) << p.json;
    }
}

TEST_F(CoreServicesTest, PromotionWindowIsStrict) {
    ConfigBase c;
    c.noAdsOnPromotionDay = true;
    c.promotionStart = "2026-12-24 00:00:00";
    c.promotionEnd = "2026-12-27";
    struct Case {
        std::int64_t created;
        bool promoted;
    };
    // Both ends are excluded: a profile made exactly at the start or the end is not promoted. An
    // end given as a date alone means midnight at the start of that day, so the 27th itself is
    // outside.
    for (Case k : {Case{ticks::FromCivil(2026, 12, 25), true},
                   {ticks::FromCivil(2026, 12, 24), false},
                   {ticks::FromCivil(2026, 12, 27), false},
                   {ticks::FromCivil(2026, 1, 1), false}}) {
        // Captures k by value, because the hook outlives the loop variable.
        ConfigBase::profileCreationTime() = [k] { return k.created; };
        EXPECT_EQ(c.isPromotedUser(), k.promoted) << k.created;
    }
    c.promotionEnd = "soon";
    EXPECT_FALSE(c.isPromotedUser());
    c.promotionEnd = "2026-12-27";
    c.noAdsOnPromotionDay = false;
    // This creation time lies inside the window, so only the switched-off flag can make the answer
    // false.
    ConfigBase::profileCreationTime() = [] { return ticks::FromCivil(2026, 12, 25); };
    EXPECT_FALSE(c.isPromotedUser());
}

TEST_F(CoreServicesTest, DebugOverlayHidesItself) {
    GameObject* go = GameObject::Create("debug");
    auto* debug = go->AddComponent<RVDebug>();
    // Adding the component deactivates its own object, yet the static pointer is set and stays
    // until the object is destroyed.
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(RVDebug::instance, debug);
    GameObject::Destroy(go);
    World::Current().Tick(0.01);
    EXPECT_EQ(RVDebug::instance, nullptr) << "no dangling overlay after it is gone";
}
