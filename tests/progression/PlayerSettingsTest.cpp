// The profile: creation and reload, purchases, equipment, rewards for broadcasts, the cloud merge
// and the rank queries.
#include <climits>
#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

#include "core/ConfigBase.h"
#include "core/RVNotificationCenter.h"
#include "core/Ticks.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "progression/profile/CloudMergeSteps.h"
#include "progression/profile/PlayerSettings.h"
#include "progression/profile/ProfileHooks.h"
#include "storage/Base64.h"
#include "storage/MyData.h"
#include "tests/support/ProfileAccess.h"
#include "tests/support/TestWorld.h"

namespace {

// The 7 extra ticks keep the time off a whole second, so a save that rounded the creation time
// would fail the equality checks.
const std::int64_t kNow = ticks::FromCivil(2025, 3, 14, 9, 26, 53) + 7;

// Gives each test a fresh world with a fixed clock, no hooks or merge steps left from another
// test, and cloud sync off. TearDown clears the hooks and steps as well, because tests install
// lambdas that refer to their own local variables and these must not outlive the test. The base
// world is set up first and taken down last.
class ProfileTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        ticks::OverrideNow(kNow);
        ProfileHooks::Reset();
        CloudMergeSteps::Clear();
        UseCloudSync(false);
    }
    void TearDown() override {
        ticks::OverrideNow(std::nullopt);
        ProfileHooks::Reset();
        CloudMergeSteps::Clear();
        ConfigBase::Unload();
        TestWorld::TearDown();
    }
    // The flag is set before the world is reset, so whatever is created afterwards sees the new
    // value. A failed ASSERT here leaves only this helper, and the calling test carries on.
    void UseCloudSync(bool on) {
        ASSERT_NE(ConfigBase::instance(), nullptr);
        ConfigBase::instance()->useCloudSync = on;
        engine::World::Reset();
    }
    PlayerSettings& Profile() { return PlayerSettings::instance(); }
    // Reads the saved profile instead of the live one, so a check on it proves that the change was
    // written. It needs a profile to have been saved already.
    MyPlayerModel Stored() {
        return MyData::loadModel<MyPlayerModel>(PlayerSettings::PlayerFilename).value();
    }
    void Broadcast(const std::string& message) { RVNotificationCenter::instance()->Broadcast(message); }
    // Puts the JSON, Base64 encoded, where the cloud copy is read from. Nothing is merged until a
    // cloud message is broadcast.
    void PutCloudCopy(const std::string& json) {
        engine::Files::WriteAtomically(dataDir() / "player.bytes.cloud",
                                       base64::Encode(Bytes(json.begin(), json.end())));
    }
};

// The id follows from the index, so index 2 gives "item2", the value the purchase test looks for.
ShopItem Item(ItemType type, int index, int price) {
    ShopItem item(type);
    item.index = index;
    item.price = price;
    item.id = "item" + std::to_string(index);
    return item;
}

}  // namespace

TEST_F(ProfileTest, AFreshProfileIsSavedAtOnceAndReloadedAfterARestart) {
    ASSERT_NE(ConfigBase::instance(), nullptr);
    // A starting purse of zero would look the same as an untouched default, so the checks below
    // need it to be positive.
    ASSERT_GT(ConfigBase::instance()->startingBalls, 0);
    EXPECT_EQ(Profile().Model().coins, ConfigBase::instance()->startingBalls) << "a newcomer's purse";
    EXPECT_EQ(Stored().coins, ConfigBase::instance()->startingBalls);
    EXPECT_EQ(Profile().Model().creationTime, kNow);
    EXPECT_EQ(ConfigBase::profileCreationTime()(), kNow);
    EXPECT_EQ(Stored().creationTime, kNow);

    // A stored wallet is the player's: no purse is added to it, not even to an empty one.
    for (int coins : {77, 0}) {
        // The zero case matters most: a saved empty wallet must not be taken for that of a
        // newcomer. Edit changes only the live model, so Save has to come before Restart.
        ProfileTestAccess::Edit().coins = coins;
        ProfileTestAccess::Save();
        Restart();
        EXPECT_EQ(Profile().Model().coins, coins);
    }
    // A day passes to show that the creation time is set once and does not follow the clock.
    ticks::OverrideNow(kNow + ticks::kPerDay);
    EXPECT_EQ(Profile().Model().creationTime, kNow);
}

