/*
 * Turns finished matches and shared results into analytics calls, reading places from the league
 * and the tournament themselves. Nothing is kept here, and without an Analytics object each
 * function does nothing.
 */
#include "progression/ProgressionAnalytics.h"

#include "ads/analytics/Analytics.h"
#include "progression/LeagueController.h"
#include "progression/Tournament.h"

namespace progression_analytics {

namespace {
constexpr int kGameModeCareer = 2;
constexpr int kGameModeLeague = 3;
}  // namespace

// An opponent outside any group is reported with an empty group name.
void ReportCareerMatchStart(const CareerPlayer& opponent) {
    if (Analytics* analytics = Analytics::instance())
        analytics->ReportCareerMatchStart(opponent.group ? opponent.group->name : "", opponent.playerDef);
}

void ReportCareerMatchEnd(const GameComplete& result) {
    // The opponent is a pointer to the player given to CereerGameComplete, so that player must
    // still exist here.
    if (!result.opponent) return;
    if (Analytics* analytics = Analytics::instance())
        analytics->ReportCareerPlayerPassed(result.opponent->group ? result.opponent->group->name : "",
                                            result.opponent->playerDef, result.playerPassed,
                                            result.isGroupPassed);
}

// Completion is passed on, not tested here; an unfinished tournament goes along with place 8.
void ReportTournamentGameEnd(const Tournament& tournament) {
    if (Analytics* analytics = Analytics::instance())
        analytics->ReportTournamentGameEnd(tournament.tournamentType, tournament.isTournamentComplete(),
                                           tournament.humanRanking());
}

void ShareFromWinDialog(int gameMode, bool isGroupWon) {
    Analytics* analytics = Analytics::instance();
    if (!analytics) return;
    if (gameMode == kGameModeLeague) {
        LeagueController& league = LeagueController::instance();
        const MyLeagueMemberDAO* human = league.HumanPlayer();
        // Places count from 0, so the leader sends 0, and so does a league without a human.
        analytics->shareFromWinDialog(analytics_events::ShareMode::League, isGroupWon,
                                      human ? league.RankForMember(*human) : 0);
    } else if (gameMode == kGameModeCareer) {
        analytics->shareFromWinDialog(analytics_events::ShareMode::Career, isGroupWon, 0);
    }
}

}  // namespace progression_analytics
