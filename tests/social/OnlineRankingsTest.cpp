// The rankings points ledger in the profile, and the leaderboard score.
#include <filesystem>

#include <gtest/gtest.h>

#include "ads/analytics/AnalyticsSink.h"
#include "core/RVNotificationCenter.h"
#include "core/RVUID.h"
#include "core/Ticks.h"
#include "engine/Log.h"
#include "progression/profile/PlayerSettings.h"
#include "social/OnlineRankings.h"
#include "social/RVSocialGaming.h"
#include "social/Social.h"
#include "tests/support/ProfileAccess.h"
#include "tests/support/TestWorld.h"

namespace {

// A fixed present in ticks, with its millisecond form below, so stamps can be compared exactly.
const std::int64_t kNow = ticks::FromCivil(2025, 6, 1, 12, 0, 0);
const std::int64_t kNowMs = OnlineRankings::timestamp(kNow);

class FakeGameService : public RVSocialGaming {
public:
    bool signedIn = false;
    // Belongs to the test, which has to keep it alive as long as the service may be called. Calls
    // are recorded whatever signedIn says, so an empty list proves that the caller held the score
    // back.
    std::vector<std::pair<std::string, std::int64_t>>* submitted;
    int leaderboardsShown = 0;
    explicit FakeGameService(std::vector<std::pair<std::string, std::int64_t>>* log) : submitted(log) {}
    bool isSignedIn() override { return signedIn; }
    void submitScore(const std::string& id, std::int64_t score) override {
        submitted->push_back({id, score});
    }
    void displayLeaderboards(const std::string&) override { ++leaderboardsShown; }
};

class LedgerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Set after the base world is up and released first in TearDown(), so the frozen clock
        // covers the test body and does not reach the next test.
        ticks::OverrideNow(kNow);
    }
    void TearDown() override {
        ticks::OverrideNow(std::nullopt);
        // A fake service writes into a list local to the test body, which has ended by now, so it
        // is dropped before the world is taken down.
        RVSocialGaming::SetInstance(nullptr);
        TestWorld::TearDown();
    }
    OnlineRankings& L() { return *OnlineRankings::instance(); }
    MyPlayerModel& Profile() { return ProfileTestAccess::Edit(); }
};

}  // namespace

// The ledger's properties are the profile's fields; setting them changes what the ledger reads at
// once and what is stored only at the ledger's Save(), in one save of the profile.
TEST_F(LedgerTest, PropertiesAreStoredInTheProfileTogetherAtSave) {
    // One name serves both ways: with an argument it sets the property, without one it reads it.
    L().competitionStart(100);
    L().competitionEnd(200);
    EXPECT_EQ(L().competitionStart(), 100);
    // The ledger already answers 100 while the profile's model still holds 0; the two agree only
    // after Save().
    EXPECT_EQ(PlayerSettings::instance().Model().competitionStart, 0) << "stored before Save()";
    L().Save();
    EXPECT_EQ(PlayerSettings::instance().Model().competitionStart, 100);
    EXPECT_EQ(PlayerSettings::instance().Model().competitionEnd, 200);
    Restart();
    EXPECT_EQ(L().competitionEnd(), 200);
}

TEST_F(LedgerTest, OnePointPerHundredExperienceTowardsBothTotals) {
    EXPECT_EQ(L().ReportGameDone(99), 0);
    // Whole hundreds count per game and the rest is dropped: 99 gives 0 and 935 gives 9. Carrying
    // remainders over would give 10 for the 1034 in total.
    EXPECT_EQ(L().ReportGameDone(935), 9);
    EXPECT_EQ(L().myPoints(), 9);
    EXPECT_EQ(L().countryPoints(), 9);
    EXPECT_FALSE(L().installId().empty());
    // Save() was not called, so the totals read back here were stored by ReportGameDone() itself.
    Restart();
    EXPECT_EQ(Profile().rankingsScore, 9);
    EXPECT_EQ(Profile().countryPoints, 9);
}

TEST_F(LedgerTest, PointsCollectedOutsideTheCompetitionWindowAreReset) {
    struct Case {
        std::int64_t start, end, stamp;
        bool reset;
    };
    // The window includes its start and excludes its end, and a zero leaves that side open. With
    // {0, 200}, a stamp of 199 is kept and 200 is reset; with {100, 0}, 99 is reset and 100 is
    // kept.
    const std::vector<Case> cases = {
        {0, 0, 5, false},                           // no window known: never reset
        {100, 0, 99, true},                         // collected before the start
        {100, 0, 100, false}, {0, 200, 200, true},  // the end itself is outside
        {0, 200, 199, false}, {100, 200, 150, false},
    };
    for (const Case& c : cases) {
        // Filled anew for every case, since a reset in the one before has emptied the points.
        Profile().rankingsScore = 40;
        Profile().countryPoints = 7;
        L().competitionStart(c.start);
        L().competitionEnd(c.end);
        L().myPointsTimestamp(c.stamp);
        L().CheckPoints();
        EXPECT_EQ(L().myPoints(), c.reset ? 0 : 40) << c.start << " " << c.end << " " << c.stamp;
        // A reset also moves the stamp to the present, so the emptied total counts from now on.
        // The country's pool is not bound to the window and keeps its 7.
        EXPECT_EQ(L().myPointsTimestamp(), c.reset ? kNowMs : c.stamp);
        EXPECT_EQ(L().countryPoints(), 7);
    }
}