TEST_F(ProfileTest, AnUnreadableProfileIsKeptAsideAndReplaced) {
    // The JSON breaks off after "score":, so it cannot be parsed. The broken text must reach the
    // .corrupt file unchanged, including the 5000 coins that the fresh profile does not take over.
    engine::Preferences::SetString("player.bytes", R"({"coins":5000,"score":)");
    engine::Preferences::Save();
    Restart();
    EXPECT_EQ(Profile().Model().coins, ConfigBase::instance()->startingBalls) << "a fresh profile's purse";
    EXPECT_EQ(Profile().Model().creationTime, kNow);
    EXPECT_EQ(engine::Files::Read(dataDir() / "player.bytes.corrupt"), R"({"coins":5000,"score":)");
    EXPECT_EQ(Stored().creationTime, kNow);
}

// Values an edited or damaged save may hold that the game cannot use are reset one by one with a
// log line; everything else the player earned stays.
TEST_F(ProfileTest, UnusableLoadedValuesAreResetAndTheRestKept) {
    // Bad and good values are mixed on purpose. Racket 999 and shoe -1 must fall back to 0 while
    // court 1 stays, which shows that one bad field does not discard its neighbours.
    MyPlayerModel stored;
    stored.coins = -40;
    stored.numBalls = -2;
    stored.score = 950;
    stored.arcadeGamesPlayed = 12;
    stored.usedRacket = 999;
    stored.usedShoe = -1;
    stored.usedCourt = 1;
    stored.creationTime = kNow - 5;
    ASSERT_TRUE(MyData::saveModel(PlayerSettings::PlayerFilename, stored));
    Restart();
    // The capture starts after Restart but before the first use of the profile, because the repair
    // and its log lines come with that first use.
    engine::LogCapture log;
    const MyPlayerModel& p = Profile().Model();
    EXPECT_EQ(p.coins, 0);
    EXPECT_EQ(p.numBalls, 0);
    EXPECT_EQ(p.usedRacket, 0);
    EXPECT_EQ(p.usedShoe, 0);
    EXPECT_EQ(p.usedCourt, 1);
    EXPECT_EQ(p.score, 950);
    EXPECT_EQ(p.arcadeGamesPlayed, 12);
    EXPECT_EQ(p.creationTime, kNow - 5);
    EXPECT_TRUE(log.Contains("usedRacket 999 is not in the catalogue"));
    EXPECT_TRUE(log.Contains("coins was -40"));
    EXPECT_EQ(Stored().coins, 0) << "the repaired profile is saved";
}

TEST_F(ProfileTest, PayingAPriceNeverLeavesTheWalletNegative) {
    struct Case {
        int coins, price, left;
    };
    // The overload that takes a price does not refuse: with 30 coins and a price of 50 it empties
    // the wallet to 0. Callers who want a refusal must ask CanBuyItemWithPrice first. Equal coins
    // and price, 10 and 10, count as affordable.
    for (const Case& c : {Case{30, 50, 0}, Case{100, 40, 60}, Case{10, 10, 0}}) {
        ProfileTestAccess::Edit().coins = c.coins;
        EXPECT_EQ(Profile().CanBuyItemWithPrice(c.price), c.coins >= c.price);
        Profile().BuyItem(c.price);
        EXPECT_EQ(Profile().Model().coins, c.left);
        EXPECT_EQ(Stored().coins, c.left);
    }
}

