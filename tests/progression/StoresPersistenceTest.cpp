// Every store's record survives a restart unchanged, and the cloud merge reaches every store in
// its slot through the profile's sync handling.
#include <gtest/gtest.h>

#include "core/RVNotificationCenter.h"
#include "progression/AchivementsController.h"
#include "progression/CareerBackend.h"
#include "progression/LeagueController.h"
#include "progression/ProgressionStores.h"
#include "progression/TournamentController.h"
#include "shop/PlayerInventory.h"
#include "shop/catalogue/ShopItems.h"
#include "storage/MyData.h"
#include "tests/progression/ProgressionFixture.h"

TEST_F(ProgressionTest, EveryRecordWrittenByTheStoresReloadsEqualAfterARestart) {
    Profile().coins = 500;
    // Beating both opponents passes group A, whose prize, racket 1, is one of the three owned
    // items counted below.
    Ladder().CereerGameComplete(true, 5, Opponent(0, 0));
    Ladder().CereerGameComplete(true, 3, Opponent(0, 1));
    LeagueController::instance().CreateLeagueWithFlag(4, "阿龙", 0);
    LeagueController::instance().AdvanceToNextRound();
    LeagueController::instance().ReportGameScore(false, 7, 11);
    Tournament& cup = *TournamentController::instance().TournamentForType(TournamentController::Olympics);
    cup.CreateTournament();
    cup.AdvanceToNextRound();
    cup.ReportHumanScore(true);
    AchivementsController::instance().CheckFinished();
    AchivementsController::instance().ReportAchivements();
    PlayerInventory::instance().buyItem(PlayerInventory::Item::NoAds);
    PlayerInventory::instance().buySkill(SkillBuyableItem{"strength", 2, 900});

    // The records are copied by value before the restart, so the comparisons below set the
    // reloaded state against the old one and not against itself.
    const MyPlayerModel profile = Profile();
    const MyCarrerDAO career = *CareerBackend::instance().record();
    const MyLeagueDAO league = LeagueController::instance().model;
    const MyTournamentDAO bracket = cup.tournament;
    const MyTournamentScoreDAO medals = TournamentController::instance().scores;
    const MyAchivementsDAO achivements = AchivementsController::instance().model;
    const MyOwnedItemsDAO owned = PlayerInventory::instance().owned.model;
    // Two empty records would also compare equal, so this stops the test unless the prize and both
    // purchases really were recorded.
    ASSERT_EQ(owned.ownedItems.size(), 3u);  // racket 1 (the prize), NoAds, strength1
    ASSERT_EQ(achivements.achivements[0].numStepsReported, 0);

    Restart();
    EXPECT_EQ(Profile(), profile);
    EXPECT_EQ(*CareerBackend::instance().record(), career);
    EXPECT_EQ(LeagueController::instance().model, league);
    // The tournament is looked up again because the reference taken above belongs to the state
    // before the restart.
    EXPECT_EQ(TournamentController::instance().TournamentForType(TournamentController::Olympics)->tournament,
              bracket);
    EXPECT_EQ(TournamentController::instance().scores, medals);
    EXPECT_EQ(AchivementsController::instance().model, achivements);
    EXPECT_EQ(PlayerInventory::instance().owned.model, owned);
}

TEST_F(ProgressionTest, AStoreWithoutARecordCreatesAndSavesItAtOnce) {
    // The returned stores are ignored: the first access alone has to create each record and write
    // it, without any explicit Save.
    LeagueController::instance();
    TournamentController::instance();
    AchivementsController::instance();
    PlayerInventory::instance();
    for (const std::string key :
         {"league.bytes", "tournament-0.bytes", "tournament-1.bytes", "tournament-2.bytes",
          "tournamentScores.bytes", "achivements.bytes", "playerInventory.bytes"})
        EXPECT_FALSE(MyData::loadText(key).empty()) << key;
    // One medal row for each tournament type, 0 to 2, exists from the start, before any tournament
    // is played.
    EXPECT_EQ(TournamentController::instance().scores.participants.size(), 3u);
    // The career stays absent until the player names it or plays.
    EXPECT_TRUE(MyData::loadText("carrer.bytes").empty());
}

