// The career: match results, the group bonus and prizes, unlocking, the money check, ids, the
// backend's identity, the shipped ladder, and progress carried over from earlier layouts.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TextTable.h"
#include "progression/CareerBackend.h"
#include "progression/ProgressionStores.h"
#include "shop/PlayerInventory.h"
#include "shop/catalogue/ShopItems.h"
#include "social/OnlineRankings.h"
#include "storage/Records.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

struct ResultCase {
    const char* name;
    int starsBefore;  // of the opponent played (A3)
    int otherStars;   // of the group's other opponent (A4)
    bool win;
    int difference;
    int stars;  // earned in this match
    int storedStars;
    int addedScore;
    int timesPlayed;
    bool groupPassed;
    bool playerPassed;
    int balls;  // paid by this match
};

class CareerResultTest : public ProgressionTest, public ::testing::WithParamInterface<ResultCase> {};

}  // namespace

TEST_P(CareerResultTest, StarsExperienceAndRankingsPoints) {
    const ResultCase& c = GetParam();
    const CareerPlayer& played = Opponent(0, 0);
    CareerBackend::instance().createOrGetStage(played.id()).stars = c.starsBefore;
    CareerBackend::instance().createOrGetStage(played.id()).timesPlayed = 4;
    Opponent(0, 1).stars(c.otherStars);
    Profile().score = 1000;
    Profile().coins = 0;

    GameComplete result = Ladder().CereerGameComplete(c.win, c.difference, played);
    EXPECT_EQ(result.addedBalls, c.balls);
    EXPECT_EQ(Profile().coins, c.balls);
    EXPECT_EQ(result.stars, c.stars);
    EXPECT_EQ(played.stars(), c.storedStars);
    EXPECT_EQ(result.addedScore, c.addedScore);
    EXPECT_EQ(played.timesPlayedBeforeDominated(), c.timesPlayed);
    EXPECT_EQ(result.isGroupPassed, c.groupPassed);
    EXPECT_EQ(result.playerPassed, c.playerPassed);
    EXPECT_EQ(result.startingScore, 1000);
    EXPECT_EQ(Profile().score, 1000 + c.addedScore);
    EXPECT_EQ(result.addedCountryScore, c.addedScore / 100);
    EXPECT_EQ(OnlineRankings::instance()->myPoints(), c.addedScore / 100);
    EXPECT_EQ(result.opponent, &played);
}

