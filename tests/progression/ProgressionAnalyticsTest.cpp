// What the result code reports to analytics, composed from the stores' records.
#include <gtest/gtest.h>

#include "ads/analytics/AnalyticsSink.h"
#include "progression/LeagueController.h"
#include "progression/ProgressionAnalytics.h"
#include "progression/TournamentController.h"
#include "tests/progression/ProgressionFixture.h"

namespace {
// Keeps the event strings in arrival order, so a single comparison of the list checks the content,
// the order and that nothing extra was sent.
struct Recorder : AnalyticsSink {
    std::vector<std::string> events;
    void NewEvent(const std::string& e) override { events.push_back(e); }
};
}  // namespace

TEST_F(ProgressionTest, ResultsAreReportedUnderTheirEventNames) {
    auto sink = std::make_shared<Recorder>();
    AnalyticsSink::Set(sink);
    progression_analytics::ReportCareerMatchStart(Opponent(0, 1));
    progression_analytics::ReportCareerMatchEnd(Ladder().CereerGameComplete(false, 0, Opponent(0, 1)));
    // Giving the first opponent a star directly leaves only the second one open, so the win on the
    // next line completes group A and yields "PassedGroup:A" after its own "GameEnd" event.
    Opponent(0, 0).stars(1);
    progression_analytics::ReportCareerMatchEnd(Ladder().CereerGameComplete(true, 3, Opponent(0, 1)));

    Tournament& cup =
        *TournamentController::instance().TournamentForType(TournamentController::WorldChampionship);
    cup.CreateTournament();
    cup.AdvanceToNextRound();
    cup.ReportHumanScore(true);
    progression_analytics::ReportTournamentGameEnd(cup);  // not finished: nothing
    cup.AdvanceToNextRound();
    // After the won first match, losing this one and the next ends the tournament at zero-based
    // place 3, which gives "GameEnd:Tournament:1:3" for type 1.
    cup.ReportHumanScore(false);
    cup.AdvanceToNextRound();
    cup.ReportHumanScore(false);
    progression_analytics::ReportTournamentGameEnd(cup);

    LeagueController::instance().CreateLeagueWithFlag(0, "你", 0);
    // These three calls account for just two share events in the expected list, so one of them
    // must stay silent.
    progression_analytics::ShareFromWinDialog(3, false);
    progression_analytics::ShareFromWinDialog(2, true);
    progression_analytics::ShareFromWinDialog(4, true);
    // Detaches the recorder before the comparison; the test's own shared pointer keeps the
    // collected events readable.
    AnalyticsSink::Set(nullptr);

    EXPECT_EQ(sink->events, (std::vector<std::string>{"GameStart:Career:A:4", "GameEnd:Career:A:4:NotPassed",
                                                      "GameEnd:Career:A:4:Dominate", "PassedGroup:A",
                                                      "GameEnd:Tournament:1:3", "User:Share:League:P0",
                                                      "User:Share:Career:GroupWon"}));
}