TEST_F(ProfileTest, BuyingAShopItemRecordsItOnlyWhenAffordable) {
    std::vector<std::string> owned, reported;
    // Both hooks write into local lists, so an empty list later proves that a refused purchase was
    // neither recorded nor reported.
    ProfileHooks::instance().recordOwnedItem = [&](const ShopItem& i) { owned.push_back(i.id); };
    ProfileHooks::instance().reportBuyItem = [&](const ShopItem& i) { reported.push_back(i.id); };

    // One coin short of the price, the purchase changes nothing. Unlike the overload that takes
    // only a price, this one leaves the 49 coins alone.
    ProfileTestAccess::Edit().coins = 49;
    Profile().BuyItem(Item(ItemType::Racket, 2, 50));
    EXPECT_EQ(Profile().Model().coins, 49);
    EXPECT_TRUE(owned.empty());

    ProfileTestAccess::Edit().coins = 50;
    Profile().BuyItem(Item(ItemType::Racket, 2, 50));
    EXPECT_EQ(Profile().Model().coins, 0);
    EXPECT_EQ(Stored().coins, 0);
    EXPECT_EQ(owned, std::vector<std::string>{"item2"});
    EXPECT_EQ(reported, std::vector<std::string>{"item2"});
    EXPECT_EQ(Profile().Model().usedRacket, 0);  // bought, not put into use
}

TEST_F(ProfileTest, UsingAnItemChangesOnlyItsTypesIndex) {
    const ItemType types[] = {ItemType::Shoe, ItemType::Racket, ItemType::Court, ItemType::Clothes};
    for (ItemType type : types) {
        MyPlayerModel before = Profile().Model();
        Profile().UseItem(Item(type, 4, 0));
        // The expected model is the old one with a single index changed. Comparing whole models
        // also catches a write to another equipment slot or to the wallet, which a check of one
        // field would miss.
        MyPlayerModel want = before;
        (type == ItemType::Shoe     ? want.usedShoe
         : type == ItemType::Racket ? want.usedRacket
         : type == ItemType::Court  ? want.usedCourt
                                    : want.usedLook) = 4;
        EXPECT_EQ(Profile().Model(), want) << static_cast<int>(type);
        EXPECT_EQ(Profile().IndexOfUsedItem(type), 4);
        EXPECT_EQ(Stored(), want);
        // Puts the old model back so that each type starts from the same equipment.
        ProfileTestAccess::Edit() = before;
    }
    // A type outside the four known ones falls back to the shoe index. The value 3 sets this
    // answer apart from the other slots, which are back at their starting values.
    ProfileTestAccess::Edit().usedShoe = 3;
    EXPECT_EQ(Profile().IndexOfUsedItem(static_cast<ItemType>(9)), 3);
}

TEST_F(ProfileTest, RateAndLikeAreRewardedOnce) {
    int rates = 0, likes = 0;
    ProfileHooks::instance().reportRateAppSuccess = [&] { ++rates; };
    ProfileHooks::instance().reportLikedFacebookPage = [&] { ++likes; };
    ProfileTestAccess::Edit().coins = 10;
    Broadcast("Like.Success");
    Broadcast("Like.Success");
    Broadcast("Rate.Success");
    Broadcast("Rate.Success");
    Broadcast("Something.Else");
    // The two rewards add 15 coins to the 10. Paying either one twice would give more than 25, so
    // the repeated messages above must pay nothing.
    EXPECT_EQ(Profile().Model().coins, 25);
    EXPECT_EQ(likes, 1);
    EXPECT_EQ(rates, 1);
    EXPECT_TRUE(Stored().playerLikedFacebookPage);
    EXPECT_TRUE(Stored().playerRatedApp);
}

