// The end of a single-device match: the result goes to the mode's progression store and its
// dialog, split screen asks for a rematch, and every way out returns to the menus.
#include "ads/analytics/Analytics.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "match/GameMatchController.h"
#include "match/MatchExits.h"
#include "match/MatchUI.h"
#include "progression/CareerGameMode.h"
#include "progression/LeagueController.h"
#include "progression/Tournament.h"
#include "progression/UIWinDialog.h"
#include "ui/widgets/UIDialog.h"

namespace {
// The ladder's own entry when it still has it, so the stars land on the stored stage.
const CareerPlayer* CareerOpponent(const MatchParameters& p) {
    if (!p.opponent) return nullptr;
    if (CareerGameMode* ladder = CareerGameMode::instance())
        if (const CareerPlayer* own = ladder->playerForId(p.opponent->id())) return own;
    return p.opponent.get();
}
}  // namespace

void GameMatchController::OnGameDone() {
    if (isGameDone) return;
    isGameDone = true;
    if (onMatchDone) onMatchDone();
    ReportResult();
}

void GameMatchController::ReportResult() {
    const MatchParameters& p = InitParameters();
    const bool humanWon = score.WinnerTag() == 0;
    auto done = [token = aliveToken(), this] {
        if (!token.expired()) OnGameDoneComplete();
    };
    // Without its dialog the result still counts; the player simply goes back to the menus.
    auto show = [&](auto&& showDialog) {
        if (winDialog) {
            winDialog->SetMatchScore(MatchScoreText());
            showDialog();
        } else {
            OnGameDoneComplete();
        }
    };
    switch (p.gameMode) {
        case GameMode::GameModeCareer: {
            const CareerPlayer* opponent = CareerOpponent(p);
            CareerGameMode* ladder = CareerGameMode::instance();
            if (!opponent || !ladder) {
                engine::Log::Error("Career match ended without its opponent or ladder; nothing was reported");
                OnGameDoneComplete();
                return;
            }
            const GameComplete outcome =
                ladder->CereerGameComplete(humanWon, score.totalScores[0] - score.totalScores[1], *opponent);
            if (Analytics* analytics = Analytics::instance())
                analytics->ReportCareerPlayerPassed(opponent->group ? opponent->group->name : "",
                                                    opponent->playerDef, outcome.playerPassed,
                                                    outcome.isGroupPassed);
            show([&] { winDialog->ShowCareerDialog(outcome, done); });
            return;
        }
        case GameMode::GameModeLeague: {
            LeagueController& league = LeagueController::instance();
            if (!league.isLeagueInProgress()) league.CreateLeagueWithFlag(p.player1Flag, p.player1Name, 0);
            const LeagueGameResult result =
                league.ReportGameScore(humanWon, score.totalScores[0], score.totalScores[1]);
            show([&] { winDialog->ShowLeagueDialog(result, done); });
            return;
        }
        case GameMode::GameModeTournament: {
            if (!p.tournament) {
                engine::Log::Error("Tournament match ended without its tournament; nothing was reported");
                OnGameDoneComplete();
                return;
            }
            p.tournament->AdvanceToNextRound();
            const Tournament::TournamentResult result = p.tournament->ReportHumanScore(humanWon);
            if (Analytics* analytics = Analytics::instance())
                analytics->ReportTournamentGameEnd(p.tournament->tournamentType,
                                                   p.tournament->isTournamentComplete(),
                                                   p.tournament->humanRanking());
            show([&] { winDialog->ShowTournamentDialog(result, done); });
            return;
        }
        case GameMode::SplitScreen: {
            const auto& t = score.totalScores;
            const engine::Text& first = t[0] > t[1] ? kYouWon : kYouLost;
            const engine::Text& second = t[1] > t[0] ? kYouWon : kYouLost;
            auto next = [token = aliveToken(), this] {
                if (!token.expired()) OnSplitScreenComplete();
            };
            if (ui)
                ui->showTextsForPlayers(first, second, next);
            else
                next();
            return;
        }
        default:
            // An exhibition match has no store to report to; whoever started it decides what follows.
            return;
    }
}

void GameMatchController::OnGameDoneComplete() {
    LoadNextScene();
}

void GameMatchController::OnSplitScreenComplete() {
    UIDialog* d = dialog ? dialog : UIDialog::instance();
    if (!d) {
        MatchExits::ToMenus();
        return;
    }
    const auto& t = score.totalScores;
    d->ShowYesNo(kSplitTitle, engine::tr("得分 {1}:{2}").arg(t[0]).arg(t[1]), kPlayAgain, kHome,
                 [token = aliveToken(), this](bool again) {
                     if (token.expired() || leaving_) return;
                     leaving_ = true;
                     if (again)
                         ReloadScene();
                     else
                         MatchExits::ToMenus();
                 });
}

void GameMatchController::ReloadScene() {
    // The parameters stay in their slot, so the same scene starts the same kind of match afresh.
    const std::string scene = engine::Scenes::activeSceneName();
    MatchExits::instance().throughCurtain([scene] { engine::Scenes::LoadScene(scene); });
}

void GameMatchController::LoadNextScene() {
    if (leaving_) return;  // a quit and a dialog's answer must not leave twice
    leaving_ = true;
    const MatchParameters& p = InitParameters();
    const bool tournament = p.gameMode == GameMode::GameModeTournament && p.tournament;
    if (tournament && !isGameDone) {
        // Walking out of a tournament match loses it.
        p.tournament->AdvanceToNextRound();
        p.tournament->ReportHumanScore(false);
    }
    MatchExits::instance().reopenTournament(tournament ? p.tournament : nullptr);
    MatchExits::ToMenus();
}
