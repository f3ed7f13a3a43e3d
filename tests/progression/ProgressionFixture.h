#pragma once
// A fresh world and data folder for the progression stores, a small career ladder, the real
// opponent definitions (or a trimmed list), a pinned clock and the cloud emulation on request.
#include <string>

#include <gtest/gtest.h>

#include "core/ConfigBase.h"
#include "core/Ticks.h"
#include "engine/Files.h"
#include "engine/World.h"
#include "players/data/PlayerDeffinition.h"
#include "progression/CareerGameMode.h"
#include "progression/profile/CloudMergeSteps.h"
#include "progression/profile/PlayerSettings.h"
#include "progression/profile/ProfileHooks.h"
#include "social/RVSocialGaming.h"
#include "storage/Base64.h"
#include "tests/support/ProfileAccess.h"
#include "tests/support/TestWorld.h"

class ProgressionTest : public testing_support::TestWorld {
protected:
    static constexpr std::int64_t kNow = 638'500'000'000'000'000;  // 2024

    // Group "A": definitions 3 (fee 10, 25 balls for the first win) and 4 (fee 20); group "B":
    // definition 3 again (fee 30). Stars at a lead of 2 / 4 / 6. Passing A opens the league and
    // gives racket 1; B gives shoe 2.
    static constexpr const char* kLadder = R"({"groups": [
        {"name": "A", "playerDefs": [
            {"playerDef": 3, "oneStar": 2, "twoStars": 4, "threeStars": 6, "balls": 10, "winBalls": 25,
             "gamesInSet": 1, "pointsIngame": 11},
            {"playerDef": 4, "oneStar": 2, "twoStars": 4, "threeStars": 6, "balls": 20,
             "gamesInSet": 1, "pointsIngame": 11}],
         "prizes": [{"name": "联赛", "prizeType": "League"},
                    {"prizeType": "ShopItemRacket", "shopItemIndex": 1}]},
        {"name": "B", "playerDefs": [
            {"playerDef": 3, "oneStar": 2, "twoStars": 4, "threeStars": 6, "balls": 30}],
         "prizes": [{"prizeType": "ShopItemShoe", "shopItemIndex": 2}]}]})";

    void SetUp() override {
        TestWorld::SetUp();
        ticks::OverrideNow(kNow);
        ProfileHooks::Reset();
        CloudMergeSteps::Clear();
        UseCloudSync(false);
        // Without a purse the balls each test pays and earns are the whole wallet.
        ConfigBase::instance()->startingBalls = 0;
        CareerGameMode::Install(CareerGameMode::FromJson(nlohmann::ordered_json::parse(kLadder)));
    }
    void TearDown() override {
        ticks::OverrideNow(std::nullopt);
        ProfileHooks::Reset();
        CloudMergeSteps::Clear();
        CareerGameMode::Unload();
        PlayerDeffinition::Unload();
        RVSocialGaming::SetInstance(nullptr);
        ConfigBase::Unload();
        TestWorld::TearDown();
    }
    void UseCloudSync(bool on) {
        ASSERT_NE(ConfigBase::instance(), nullptr);
        ConfigBase::instance()->useCloudSync = on;
        engine::World::Reset();
    }
    // The other device's copy of a record, as the cloud emulation keeps it.
    void PutCloudCopy(const std::string& key, const std::string& json) {
        engine::Files::WriteAtomically(dataDir() / (key + ".cloud"),
                                       base64::Encode(Bytes(json.begin(), json.end())));
    }
    // Keeps only the first n opponent definitions.
    static void KeepDefinitions(std::size_t n) { PlayerDeffinition::instance().players.resize(n); }

    static CareerGameMode& Ladder() { return *CareerGameMode::instance(); }
    static const CareerPlayer& Opponent(int group, int index) {
        return Ladder().groups[group].playerDefs[index];
    }
    static MyPlayerModel& Profile() { return ProfileTestAccess::Edit(); }
};