// The pool moves out to be sent; with no server to take it (the services are off here) it stays
// in the ledger rather than vanish with a request never made.
TEST_F(LedgerTest, RequestingRankingsMovesTheCountryPointsOutAndKeepsThemWithoutAServer) {
    Profile().countryPoints = 12;
    L().RequestRankings(true);
    // The request must not be left open, and the 12 points have to be back in the pool with none
    // still counted as sent; otherwise they would be lost or counted twice.
    EXPECT_FALSE(L().inRequest);
    EXPECT_EQ(L().countryPoints(), 12);
    EXPECT_EQ(L().sentCountryPoints, 0);
    Restart();
    EXPECT_EQ(Profile().countryPoints, 12);
    // Rounds down, not towards zero: one tick before the epoch belongs to millisecond -1, where
    // plain integer division would give 0. Three milliseconds and nine ticks give 3.
    EXPECT_EQ(OnlineRankings::timestamp(ticks::kUnixEpoch - 1), -1);
    EXPECT_EQ(OnlineRankings::timestamp(ticks::kUnixEpoch + 3 * ticks::kPerMillisecond + 9), 3);
}

TEST_F(LedgerTest, TheLeaderboardScoreNeverFallsAndIsSubmittedOnlyWhenSignedIn) {
    std::vector<std::pair<std::string, std::int64_t>> submitted;
    auto owned = std::make_unique<FakeGameService>(&submitted);
    FakeGameService* service = owned.get();
    RVSocialGaming::SetInstance(std::move(owned));

    // While signed out the score is still kept in the profile, but nothing goes to the service.
    Social::instance()->submitScore(500);
    EXPECT_EQ(Profile().score, 500);
    EXPECT_TRUE(submitted.empty());
    service->signedIn = true;
    Social::instance()->submitScore(300);
    EXPECT_EQ(Profile().score, 500);
    ASSERT_EQ(submitted.size(), 1u);
    // The service receives the score as played, 300, although the profile keeps its higher 500.
    EXPECT_EQ(submitted[0].second, 300);
    // 2^40 exceeds the profile's 32-bit field and is held at 2147483647; cutting off the upper
    // bits would have left 0.
    Social::instance()->submitScore(std::int64_t{1} << 40);
    EXPECT_EQ(Profile().score, INT32_MAX);
    Restart();
    EXPECT_EQ(Profile().score, INT32_MAX);
}

TEST_F(LedgerTest, SignInAnswersSubmitTheScoreAndClearAPendingLeaderboard) {
    std::vector<std::pair<std::string, std::int64_t>> submitted;
    auto owned = std::make_unique<FakeGameService>(&submitted);
    FakeGameService* service = owned.get();
    RVSocialGaming::SetInstance(std::move(owned));
    // Keeps the events in order of arrival, so the final comparison also catches a doubled or
    // swapped one.
    struct Recorder : AnalyticsSink {
        std::vector<std::string> events;
        void NewEvent(const std::string& e) override { events.push_back(e); }
    };
    auto sink = std::make_shared<Recorder>();
    AnalyticsSink::Set(sink);

    Social& social = *Social::instance();
    social.showLeaderboardAfterSignIn = true;
    // A failed sign-in gives up the pending leaderboard without showing it, which is why the count
    // of showings below is 1 and not 2.
    RVNotificationCenter::instance()->Broadcast(Social::SignInFailMessage);
    EXPECT_FALSE(social.showLeaderboardAfterSignIn);
    Profile().score = 70;
    social.showLeaderboardAfterSignIn = true;
    RVNotificationCenter::instance()->Broadcast(Social::SignInSucceededMessage);
    // The fake's signedIn is still false here, so this submission follows from the success message
    // and not from asking the service.
    EXPECT_EQ(submitted.size(), 1u);
    EXPECT_EQ(service->leaderboardsShown, 1);
    EXPECT_FALSE(social.showLeaderboardAfterSignIn);
    EXPECT_EQ(sink->events,
              (std::vector<std::string>{"User:Leaderboard:Login:Fail", "User:Leaderboard:Login:Success"}));
    AnalyticsSink::Set(nullptr);
    // The default service is signed out and unavailable.
    RVSocialGaming::SetInstance(nullptr);
    EXPECT_FALSE(RVSocialGaming::instance().isSignedIn());
    EXPECT_FALSE(RVSocialGaming::instance().isAvailable());
}
