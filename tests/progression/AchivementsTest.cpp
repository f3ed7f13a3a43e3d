// Achievements: conditions, payment once, unlocking on the game service once signed in, and the
// stored list growing with the table.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "progression/AchivementsController.h"
#include "progression/LeagueController.h"
#include "progression/TournamentController.h"
#include "storage/MyData.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

// The ids go to a list owned by the test, because the service object itself is handed over to
// RVSocialGaming.
class FakeGameService : public RVSocialGaming {
public:
    bool signedIn = false;
    std::vector<std::string>* unlocked;
    explicit FakeGameService(std::vector<std::string>* log) : unlocked(log) {}
    bool isSignedIn() override { return signedIn; }
    void unlockAchievement(const std::string& id) override { unlocked->push_back(id); }
};

// Asks for the instance on each call, so no reference is held across Restart().
AchivementsController& Achivements() {
    return AchivementsController::instance();
}

// The main menu's cycle: check, pay, unlock.
std::vector<std::string> Visit() {
    // The order matters: finished achievements must be marked before they can be reported and
    // paid, and the sync comes last. The result holds only the ids paid during this visit.
    Achivements().CheckFinished();
    std::vector<std::string> paid;
    for (AchivementBase* a : Achivements().ReportAchivements()) paid.push_back(a->iosId);
    Achivements().SyncAchivementsWithServer();
    return paid;
}

}  // namespace

TEST_F(ProgressionTest, DominatingTheFirstGroupPaysOnceAndUnlocksAfterSignIn) {
    std::vector<std::string> unlocked;
    auto service = std::make_unique<FakeGameService>(&unlocked);
    // Taken before the move, which leaves `service` null; the test needs it later to sign in.
    FakeGameService* fake = service.get();
    RVSocialGaming::SetInstance(std::move(service));

    // The first group has two opponents, so three stars against one of them must not pay yet.
    Opponent(0, 0).stars(3);
    EXPECT_TRUE(Visit().empty());
    Opponent(0, 1).stars(3);
    EXPECT_EQ(Visit(), (std::vector<std::string>{"arena_training_certificate"}));
    EXPECT_EQ(Profile().coins, 10);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Visit().empty());
    EXPECT_TRUE(unlocked.empty());

    // The payment is remembered across the restart, so the visit pays nothing and the coins stay
    // at 10. The unlock was still waiting for a sign-in and goes out now, once only.
    Restart();
    fake->signedIn = true;
    engine::LogCapture log;
    EXPECT_TRUE(Visit().empty());
    EXPECT_EQ(Profile().coins, 10);
    EXPECT_EQ(unlocked, (std::vector<std::string>{"arena_training_certificate"}));
    EXPECT_TRUE(log.Contains("Unlock achivement arena_training_certificate"));
    Visit();
    EXPECT_EQ(unlocked.size(), 1u);
}

TEST_F(ProgressionTest, TheBLeagueCompletesWhenTheFirstSeasonEndsInTheTopThree) {
    LeagueController& league = LeagueController::instance();
    league.CreateLeagueWithFlag(0, "你", 0);
    // Six wins in a row must award nothing, so being ahead during the season is not enough; the
    // seventh match ends it.
    for (int round = 0; round < 6; ++round) {
        league.AdvanceToNextRound();
        league.ReportGameScore(true, 11, 0);
        EXPECT_TRUE(Visit().empty()) << round;
    }
    league.AdvanceToNextRound();
    league.ReportGameScore(true, 11, 0);
    ASSERT_TRUE(league.shouldAdvance());
    engine::LogCapture log;
    EXPECT_EQ(Visit(), (std::vector<std::string>{"arena_bleague"}));
    EXPECT_EQ(Achivements().achivements[4]->description.str(), "进入前 3 名，晋级 B 联赛");
}

TEST_F(ProgressionTest, MultiplayerAndTournamentAchievementsFollowTheirCounts) {
    Profile().multiplayerWins = 10;
    TournamentController::instance().scoreForTournament(TournamentController::WorldChampionship)->gold = 1;
    // Both conditions are met before a single visit, which pays 15 and 20 together.
    EXPECT_EQ(Visit(), (std::vector<std::string>{"arena_multiplayer_trainee", "arena_world_win"}));
    EXPECT_EQ(Profile().coins, 15 + 20);
}

TEST_F(ProgressionTest, AShortStoredListIsExtendedAndKeepsItsProgress) {
    MyAchivementsDAO stored;
    stored.achivements.resize(3);
    // Entry 0 is finished and already paid, entry 2 finished but unpaid, and entry 1 keeps its
    // defaults.
    stored.achivements[0] = MyAchivementDAO{1, 1, "", 0};
    stored.achivements[2] = MyAchivementDAO{1, 0, "", 0};
    // Saved before the first use of the controller, so that its load meets the short list.
    MyData::saveModel(AchivementsController::Filename, stored);

    ASSERT_EQ(Achivements().model.achivements.size(), 10u);
    EXPECT_EQ(Achivements().model.achivements[0], (MyAchivementDAO{1, 1, "", 0}));
    // The extended list is already in storage before any visit has run.
    EXPECT_EQ(MyData::loadModel<MyAchivementsDAO>(AchivementsController::Filename)->achivements.size(), 10u);
    // Finished on another device and not paid yet: paid here, once.
    EXPECT_EQ(Visit(), (std::vector<std::string>{"arena_level2_domination"}));
    // Only entry 2 pays its 15; anything more would mean entry 0 had been paid again.
    EXPECT_EQ(Profile().coins, 15);
}