// Fee 10: every match pays 10 x 10 + previous stars x 100 + 20 experience; a starred win while the
// group is not yet passed adds 2 opponents x 150. Only the first starred win pays the 25 balls.
INSTANTIATE_TEST_SUITE_P(
    Career, CareerResultTest,
    ::testing::Values(ResultCase{"LossStillPays", 0, 0, false, 9, 0, 0, 120, 5, false, false, 0},
                      ResultCase{"WinBelowOneStar", 0, 0, true, 1, 0, 0, 120, 5, false, false, 0},
                      ResultCase{"FirstStarsGroupOpen", 0, 0, true, 4, 2, 2, 420, 5, false, true, 25},
                      ResultCase{"LastFirstStarPassesGroup", 0, 1, true, 2, 1, 1, 420, 5, true, true, 25},
                      ResultCase{"FewerStarsKeepMore", 2, 1, true, 2, 1, 2, 320, 5, false, false, 0},
                      ResultCase{"ThreeStarReplay", 3, 1, true, 9, 3, 3, 420, 4, false, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressionTest, PassingAGroupPaysItsBonusAndPrizesOnce) {
    const ShopItem& racket = ShopItems::instance().GetRacket(1);
    EXPECT_FALSE(Ladder().isLeagueWon());
    EXPECT_FALSE(Ladder().isGroupOpen(1));
    Ladder().CereerGameComplete(true, 3, Opponent(0, 0));
    EXPECT_FALSE(PlayerInventory::instance().isOwned(racket));

    GameComplete passing = Ladder().CereerGameComplete(true, 3, Opponent(0, 1));
    EXPECT_TRUE(passing.isGroupPassed);
    EXPECT_EQ(passing.addedScore, 20 * 10 + 20 + 2 * 150);
    EXPECT_TRUE(Ladder().isLeagueWon());
    EXPECT_TRUE(Ladder().isGroupOpen(1));
    EXPECT_TRUE(PlayerInventory::instance().isOwned(racket));
    EXPECT_EQ(Profile().usedRacket, 1);

    // The player changes rackets; a later win in the passed group neither pays nor re-equips.
    Profile().usedRacket = 0;
    GameComplete later = Ladder().CereerGameComplete(true, 7, Opponent(0, 1));
    EXPECT_FALSE(later.isGroupPassed);
    EXPECT_EQ(later.addedScore, 20 * 10 + 100 + 20);
    EXPECT_EQ(Profile().usedRacket, 0);
    EXPECT_EQ(CareerBackend::instance().StagesPassed(), 2);
}

TEST_F(ProgressionTest, TheCareerButtonNeedsMoreThanTheCheapestFeeOfTheFirstOpenGroup) {
    Profile().coins = 10;
    EXPECT_FALSE(Ladder().HasEnoughMoneyForMatch());
    Profile().coins = 11;
    EXPECT_TRUE(Ladder().HasEnoughMoneyForMatch());
    // A dominated opponent no longer counts: the cheapest left in group A is 20.
    Opponent(0, 0).stars(3);
    EXPECT_FALSE(Ladder().HasEnoughMoneyForMatch());
    Opponent(0, 1).stars(1);
    Profile().coins = 31;
    EXPECT_TRUE(Ladder().HasEnoughMoneyForMatch());
    Opponent(1, 0).stars(1);
    EXPECT_FALSE(Ladder().HasEnoughMoneyForMatch());
}

TEST_F(ProgressionTest, OpponentIdsAreDistinctAndARepeatedIdIsLeftOut) {
    EXPECT_EQ(Opponent(0, 0).id(), "A3");
    EXPECT_EQ(Opponent(1, 0).id(), "B3");
    Opponent(0, 0).stars(2);
    EXPECT_EQ(Opponent(1, 0).stars(), 0);

    engine::LogCapture log;
    auto ladder = CareerGameMode::FromJson(nlohmann::ordered_json::parse(R"({"groups": [
        {"name": "L1", "playerDefs": [{"playerDef": 1}, {"playerDef": -2}, {"playerDef": 2, "gamesInSet": 0}]},
        {"name": "L", "playerDefs": [{"playerDef": 11}, {"playerDef": "x"}]}]})"));
    ASSERT_NE(ladder, nullptr);
    EXPECT_EQ(ladder->groups[0].playerDefs.size(), 1u);
    EXPECT_TRUE(ladder->groups[1].playerDefs.empty());
    EXPECT_TRUE(log.Contains("L11"));
    EXPECT_EQ(CareerGameMode::FromJson(nlohmann::ordered_json::parse("[1]")), nullptr);
}

TEST_F(ProgressionTest, TheCareerRecordAppearsWithTheFirstNameFlagOrStage) {
    CareerBackend& career = CareerBackend::instance();
    EXPECT_FALSE(career.isInitialized());
    EXPECT_EQ(career.Name(), "你");
    EXPECT_EQ(career.Flag(), 0);
    career.SetFlag(7);
    EXPECT_TRUE(career.isInitialized());
    EXPECT_EQ(career.Name(), "你");
    career.SetName("");
    EXPECT_EQ(career.Name(), "你");
    career.SetName("阿龙");
    career.createOrGetStage("A3").stars = 1;
    career.Save();
    Restart();
    EXPECT_EQ(CareerBackend::instance().Name(), "阿龙");
    EXPECT_EQ(CareerBackend::instance().Flag(), 7);
    EXPECT_TRUE(CareerBackend::instance().isStagePassed("A3"));
    CareerBackend::instance().CreateNewCarrer(2, "新");
    EXPECT_EQ(CareerBackend::instance().passedStage("A3"), nullptr);
}

TEST_F(ProgressionTest, TheShippedLadderIsARealProgression) {
    CareerGameMode::Unload();
    CareerGameMode* ladder = CareerGameMode::instance();
    ASSERT_NE(ladder, nullptr);
    ASSERT_GE(ladder->groups.size(), 4u);
    const int definitions = static_cast<int>(PlayerDeffinition::instance().players.size());
    std::set<std::string> ids;
    int lastDef = -1, lastFee = -1, lastWinBalls = -1;
    // Every racket or pair of shoes a group gives is better than any of its kind given before.
    int bestShoe = 0, bestRacket = 0, equipmentPrizes = 0;
    for (const CareerGroup& group : ladder->groups) {
        EXPECT_GE(group.playerDefs.size(), 3u) << group.name;
        EXPECT_LE(group.playerDefs.size(), 5u) << group.name;
        for (const CareerPlayer& p : group.playerDefs) {
            EXPECT_GT(p.playerDef, lastDef) << p.id();
            EXPECT_GE(p.balls, lastFee) << p.id();
            EXPECT_GE(p.winBalls, lastWinBalls) << p.id() << ": a harder opponent pays at least as much";
            EXPECT_LT(p.playerDef, definitions) << p.id();
            EXPECT_LT(p.oneStar, p.twoStars) << p.id();
            EXPECT_LT(p.twoStars, p.threeStars) << p.id();
            EXPECT_GE(p.oneStar, 1) << p.id();
            EXPECT_LT(p.threeStars, p.gamesInSet * p.pointsIngame) << p.id();
            EXPECT_TRUE(ids.insert(p.id()).second) << p.id();
            lastDef = p.playerDef;
            lastFee = p.balls;
            lastWinBalls = p.winBalls;
        }
        for (const CareerPrize& prize : group.prizes) {
            if (prize.prizeType == PrizeType::League) continue;
            int& best = prize.prizeType == PrizeType::ShopItemShoe ? bestShoe : bestRacket;
            EXPECT_GT(prize.shopItemIndex, best) << group.name;
            best = prize.shopItemIndex;
            ++equipmentPrizes;
        }
        // A group gives a prize the career menu can name, or none at all.
        if (!group.prizes.empty()) {
            EXPECT_FALSE(group.GetPrizeName().empty()) << group.name;
        }
    }
    ASSERT_FALSE(ladder->groups[0].prizes.empty());
    EXPECT_EQ(ladder->groups[0].prizes[0].prizeType, PrizeType::League);
    // The climb pays: a middle group and the last one give equipment, the last the best there is.
    EXPECT_GE(equipmentPrizes, 3);
    EXPECT_FALSE(ladder->groups.back().prizes.empty());
    EXPECT_EQ(bestShoe, static_cast<int>(ShopItems::instance().shoes.size()) - 1);
    EXPECT_EQ(bestRacket, static_cast<int>(ShopItems::instance().rackets.size()) - 1);
}

// A newcomer who beats the shipped ladder's opponents in order, at the first try and by the
// smallest winning margin, pays every fee from the purse and the balls of the wins alone (no video,
// no league), buys the cheapest shoe or racket it lacks once half the opponents are beaten, and
// still pays every fee after that.
TEST_F(ProgressionTest, TheShippedEconomyCarriesAWinnerUpTheLadderAndIntoTheShopWithoutAds) {
    CareerGameMode::Unload();
    ConfigBase::Unload();  // the shipped purse
    UseCloudSync(false);
    ProgressionStores::Install();  // a bought item is owned, as in the program
    const CareerGameMode* ladder = CareerGameMode::instance();
    ASSERT_NE(ladder, nullptr);
    ASSERT_NE(ConfigBase::instance(), nullptr);
    ASSERT_GT(ConfigBase::instance()->startingBalls, 0);
    PlayerSettings& profile = PlayerSettings::instance();
    EXPECT_EQ(profile.Model().coins, ConfigBase::instance()->startingBalls);

    int opponents = 0;
    for (const CareerGroup& g : ladder->groups) opponents += static_cast<int>(g.playerDefs.size());
    const ShopItems& shop = ShopItems::instance();
    auto firstStepNotOwned = [&shop]() -> const ShopItem* {
        const ShopItem* cheapest = nullptr;
        auto consider = [&cheapest](const ShopItem& item) {
            if (!PlayerInventory::instance().isOwned(item) && (!cheapest || item.price < cheapest->price))
                cheapest = &item;
        };
        for (const ShopItem& item : shop.shoes) consider(item);
        for (const ShopItem& item : shop.rackets) consider(item);
        return cheapest;
    };
    int beaten = 0;
    const ShopItem* bought = nullptr;
    for (std::size_t gi = 0; gi < ladder->groups.size(); ++gi) {
        ASSERT_TRUE(ladder->isGroupOpen(static_cast<int>(gi))) << ladder->groups[gi].name;
        for (const CareerPlayer& p : ladder->groups[gi].playerDefs) {
            // What the career menu asks before it starts a match; without it, "没有足够的球".
            ASSERT_TRUE(profile.CanBuyItemWithPrice(p.balls))
                << "没有足够的球 before " << p.id() << ": " << profile.Model().coins << " for a fee of "
                << p.balls << (bought ? " after buying " + bought->name : "");
            profile.BuyItem(p.balls);
            const int before = profile.Model().coins;
            const GameComplete won = CareerGameMode::instance()->CereerGameComplete(true, p.oneStar, p);
            EXPECT_TRUE(won.playerPassed) << p.id();
            EXPECT_GT(p.winBalls, p.balls) << p.id() << ": a first win pays more than its fee";
            EXPECT_EQ(profile.Model().coins, before + p.winBalls) << p.id();
            if (++beaten == opponents / 2) {
                // The middle of the ladder: the first equipment step it has not given is affordable,
                // with the next fee besides.
                bought = firstStepNotOwned();
                ASSERT_NE(bought, nullptr);
                EXPECT_GE(profile.Model().coins, bought->price) << bought->name << " at " << p.id();
                profile.BuyItem(*bought);
                EXPECT_TRUE(PlayerInventory::instance().isOwned(*bought)) << bought->name;
            }
        }
    }
    EXPECT_EQ(beaten, opponents);
    EXPECT_TRUE(ladder->groups.back().isPassed());
    // A win against a beaten opponent pays no more balls; its fee is a replay's cost.
    const int before = profile.Model().coins;
    EXPECT_EQ(
        CareerGameMode::instance()->CereerGameComplete(true, 99, ladder->groups[0].playerDefs[0]).addedBalls,
        0);
    EXPECT_EQ(profile.Model().coins, before);
}

namespace {

TEST_F(ProgressionTest, AnOpponentsDescriptionStatesTheStarsTheWayTheyAreGiven) {
    CareerPlayer p;
    p.oneStar = 1;
    p.twoStars = 3;
    p.threeStars = 5;
    EXPECT_EQ(CareerPlayer::DescribeStars(PlayerDeffinition::ShownName("小明"), p).str(),
              "与小明对战：赢球得一颗星，至少赢 3 分得两颗星，至少赢 5 分得三颗星");
    engine::TextTable::SetLanguage(engine::Language::English);
    EXPECT_EQ(CareerPlayer::DescribeStars(PlayerDeffinition::ShownName("小明"), p).str(),
              "Against Xiao Ming: win for one star, win by 3+ points for two stars, win by 5+ points for "
              "three stars");
    engine::TextTable::SetLanguage(engine::Language::Chinese);
    // A 7-3 win is a difference of 4: two stars, as the text says.
    EXPECT_EQ(CareerGameMode::StarsForScore(4, p), 2);
    EXPECT_EQ(CareerGameMode::StarsForScore(5, p), 3);

    // The shipped ladder's texts come from each opponent's own numbers.
    CareerGameMode::Unload();
    for (const CareerGroup& group : CareerGameMode::instance()->groups) {
        for (const CareerPlayer& o : group.playerDefs) {
            const std::string name = PlayerDeffinition::instance().definitionForIndex(o.playerDef).name;
            EXPECT_EQ(o.description, CareerPlayer::DescribeStars(PlayerDeffinition::ShownName(name), o))
                << o.id();
            EXPECT_NE(o.description.str().find("至少赢 " + std::to_string(o.threeStars) + " 分得三颗星"),
                      std::string::npos)
                << o.description;
        }
    }
}

}  // namespace

namespace {

// The ladder now ("A": 3, 4; "B": 5, 6, 7) and the layout it had before ("A": 1, 3, 2; "B": 8, 9, 5):
// opponent 3 of A and 5 of B stayed but moved; 1 and 2 left A where 4 came; 8 and 9 left B where
// 6 and 7 came.
constexpr const char* kRelaidLadder = R"({"groups": [
    {"name": "A", "playerDefs": [{"playerDef": 3, "balls": 10}, {"playerDef": 4, "balls": 20}],
     "prizes": [{"name": "联赛", "prizeType": "League"}, {"prizeType": "ShopItemRacket", "shopItemIndex": 1}]},
    {"name": "B", "playerDefs": [{"playerDef": 5}, {"playerDef": 6}, {"playerDef": 7}],
     "prizes": [{"prizeType": "ShopItemShoe", "shopItemIndex": 2}]}],
  "previousLayouts": [{"groups": [{"name": "A", "playerDefs": [1, 3, 2]},
                                  {"name": "B", "playerDefs": [8, 9, 5]},
                                  {"name": "C", "playerDefs": [10]}]}]})";

