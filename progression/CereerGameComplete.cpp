// A finished career match: stars, experience, the group bonus and prizes, rankings points.
#include <algorithm>
#include <cstdint>

#include "progression/CareerBackend.h"
#include "progression/CareerGameMode.h"
#include "progression/profile/PlayerSettings.h"
#include "shop/PlayerInventory.h"
#include "shop/catalogue/ShopItems.h"
#include "social/OnlineRankings.h"
#include "social/Social.h"

GameComplete CareerGameMode::CereerGameComplete(bool isHumanWin, int scoreDifference,
                                                const CareerPlayer& player) {
    GameComplete result;
    result.opponent = &player;
    const int earned = StarsForScore(scoreDifference, player);
    const bool wasGroupPassed = player.group && player.group->isPassed();

    CareerBackend& backend = CareerBackend::instance();
    MyCarrerStageDAO& stage = backend.createOrGetStage(player.id());
    const int previous = stage.stars;
    // Counts the matches it took to dominate this opponent, losses included.
    if (previous <= 2) ++stage.timesPlayed;
    const int stars = isHumanWin ? earned : 0;
    // The experience rewards what the opponent was worth before this match, win or lose.
    long long added = static_cast<long long>(player.balls) * 10 + previous * 100 + 20;
    if (stars > 0) {
        stage.stars = std::max(stars, previous);
        if (!wasGroupPassed && player.group) {
            result.isGroupPassed = player.group->isPassed();
            added += static_cast<long long>(player.group->playerDefs.size()) * 150;
        }
    }
    backend.Save();

    result.addedScore = static_cast<int>(std::min<long long>(added, INT32_MAX));
    result.startingScore = PlayerSettings::instance().Model().score;
    Social::SubmitScore(static_cast<std::int64_t>(result.startingScore) + result.addedScore);
    if (result.isGroupPassed) OpenPrizes(player.group->prizes);
    result.addedCountryScore = OnlineRankings::ReportGameDoneIfRunning(result.addedScore);
    result.stars = stars;
    result.playerPassed = stars > 0 && previous == 0;
    // Balls for beating an opponent, once: the climb pays for the next fees and the shop, and
    // replaying a beaten opponent for more stars costs its fee as before.
    if (result.playerPassed) {
        result.addedBalls = player.winBalls;
        PlayerSettings::instance().Earn(player.winBalls);
    }
    return result;
}

void CareerGameMode::OpenPrizes(const std::vector<CareerPrize>& prizes) {
    const ShopItems& shop = ShopItems::instance();
    for (const CareerPrize& prize : prizes) {
        const ShopItem* item = nullptr;
        if (prize.prizeType == PrizeType::ShopItemShoe &&
            prize.shopItemIndex < static_cast<int>(shop.shoes.size()))
            item = &shop.shoes[prize.shopItemIndex];
        if (prize.prizeType == PrizeType::ShopItemRacket &&
            prize.shopItemIndex < static_cast<int>(shop.rackets.size()))
            item = &shop.rackets[prize.shopItemIndex];
        // The league prize has no effect of its own: passing the first group opens the league.
        if (!item) continue;
        PlayerInventory::instance().buyItem(*item);
        PlayerSettings::instance().UseItem(*item);
    }
}
