/*
 * Takes a finished match to the store of its mode, then hands what the store answers to the result
 * dialog. Control returns through the done callback, either from the dialog or directly when there
 * is no dialog or a needed record is missing. The store is updated before the dialog opens, so the
 * result stands however the dialog is answered.
 */
#include "match/MatchResultReport.h"

#include "ads/analytics/Analytics.h"
#include "engine/Log.h"
#include "match/MatchParameters.h"
#include "progression/CareerGameMode.h"
#include "progression/LeagueController.h"
#include "progression/Tournament.h"
#include "progression/UIWinDialog.h"

namespace {
// The ladder's own entry when it still has it, so the stars land on the stored stage.
const CareerPlayer* CareerOpponent(const MatchParameters& p) {
    if (!p.opponent) return nullptr;
    // Looked up by id; without a ladder or a matching entry the match's own record is used. The
    // pointer is borrowed, so callers must not keep or delete it.
    if (CareerGameMode* ladder = CareerGameMode::instance())
        if (const CareerPlayer* own = ladder->playerForId(p.opponent->id())) return own;
    return p.opponent.get();
}
}  // namespace

bool MatchResultReport::Report(const MatchParameters& p, const Result& r, UIWinDialog* dialog,
                               const std::function<void()>& done) {
    // Without its dialog the result still counts; the player simply goes back to the menus.
    auto show = [&](auto&& showDialog) {
        if (dialog) {
            dialog->SetMatchScore(r.scoreText);
            showDialog();
        } else {
            done();
        }
    };
    switch (p.gameMode) {
        case GameMode::GameModeCareer: {
            const CareerPlayer* opponent = CareerOpponent(p);
            CareerGameMode* ladder = CareerGameMode::instance();
            if (!opponent || !ladder) {
                engine::Log::Error("Career match ended without its opponent or ladder; nothing was reported");
                done();
                // True although nothing was stored: it tells the caller that the exit has been
                // handled, since done has already run.
                return true;
            }
            // The margin is signed: 11-7 passes 4, and 7-11 passes -4.
            const GameComplete outcome =
                ladder->CereerGameComplete(r.humanWon, r.humanPoints - r.opponentPoints, *opponent);
            if (Analytics* analytics = Analytics::instance())
                analytics->ReportCareerPlayerPassed(opponent->group ? opponent->group->name : "",
                                                    opponent->playerDef, outcome.playerPassed,
                                                    outcome.isGroupPassed);
            show([&] { dialog->ShowCareerDialog(outcome, done); });
            return true;
        }
        case GameMode::GameModeLeague: {
            LeagueController& league = LeagueController::instance();
            // A score needs a running league to go into, so one is started from the player's flag
            // and name if necessary.
            if (!league.isLeagueInProgress()) league.CreateLeagueWithFlag(p.player1Flag, p.player1Name, 0);
            const LeagueGameResult result =
                league.ReportGameScore(r.humanWon, r.humanPoints, r.opponentPoints);
            show([&] { dialog->ShowLeagueDialog(result, done); });
            return true;
        }
        case GameMode::GameModeTournament: {
            if (!p.tournament) {
                engine::Log::Error("Tournament match ended without its tournament; nothing was reported");
                done();
                return true;
            }
            // The round advances before the human's score goes in, the same order as in WalkOut.
            // Analytics reads completion and ranking after both calls.
            p.tournament->AdvanceToNextRound();
            const Tournament::TournamentResult result = p.tournament->ReportHumanScore(r.humanWon);
            if (Analytics* analytics = Analytics::instance())
                analytics->ReportTournamentGameEnd(p.tournament->tournamentType,
                                                   p.tournament->isTournamentComplete(),
                                                   p.tournament->humanRanking());
            show([&] { dialog->ShowTournamentDialog(result, done); });
            return true;
        }
        default:
            // Here done is not called, so the caller must move on by itself.
            return false;
    }
}

// Only for a match that was not reported: Report advances the round too, so using both would
// advance it twice.
void MatchResultReport::WalkOut(const MatchParameters& p) {
    if (p.gameMode != GameMode::GameModeTournament || !p.tournament) return;
    p.tournament->AdvanceToNextRound();
    p.tournament->ReportHumanScore(false);
}