TEST_F(ProfileTest, CloudDataIsMergedProfileFirstThenEveryStoreInOrder) {
    UseCloudSync(true);
    // The steps are set in a different order from the one expected below, so the run order cannot
    // come from the order of registration.
    std::vector<std::string> order;
    CloudMergeSteps::Set(CloudMergeStep::Achivements, [&] { order.push_back("achivements"); });
    CloudMergeSteps::Set(CloudMergeStep::OwnedItems, [&] { order.push_back("items"); });
    // This step notes the coins it sees while it runs. The entry "league:40" shows that the
    // profile was merged before the stores, since the local wallet held 25.
    CloudMergeSteps::Set(CloudMergeStep::League, [&] {
        order.push_back("league:" + std::to_string(PlayerSettings::instance().Model().coins));
    });
    ProfileTestAccess::Edit().coins = 25;
    ProfileTestAccess::Edit().usedRacket = 5;
    ProfileTestAccess::Save();
    // The cloud copy differs from the local profile in each field it names, so every result below
    // shows which side was kept.
    PutCloudCopy(R"({"coins":40,"usedRacket":1,"playerLikedFacebookPage":true,"creationTime":1})");

    Broadcast("CloudSync.NewData");
    EXPECT_EQ(order, (std::vector<std::string>{"items", "league:40", "achivements"}));
    EXPECT_EQ(Profile().Model().coins, 40);
    // The cloud's racket 1 wins although the local index 5 is larger, so equipment is not merged
    // by taking the higher number.
    EXPECT_EQ(Profile().Model().usedRacket, 1);
    // The cloud's creation time of 1 is not taken over, and the local one stays.
    EXPECT_EQ(Profile().Model().creationTime, kNow);
    EXPECT_EQ(Stored().coins, 40);

    // The flag came from the other device, so the like is not paid again, and the resolved
    // conflict does not put the old racket back after the player changes it.
    Broadcast("Like.Success");
    EXPECT_EQ(Profile().Model().coins, 40);
    // Racket 3 is neither the old local choice, 5, nor the cloud's, 1, so going back to either
    // would show after the upload message.
    Profile().UseItem(Item(ItemType::Racket, 3, 0));
    Broadcast("CloudSync.DataUploaded");
    EXPECT_EQ(Profile().Model().usedRacket, 3);
}

TEST_F(ProfileTest, WithoutCloudSyncACloudMessageChangesNothing) {
    ProfileTestAccess::Edit().coins = 25;
    // SetUp turned cloud sync off. The copy is there and readable, so only the setting can keep
    // the 40 coins out.
    PutCloudCopy(R"({"coins":40})");
    Broadcast("CloudSync.NewData");
    EXPECT_EQ(Profile().Model().coins, 25);
}

TEST_F(ProfileTest, TheRatePromptNeedsNetworkTwoStagesAndNoRatingYet) {
    struct Case {
        bool network;
        int stages;
        bool rated, canUseRate, ask;
    };
    // The first row meets all four conditions and each later row breaks just one, so a condition
    // that was dropped from the check would fail its own row. Two stages are enough, and one is
    // not.
    const Case cases[] = {{true, 2, false, true, true},
                          {false, 2, false, true, false},
                          {true, 1, false, true, false},
                          {true, 5, true, true, false},
                          {true, 2, false, false, false}};
    for (const Case& c : cases) {
        ProfileHooks::instance().hasNetworkConnection = [&] { return c.network; };
        ProfileHooks::instance().careerStagesPassed = [&] { return c.stages; };
        ProfileTestAccess::Edit().playerRatedApp = c.rated;
        ConfigBase::instance()->canUseRate = c.canUseRate;
        EXPECT_EQ(Profile().CanAskForRateAppOnStart(), c.ask)
            << c.network << c.stages << c.rated << c.canUseRate;
    }
    // With the hooks back at their defaults, the other two conditions are set in favour of the
    // prompt, so the refusal has to come from the hooks.
    ProfileHooks::Reset();
    ProfileTestAccess::Edit().playerRatedApp = false;
    ConfigBase::instance()->canUseRate = true;
    EXPECT_FALSE(Profile().CanAskForRateAppOnStart());  // no network by default
}