TEST_F(ProgressionTest, CloudCopiesOfEveryStoreAreMergedThroughTheProfile) {
    // This has to come first, because UseCloudSync also resets the world, and stores filled
    // earlier would belong to the old one.
    UseCloudSync(true);
    // SetUp cleared the merge steps and the profile hooks, so the stores must be installed before
    // the sync notice can reach them.
    ProgressionStores::Install();
    PlayerInventory::instance().buyItem(PlayerInventory::Item::NoAds);
    // The stage key is the group name followed by the opponent's definition number, so "A3" is
    // Opponent(0, 0). The record is edited in place through the returned reference, which is why
    // Save follows.
    CareerBackend::instance().createOrGetStage("A3") = MyCarrerStageDAO{"A3", 1, 5, 2};
    CareerBackend::instance().Save();
    LeagueController::instance().CreateLeagueWithFlag(0, "你", 1);
    TournamentController::instance().scoreForTournament(1)->silver = 2;
    TournamentController::instance().Save();
    AchivementsController::instance().model.achivements[5].numStepsCompleted = 1;
    AchivementsController::instance().Save();

    PutCloudCopy("player.bytes", R"({"coins": 3})");
    // NoAds is owned on both sides and RacketClub only in the copy, so the merge must end with two
    // items, not three.
    PutCloudCopy("playerInventory.bytes", R"({"ownedItems": [{"name": "RacketClub"}, {"name": "NoAds"}]})");
    PutCloudCopy("carrer.bytes",
                 R"({"stages": [{"name": "A3", "stars": 3, "bestScore": 1, "timesPlayed": 1},
                                {"name": "A4", "stars": 1}], "flag": 9, "name": "别人"})");
    // This copy is further on than the local league, at level 2 against 0, and its single
    // participant makes it easy to tell which side was kept.
    PutCloudCopy("league.bytes", R"({"participants": [{"name": "远方", "isHuman": true}], "machesPlayed": 2,
                                     "leagueLevel": 2, "creationTime": 5})");
    PutCloudCopy("tournamentScores.bytes",
                 R"({"participants": [{"tournamentType": 1, "gold": 1, "silver": 1}]})");
    // The copy lists only the first achievement, while the local progress is at index 5. The merge
    // therefore has to cope with a shorter list and keep the local entries beyond its end.
    PutCloudCopy("achivements.bytes",
                 R"({"achivements": [{"numStepsCompleted": 1, "numStepsReported": 1}]})");

    PlayerSettings::instance();  // the game loads the profile at start; it answers the sync notice
    // The expectations follow directly, so the whole merge must be finished by the time Broadcast
    // returns.
    RVNotificationCenter::instance()->Broadcast("CloudSync.NewData");

    EXPECT_TRUE(PlayerInventory::instance().owned.isOwned("RacketClub"));
    EXPECT_TRUE(PlayerInventory::instance().isOwned(PlayerInventory::Item::NoAds));
    EXPECT_EQ(PlayerInventory::instance().owned.model.ownedItems.size(), 2u);
    // Each number takes the larger side: stars max(1, 3) = 3, best score max(5, 1) = 5, times
    // played max(2, 1) = 2. Plays are not added up, which would give 3.
    EXPECT_EQ(*CareerBackend::instance().passedStage("A3"), (MyCarrerStageDAO{"A3", 3, 5, 2}));
    // Stage "A4" existed only in the copy; definition 4 in group A is Opponent(0, 1), so the
    // merged star shows up on the ladder.
    EXPECT_EQ(Opponent(0, 1).stars(), 1);
    // The name in the cloud copy does not replace the one on this device.
    EXPECT_EQ(CareerBackend::instance().Name(), "你");
    EXPECT_EQ(LeagueController::instance().LeagueLevel(), 2);
    EXPECT_EQ(LeagueController::instance().model.participants.size(), 1u);
    // The level and participants come from the copy, but its creation time of 5 does not: the
    // league carries the pinned clock's time.
    EXPECT_EQ(LeagueController::instance().model.creationTime, kNow);
    // Medals also merge by the larger count: gold max(0, 1) = 1 and silver max(2, 1) = 2, not the
    // sum of 3.
    EXPECT_EQ(*TournamentController::instance().scoreForTournament(1), (MyScoreDAO{1, 1, 2, 0}));
    EXPECT_EQ(AchivementsController::instance().model.achivements[0].numStepsReported, 1);
    EXPECT_EQ(AchivementsController::instance().model.achivements[5].numStepsCompleted, 1);

    // What was merged is what a restarted game reads.
    const MyCarrerDAO career = *CareerBackend::instance().record();
    const MyLeagueDAO league = LeagueController::instance().model;
    Restart();
    EXPECT_EQ(*CareerBackend::instance().record(), career);
    EXPECT_EQ(LeagueController::instance().model, league);
}

TEST_F(ProgressionTest, InstalledStoresRecordPurchasesAndCountPassedStages) {
    ProgressionStores::Install();
    const ShopItem& court = ShopItems::instance().GetCourt(1);
    // The balance equals the price exactly, so the purchase must be allowed with nothing to spare
    // and must be charged once to reach 0.
    Profile().coins = court.price;
    PlayerSettings::instance().BuyItem(court);
    EXPECT_TRUE(PlayerInventory::instance().isOwned(court));
    EXPECT_EQ(Profile().coins, 0);
    Opponent(0, 0).stars(1);
    Opponent(1, 0).stars(2);
    // The count is of opponents with stars, not of the stars themselves: one star and two stars
    // give 2, not 3. Group A need not be finished for its first opponent to count.
    EXPECT_EQ(ProfileHooks::instance().careerStagesPassed(), 2);
}
