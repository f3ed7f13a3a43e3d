/*
 * Connects the profile and the account to the inventory, career, league, tournament and
 * achievement stores through callbacks. Install only files the callbacks; the stores are looked up
 * when one of them runs.
 */
#include "progression/ProgressionStores.h"

#include "ads/analytics/Analytics.h"
#include "progression/AchivementsController.h"
#include "progression/CareerBackend.h"
#include "progression/LeagueController.h"
#include "progression/TournamentController.h"
#include "progression/profile/CloudMergeSteps.h"
#include "progression/profile/ProfileHooks.h"
#include "shop/PlayerInventory.h"
#include "social/account/Account.h"

void ProgressionStores::Install() {
    ProfileHooks& hooks = ProfileHooks::instance();
    hooks.recordOwnedItem = [](const ShopItem& item) { PlayerInventory::instance().buyItem(item); };
    // The purchase goes unreported when there is no Analytics object.
    hooks.reportBuyItem = [](const ShopItem& item) {
        if (Analytics* analytics = Analytics::instance())
            analytics->reportBuyItem(ItemTypeName(item.type), item.name);
    };
    hooks.careerStagesPassed = [] { return CareerBackend::instance().StagesPassed(); };
    // The rankings and the leaderboard on the game's server show the career's name and country.
    Account::IdentitySource() = [] {
        // Read again on each call, so a changed name or flag shows the next time the identity is
        // asked for.
        CareerBackend& career = CareerBackend::instance();
        return Account::Identity{career.Name(), career.Flag()};
    };

    CloudMergeSteps::Set(CloudMergeStep::OwnedItems,
                         [] { PlayerInventory::instance().ResolvePotentialConflictsWithCloudData(); });
    CloudMergeSteps::Set(CloudMergeStep::Career,
                         [] { CareerBackend::instance().ResolvePotentialConflictsWithCloudData(); });
    // If the league has not been used yet in this run, instance() first creates and loads it, so
    // the merge has the stored record to work on.
    CloudMergeSteps::Set(CloudMergeStep::League,
                         [] { LeagueController::instance().ResolvePotentialConflictsWithCloudData(); });
    CloudMergeSteps::Set(CloudMergeStep::TournamentScores,
                         [] { TournamentController::instance().ResolvePotentialConflictsWithCloudData(); });
    CloudMergeSteps::Set(CloudMergeStep::Achivements,
                         [] { AchivementsController::instance().ResolvePotentialConflictsWithCloudData(); });
}
