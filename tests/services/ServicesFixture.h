#pragma once
// Computers of one player, each a data folder of its own, against one server started for the
// suite (with the test clock, so windows can end). Only one computer runs at a time: Become()
// ends the run of the last one and starts the program afresh on another folder, as the player
// walking to the other computer would.
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core/ConfigBase.h"
#include "core/RVUID.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/web/WebRequest.h"
#include "progression/ProgressionStores.h"
#include "progression/profile/CloudMergeSteps.h"
#include "progression/profile/PlayerSettings.h"
#include "progression/profile/ProfileHooks.h"
#include "social/account/Account.h"
#include "social/account/GameServer.h"
#include "storage/RVFileIOCloudSync.h"
#include "storage/ServiceCloudSync.h"
#include "tests/support/RoomServer.h"
#include "tests/support/TestWorld.h"

namespace services_test {

namespace fs = std::filesystem;

struct Computer {
    fs::path dir = testing_support::MakeTempDir("courthero-computer");
    ~Computer() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

class ServicesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new testing_support::RoomServer();
        // Every test registers computers of its own from this one address.
        startError_ = server_->Start({{"COURTHERO_TEST_CLOCK", "1"},
                                      {"COURTHERO_ACCOUNTS_PER_HOUR", "100000"},
                                      {"COURTHERO_LINK_TRIES_PER_MINUTE", "10000"},
                                      {"COURTHERO_MATCH_REPORTS_PER_HOUR", "100000"}});
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        ASSERT_EQ(startError_, "") << startError_;
        current_ = server_;
        engine::Files::ClearWriteFailure();
        Account::ServicesOn() = true;
        game_server::SetUrl(server_->url());
        ProgressionStores::Install();
    }
    void TearDown() override {
        engine::World::Reset();
        Account::ServicesOn() = false;
        game_server::SetUrl("");
        ProfileHooks::Reset();
        CloudMergeSteps::Clear();
        Account::IdentitySource() = nullptr;
        ConfigBase::Unload();
        engine::Paths::ClearPersistentDataPathOverride();
        engine::Preferences::Unload();
        RVUID::uid.clear();
        // A server of the test's own is gone with its clock by now.
        if (clockMoved_ && current_ == server_) SetServerClock(RealNowMs());
        current_ = server_;
    }

    // Ends the running program (if any) and starts it on `c`'s folder: its account, its saves
    // and the cloud sync come up as at a real start.
    // `records` (key and JSON text) are what earlier runs left in its store.
    void Become(Computer& c, const std::map<std::string, std::string>& records = {}) {
        engine::World::Reset();
        engine::Paths::OverridePersistentDataPath(c.dir);
        engine::Preferences::Unload();
        RVUID::uid.clear();
        for (const auto& [key, text] : records) engine::Preferences::SetString(key, text);
        if (!records.empty()) ASSERT_TRUE(engine::Preferences::Save());
        ASSERT_NE(ConfigBase::instance(), nullptr);
        ConfigBase::instance()->useCloudSync = true;
        PlayerSettings::instance();
        RVFileIOCloudSync::instance();
    }

    // Frames of the running program until `done` (at most `seconds` of wall time).
    static bool Frames(const std::function<bool()>& done, double seconds = 10.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            engine::World::Current().Tick(1.0 / 60.0);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    static ServiceCloudSync& Sync() { return dynamic_cast<ServiceCloudSync&>(RVFileIOCloudSync::instance()); }
    // The cloud sync has nothing more to do; its write delay is skipped by the clock it is given.
    static bool Settle(double seconds = 10.0) {
        ServiceCloudSync& sync = Sync();
        sync.writeDelaySeconds = 0.0;
        return Frames([&] { return Account::instance().ready() && sync.settled(); }, seconds);
    }
    static bool Ready() {
        Account::instance().Contact();
        return Frames([] { return Account::instance().ready(); });
    }

    // A raw call as some client of the server (another computer of the account, say).
    static engine::json::Json Raw(engine::WebMethod method, const std::string& path, const std::string& token,
                                  std::optional<engine::json::Json> body = std::nullopt,
                                  long* status = nullptr) {
        engine::WebCall call{method, current_->httpUrl() + path, {}, {}};
        if (!token.empty()) call.headers.emplace_back("Authorization", "Bearer " + token);
        if (body) call.jsonBody = body->dump();
        auto r = engine::WebRequest::Send(call);
        r->Wait();
        if (status) *status = r->status();
        return engine::json::Parse(r->bytes()).value_or(engine::json::Json());
    }
    // What a computer keeps of its account for this suite's server.
    static engine::json::Json KeptAccount(const Computer& c) {
        auto text = engine::Files::Read(c.dir / Account::kFile);
        auto j = text ? engine::json::Parse(*text) : std::nullopt;
        const std::string origin = game_server::ServicesOriginFor(current_->url());
        if (!j || !j->contains("servers") || !(*j)["servers"].contains(origin)) return {};
        return (*j)["servers"][origin];
    }

    static std::int64_t RealNowMs() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    void SetServerClock(std::int64_t ms) {
        clockMoved_ = true;
        long status = 0;
        Raw(engine::WebMethod::Put, "/api/v1/test/clock", "", engine::json::Json{{"now", ms}}, &status);
        EXPECT_EQ(status, 200);
    }

    // A server of the test's own (one whose clock it moves), in place of the suite's.
    std::string UseOwnServer(testing_support::RoomServer& own) {
        std::string error =
            own.Start({{"COURTHERO_TEST_CLOCK", "1"}, {"COURTHERO_MATCH_REPORTS_PER_HOUR", "100000"}});
        current_ = &own;
        game_server::SetUrl(own.url());
        return error;
    }

    static testing_support::RoomServer* server_;
    static testing_support::RoomServer* current_;
    static std::string startError_;
    bool clockMoved_ = false;
};

}  // namespace services_test