TEST_F(ProfileTest, RanksRiseWithScore) {
    // Each threshold must be strictly higher than the one before. Two equal ones would leave a
    // rank that no score could reach and a zero width to divide by when progress is worked out.
    for (int r = 0; r < 10; ++r)
        EXPECT_LT(PlayerSettings::ScoreNeededForRank(r), PlayerSettings::ScoreNeededForRank(r + 1));
    struct Case {
        int score, rank;
        float progress;
        const char* name;
    };
    // Progress is the share of the way from this rank's threshold to the next. A score of 450 is
    // 150 into the 300 points between 300 and 600, so 0.5, and 40000 is 1600 past 38400 in a span
    // of 38400. Rank 10 is the last: progress there starts at 0 and must stop at 1 even for the
    // largest score.
    const Case cases[] = {{0, 0, 0.0f, "Trainee"},         {150, 0, 0.5f, "Trainee"},
                          {300, 1, 0.0f, "Challenger"},    {450, 1, 0.5f, "Challenger"},
                          {1200, 3, 0.0f, "Proffesional"}, {40000, 8, 1600.f / 38400, "Champion"},
                          {153600, 10, 0.0f, "Champion"},  {INT32_MAX, 10, 1.0f, "Champion"}};
    for (const Case& c : cases) {
        ProfileTestAccess::Edit().score = c.score;
        EXPECT_EQ(Profile().Rank(), c.rank) << c.score;
        EXPECT_NEAR(Profile().RankProgress(), c.progress, 1e-4) << c.score;
        EXPECT_EQ(PlayerSettings::NameForRank(Profile().Rank()), c.name) << c.score;
        EXPECT_EQ(Profile().isMaxRankReached(), c.rank == 10) << c.score;
    }
    // A rank below zero gets the first name instead of reading outside the list of names.
    EXPECT_EQ(PlayerSettings::NameForRank(-3), "Trainee");
}

TEST_F(ProfileTest, OnlineWinShare) {
    // With no online matches the share must be 0, since dividing zero by zero would give NaN.
    EXPECT_EQ(Profile().winPercent(), 0.0f);
    ProfileTestAccess::Edit().multiplayerWins = 3;
    ProfileTestAccess::Edit().multiplayerLoses = 1;
    EXPECT_FLOAT_EQ(Profile().winPercent(), 0.75f);
    ProfileTestAccess::Edit().leagueGamesPlayed = 4;
    ProfileTestAccess::Edit().arcadeGamesPlayed = 6;
    // The total is 4 league games and 6 arcade games. The four online matches set above are not
    // part of it.
    EXPECT_EQ(Profile().TotalGamesPlayed(), 10);
}

