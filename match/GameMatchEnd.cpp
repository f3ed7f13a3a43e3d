// The end of a single-device match: the result goes to the mode's progression store and its
// dialog (MatchResultReport), split screen asks for a rematch, and every way out returns to the
// menus.
#include "engine/Scenes.h"
#include "match/GameMatchController.h"
#include "match/MatchExits.h"
#include "match/MatchResultReport.h"
#include "match/MatchUI.h"
#include "ui/widgets/UIDialog.h"

void GameMatchController::OnGameDone() {
    if (isGameDone_) return;
    isGameDone_ = true;
    if (onMatchDone) onMatchDone();
    ReportResult();
}

void GameMatchController::ReportResult() {
    const MatchParameters& p = InitParameters();
    if (p.gameMode == GameMode::SplitScreen) {
        const auto& t = score_.totalScores;
        const engine::Text& first = t[0] > t[1] ? kYouWon : kYouLost;
        const engine::Text& second = t[1] > t[0] ? kYouWon : kYouLost;
        auto next = [token = aliveToken(), this] {
            if (!token.expired()) OnSplitScreenComplete();
        };
        if (setup.ui)
            setup.ui->showTextsForPlayers(first, second, next);
        else
            next();
        return;
    }
    MatchResultReport::Result result;
    result.humanWon = score_.WinnerTag() == 0;
    result.humanPoints = score_.totalScores[0];
    result.opponentPoints = score_.totalScores[1];
    result.scoreText = MatchScoreText();
    // An exhibition match has no store to report to; whoever started it decides what follows.
    MatchResultReport::Report(p, result, winDialog, [token = aliveToken(), this] {
        if (!token.expired()) OnGameDoneComplete();
    });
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
    const auto& t = score_.totalScores;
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
    if (!isGameDone_) MatchResultReport::WalkOut(p);
    MatchExits::instance().reopenTournament(tournament ? p.tournament : nullptr);
    MatchExits::ToMenus();
}
