/*
 * Sets up a world in which a test decides whether the network is up, where the ad server is and
 * when a poll runs, and records the links the game opens. SetUp installs its hooks once the base
 * world stands, and TearDown takes them out again before that world goes. A test calls Network and
 * ServerAt first, starts a poll on the object from Ads, then steps frames with RunUntilIdle and
 * looks at opened or CacheFile.
 */
#pragma once
// A world with the house-ad service, the network answered as the test says, and helpers to run
// frames until a poll is over.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "ads/AdBundle.h"
#include "ads/InAppAdLog.h"
#include "ads/analytics/AnalyticsSink.h"
#include "core/ConfigBase.h"
#include "engine/Shell.h"
#include "engine/World.h"
#include "social/RVSupportMenu.h"
#include "tests/support/TestWorld.h"

class FixedNetwork : public RVSupportMenuDesktop {
public:
    explicit FixedNetwork(bool connected)
        : RVSupportMenuDesktop("http://127.0.0.1:9/"), connected(connected) {}
    bool connected;
    bool isNetworkConnected() override { return connected; }
};

class AdsFixture : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        opened.clear();
        // The handler holds a bare this, so it must not outlive the fixture; TearDown clears it.
        engine::Shell::SetUrlHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        AnalyticsSink::Set(std::make_shared<LoggingAnalyticsSink>());
    }
    void TearDown() override {
        RVSupportMenu::SetInstance(nullptr);
        engine::Shell::SetUrlHandler(nullptr);
        AnalyticsSink::Set(nullptr);
        // Erasing the key keeps one test's server address out of the next; the config may be
        // absent here, hence the check.
        if (ConfigBase* config = ConfigBase::instance()) config->extra.erase("inAppAdsServerURL");
        TestWorld::TearDown();
    }
    void Network(bool connected) { RVSupportMenu::SetInstance(std::make_unique<FixedNetwork>(connected)); }
    static void ServerAt(const std::string& url) { ConfigBase::instance()->extra["inAppAdsServerURL"] = url; }

    // Each call pushes the timer out again, so reach the bundle through here rather than through
    // AdBundle::instance().
    AdBundle& Ads() {
        AdBundle& ads = *AdBundle::instance();
        ads.timeToNextPoll = 1e9f;  // the tests ask for every poll themselves
        return ads;
    }
    // Frames until the running poll is over, at most 10 s.
    bool RunUntilIdle() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int frame = 0; frame < 2000 && std::chrono::steady_clock::now() < deadline; ++frame) {
            engine::World::Current().Tick(0.02);
            // Looked at after the tick, so at least one frame runs even when no request is under
            // way.
            if (!AdBundle::instance()->inRequest) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    std::filesystem::path CacheFile() const { return dataDir() / AdBundle::CacheFileName(); }
    static std::string ReadFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> opened;
};
