// The four kinds of achievement and what each checks.
#include "engine/Log.h"
#include "progression/AchivementBase.h"
#include "progression/AchivementsController.h"
#include "progression/CareerGameMode.h"
#include "progression/LeagueController.h"
#include "progression/TournamentController.h"
#include "progression/profile/PlayerSettings.h"

// The record is looked up by position on each call instead of being held by reference, because the
// vector in the model can grow or be replaced. Bind must have run first, with a position inside
// model.achivements.
MyAchivementDAO& AchivementBase::model() const {
    return achivementController->model.achivements[position_];
}

void AchivementBase::Bind(AchivementsController* controller, std::size_t position) {
    achivementController = controller;
    position_ = position;
}

// With no ladder loaded, or a groupId outside its groups, the group is null and the achievement
// simply stays unfinished.
void GroupAchivement::CheckFinished() {
    CareerGameMode* career = CareerGameMode::instance();
    const CareerGroup* group = career ? career->group(groupId) : nullptr;
    if (group && group->isDominated()) Complete();
}

void LeaguePlayAchivement::CheckFinished() {
    LeagueController& league = LeagueController::instance();
    if (league.isLeagueInProgress()) {
        // For leagueNum 1, level 1 completes it in a running season, and level 0 completes it once
        // the season is over and shouldAdvance() holds, since 0 + 1 >= 1.
        const bool over = league.isLeagueOver();
        // Promotion counts as soon as the season is over, before the next season starts.
        if ((!over && league.LeagueLevel() >= leagueNum) ||
            (over && league.LeagueLevel() + 1 >= leagueNum && league.shouldAdvance()))
            Complete();
    }
    engine::Log::Info("League achivement check finished ");
}

void MultiplayerAchivement::CheckFinished() {
    if (PlayerSettings::instance().Model().multiplayerWins >= multiplayerWins) Complete();
}

void TournamentAchivement::CheckFinished() {
    MyScoreDAO* medals = TournamentController::instance().scoreForTournament(tournament);
    if (medals && medals->gold >= wins) Complete();
}