using Stages = std::vector<MyCarrerStageDAO>;

struct CarryCase {
    const char* name;
    Stages before;
    Stages after;  // the whole record once carried: nothing removed, carried stages appended
};

class CareerLayoutCarry : public ProgressionTest, public ::testing::WithParamInterface<CarryCase> {};

}  // namespace

TEST_P(CareerLayoutCarry, StarsOfOpponentsThatLeftGoToTheOnesThatCameByPosition) {
    auto ladder = CareerGameMode::FromJson(nlohmann::ordered_json::parse(kRelaidLadder));
    ASSERT_NE(ladder, nullptr);
    MyCarrerDAO record{GetParam().before, 0, "你"};
    CarryStarsToLayout(record, *ladder);
    EXPECT_EQ(record.stages, GetParam().after);
    // Carrying again changes nothing, so it can run on every load.
    CarryStarsToLayout(record, *ladder);
    EXPECT_EQ(record.stages, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Career, CareerLayoutCarry,
    ::testing::Values(
        // A passed on the old layout: A1 (first to leave) hands to A4 (first to come); A3 keeps its
        // own; A2 has no place left and stays as it was. B8 hands to B6; B9 never won, so B7 gets nothing.
        CarryCase{"OldLayout",
                  {{"A1", 3, 5, 4},
                   {"A3", 1, 2, 1},
                   {"A2", 2, 4, 2},
                   {"B8", 2, 5, 3},
                   {"B9", 0, 0, 6},
                   {"B5", 1, 1, 1}},
                  {{"A1", 3, 5, 4},
                   {"A3", 1, 2, 1},
                   {"A2", 2, 4, 2},
                   {"B8", 2, 5, 3},
                   {"B9", 0, 0, 6},
                   {"B5", 1, 1, 1},
                   {"A4", 3, 5, 4},
                   {"B6", 2, 5, 3}}},
        // Higher stars already on the new id are kept; lower ones are raised.
        CarryCase{"KeepsTheHigherStars",
                  {{"A1", 1, 1, 1}, {"A4", 3, 9, 2}, {"B8", 3, 6, 1}, {"B6", 1, 1, 5}},
                  {{"A1", 1, 1, 1}, {"A4", 3, 9, 2}, {"B8", 3, 6, 1}, {"B6", 3, 6, 5}}},
        CarryCase{"AlreadyOnTheNewLayout",
                  {{"A3", 2, 3, 1}, {"A4", 1, 1, 2}, {"B5", 3, 9, 1}, {"B7", 1, 2, 3}},
                  {{"A3", 2, 3, 1}, {"A4", 1, 1, 2}, {"B5", 3, 9, 1}, {"B7", 1, 2, 3}}},
        // A group the ladder no longer has is left alone.
        CarryCase{"GroupNoLongerThere", {{"C10", 3, 4, 1}}, {{"C10", 3, 4, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressionTest, AGroupPassedOnAnEarlierLayoutStaysPassedAfterLoadingAndPaysNoPrizeAgain) {
    CareerGameMode::Install(CareerGameMode::FromJson(nlohmann::ordered_json::parse(kRelaidLadder)));
    CareerBackend& before = CareerBackend::instance();
    for (const char* id : {"A1", "A3"}) before.createOrGetStage(id).stars = 2;
    before.createOrGetStage("A2").stars = 1;
    before.Save();
    Restart();

    EXPECT_TRUE(Ladder().groups[0].isPassed());
    EXPECT_EQ(Opponent(0, 1).stars(), 2);
    EXPECT_TRUE(Ladder().isGroupOpen(1));
    EXPECT_TRUE(CareerBackend::instance().isStagePassed("A2")) << "the old record is kept";
    // Stored as carried: the next start reads it back without carrying again.
    Restart();
    ASSERT_TRUE(CareerBackend::instance().record());
    EXPECT_EQ(CareerBackend::instance().record()->stages.size(), 4u);
    EXPECT_EQ(CareerBackend::instance().passedStage("A4")->stars, 2);

    // A later win in the group does not pass it a second time, so its prizes stay unhanded.
    GameComplete later = Ladder().CereerGameComplete(true, 7, Opponent(0, 1));
    EXPECT_FALSE(later.isGroupPassed);
    EXPECT_FALSE(PlayerInventory::instance().isOwned(ShopItems::instance().GetRacket(1)));
}

TEST_F(ProgressionTest, TheShippedLadderCarriesAProfileOfItsEarlierLayout) {
    CareerGameMode::Unload();
    CareerGameMode* ladder = CareerGameMode::instance();
    ASSERT_NE(ladder, nullptr);
    ASSERT_FALSE(ladder->previousLayouts.empty());
    // Every group of an earlier layout passed: every group is passed on the ladder now.
    MyCarrerDAO record;
    for (const CareerLayout& layout : ladder->previousLayouts) {
        record = MyCarrerDAO{};
        for (const CareerLayoutGroup& group : layout)
            for (int d : group.playerDefs) record.stages.push_back({group.name + std::to_string(d), 1, 1, 1});
        const std::size_t stored = record.stages.size();
        CarryStarsToLayout(record, *ladder);
        ASSERT_GE(record.stages.size(), stored);
        for (const CareerGroup& group : ladder->groups)
            for (const CareerPlayer& p : group.playerDefs) {
                auto it = std::find_if(record.stages.begin(), record.stages.end(),
                                       [&](const MyCarrerStageDAO& s) { return s.name == p.id(); });
                EXPECT_TRUE(it != record.stages.end() && it->stars > 0) << p.id();
            }
    }
}
