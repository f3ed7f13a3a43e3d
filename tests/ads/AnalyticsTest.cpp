// The analytics vocabulary as a sink receives it, and the sinks themselves.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "ads/analytics/Analytics.h"
#include "ads/analytics/AnalyticsSink.h"
#include "engine/Log.h"
#include "tests/support/TestWorld.h"

namespace {

// Keeps names in order of arrival, so that comparing the whole list also shows a missing, extra or
// misplaced event.
class RecordingSink : public AnalyticsSink {
public:
    std::vector<std::string> events;
    void NewEvent(const std::string& e) override { events.push_back(e); }
};

class AnalyticsTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The sink is process-wide; the fixture holds a shared_ptr of its own and reads the events
        // through it.
        AnalyticsSink::Set(sink);
    }
    void TearDown() override {
        AnalyticsSink::Set(nullptr);
        TestWorld::TearDown();
    }
    Analytics& A() { return *Analytics::instance(); }
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
};

}  // namespace

// Fourteen calls give fifteen names, because one of them reports twice. The comparison is exact,
// so a new report has to go into both lists at the same position.
TEST_F(AnalyticsTest, EveryReportComposesItsEventName) {
    A().ReportTutorial("Skip");
    A().ReportCareerMatchStart("一级", 7);
    A().ReportCareerPlayerPassed("一级", 7, false, false);
    // The call that sends two events: first the result, "GameEnd:Career:训练:2:Dominate", then
    // "PassedGroup:训练".
    A().ReportCareerPlayerPassed("训练", 2, true, true);
    A().ReportTournamentGameEnd(1, true, 3);
    A().ReportMultiplayerEvent("Matched");
    A().ReportMultiplayerMatchEnd(true);
    A().ReportAdShow(true, "Winter");
    A().ReportPanelAdClick("badge.png");
    A().ReportMessageAdClick("icon.png");
    A().loginToLeaderboard(false);
    A().reportBuyItem("Clothes", "红色战袍");
    // The two shares end differently: League with 2 gives "P2", while Career with true gives
    // "GroupWon" and its 0 does not show.
    A().shareFromWinDialog(analytics_events::ShareMode::League, false, 2);
    A().shareFromWinDialog(analytics_events::ShareMode::Career, true, 0);
    EXPECT_EQ(sink->events, (std::vector<std::string>{
                                "GameStart:Career:Tutorial:Skip",
                                "GameStart:Career:一级:7",
                                "GameEnd:Career:一级:7:NotPassed",
                                "GameEnd:Career:训练:2:Dominate",
                                "PassedGroup:训练",
                                "GameEnd:Tournament:1:3",
                                "Multiplayer:Matched",
                                "GameEnd:OnlineMultiplayer:Rematch",
                                "GameStart:Version:AdsWinter",
                                "GameStart:Ads:badge.png:Click",
                                "GameStart:InterstitialAds:icon.png:Click",
                                "User:Leaderboard:Login:Fail",
                                "Shop:Buy:Clothes:红色战袍",
                                "User:Share:League:P2",
                                "User:Share:Career:GroupWon",
                            }));
}

// The first three reports do send with other arguments, as the test before shows: a tournament end
// with true, an ad show with true, a share from League or Career. The other five are silent as
// called here, and one check at the end covers all eight.
TEST_F(AnalyticsTest, ReportsWithoutAnEventSendNothing) {
    A().ReportTournamentGameEnd(0, false, 8);
    A().ReportAdShow(false, "Winter");
    A().shareFromWinDialog(analytics_events::ShareMode::Other, true, 0);
    A().ReportMultiplayerMatchStart();
    A().ReportSplitScreen();
    A().likedFacebookPage();
    A().rateAppSuccess();
    A().rateAppRateShow();
    EXPECT_TRUE(sink->events.empty());
}

// Setting nullptr brings back a silent default, and reporting still works. The capture gathers
// lines for the whole test, so the silence has to be checked before the same event is sent through
// the logging sink.
TEST_F(AnalyticsTest, TheDefaultSinkIsSilentAndTheLoggingSinkLogs) {
    engine::LogCapture log;
    AnalyticsSink::Set(nullptr);
    A().ReportMultiplayerEvent("OpenLobby");
    EXPECT_FALSE(log.Contains("Multiplayer:OpenLobby"));
    AnalyticsSink::Set(std::make_shared<LoggingAnalyticsSink>());
    A().ReportMultiplayerEvent("OpenLobby");
    EXPECT_TRUE(log.Contains("[analytics] Multiplayer:OpenLobby"));
}