// Every verb that adds stops at the stored field's largest value instead of wrapping to a negative
// wallet or score, never takes away what it only adds, and saves what it did.
TEST_F(ProfileTest, VerbsThatAddSaturateAndSave) {
    // Each row starts one field at a value, runs one verb and names the value expected afterwards.
    // The accessor returns a reference, so the same function can both set the field and read it.
    struct Case {
        const char* name;
        std::function<void(PlayerSettings&)> verb;
        std::function<std::int32_t&(MyPlayerModel&)> field;
        std::int32_t from, want;
    };
    // The return type is written out because a lambda would otherwise return a copy of the number,
    // and setting the starting value through it could not work.
    auto coins = [](MyPlayerModel& m) -> std::int32_t& { return m.coins; };
    auto score = [](MyPlayerModel& m) -> std::int32_t& { return m.score; };
    auto wins = [](MyPlayerModel& m) -> std::int32_t& { return m.multiplayerWins; };
    auto loses = [](MyPlayerModel& m) -> std::int32_t& { return m.multiplayerLoses; };
    auto games = [](MyPlayerModel& m) -> std::int32_t& { return m.arcadeGamesPlayed; };
    // A win online is worth 200 experience and a loss 50, hence 10 to 210 and 10 to 60. Rows that
    // start near INT32_MAX check the cap: INT32_MAX - 100 plus 200 must stop at INT32_MAX. The
    // amounts of five billion and 1LL << 40 do not fit in 32 bits, so they must be capped before
    // they are narrowed.
    const Case cases[] = {
        {"earn", [](PlayerSettings& p) { p.Earn(30); }, coins, 5, 35},
        {"earn at the top", [](PlayerSettings& p) { p.Earn(30); }, coins, INT32_MAX - 10, INT32_MAX},
        {"earn a sum past 32 bits", [](PlayerSettings& p) { p.Earn(5'000'000'000LL); }, coins, 0, INT32_MAX},
        {"earn a negative amount", [](PlayerSettings& p) { p.Earn(-30); }, coins, 40, 40},
        {"experience", [](PlayerSettings& p) { p.AddExperience(500); }, score, 100, 600},
        {"experience at the top", [](PlayerSettings& p) { p.AddExperience(500); }, score, INT32_MAX - 1,
         INT32_MAX},
        {"negative experience", [](PlayerSettings& p) { p.AddExperience(-500); }, score, 100, 100},
        {"experience raised", [](PlayerSettings& p) { p.RaiseExperienceTo(700); }, score, 100, 700},
        {"experience kept", [](PlayerSettings& p) { p.RaiseExperienceTo(50); }, score, 100, 100},
        {"experience raised past 32 bits", [](PlayerSettings& p) { p.RaiseExperienceTo(1LL << 40); }, score,
         0, INT32_MAX},
        {"online win", [](PlayerSettings& p) { p.RecordOnlineResult(true); }, score, 10, 210},
        {"online loss", [](PlayerSettings& p) { p.RecordOnlineResult(false); }, score, 10, 60},
        {"online win at the top", [](PlayerSettings& p) { p.RecordOnlineResult(true); }, score,
         INT32_MAX - 100, INT32_MAX},
        {"online wins counted", [](PlayerSettings& p) { p.RecordOnlineResult(true); }, wins, INT32_MAX,
         INT32_MAX},
        {"online losses counted", [](PlayerSettings& p) { p.RecordOnlineResult(false); }, loses, 2, 3},
        {"opponent gone", [](PlayerSettings& p) { p.RecordUnfinishedOnlineMatch(true); }, wins, 4, 5},
        {"player gone", [](PlayerSettings& p) { p.RecordUnfinishedOnlineMatch(false); }, loses, INT32_MAX,
         INT32_MAX},
        {"games", [](PlayerSettings& p) { p.CountGameStarted(); }, games, INT32_MAX, INT32_MAX},
    };
    for (const Case& c : cases) {
        // Starts from a default model so that nothing is carried over from the row before. The
        // starting value is not saved here, so finding the right value in the store proves that
        // the verb saved it. This also holds for rows that change nothing: after the capped row,
        // the store must go from INT32_MAX to 40.
        ProfileTestAccess::Edit() = MyPlayerModel{};
        c.field(ProfileTestAccess::Edit()) = c.from;
        c.verb(Profile());
        // A local copy is needed because the accessors take a model they may change, while the
        // profile hands out a const one.
        MyPlayerModel model = Profile().Model();
        EXPECT_EQ(c.field(model), c.want) << c.name;
        MyPlayerModel stored = Stored();
        EXPECT_EQ(c.field(stored), c.want) << c.name;
    }
}

TEST_F(ProfileTest, AnUnfinishedOnlineMatchCountsWithoutExperience) {
    ProfileTestAccess::Edit().score = 70;
    // True means the opponent left and counts as a win, false means the player left and counts as
    // a loss. Unlike RecordOnlineResult, neither adds to the score, which stays at 70.
    Profile().RecordUnfinishedOnlineMatch(true);
    Profile().RecordUnfinishedOnlineMatch(false);
    EXPECT_EQ(Stored().score, 70);
    EXPECT_EQ(Stored().multiplayerWins, 1);
    EXPECT_EQ(Stored().multiplayerLoses, 1);
}

TEST_F(ProfileTest, TheLessonDemoPutsBackOnlyWhatShowingTheLessonChanged) {
    // A copy, not a reference, because the calls below change the live model and the undo needs
    // the values from before them.
    const MyPlayerModel before = Profile().Model();
    Profile().Earn(40);
    Profile().CountGameStarted();
    Profile().MarkTutorialShown();
    // The tutorial flags and the game count go back, but the 40 coins earned in between stay.
    // Restoring the whole earlier model would take those coins away.
    Profile().UndoLessonDemo(before);
    EXPECT_FALSE(Stored().shownTutorial);
    EXPECT_FALSE(Stored().spinTutorialShown);
    EXPECT_EQ(Stored().arcadeGamesPlayed, 0);
    EXPECT_EQ(Stored().coins, before.coins + 40);
}
