/*
 * Keeps one profile record in memory and writes it to storage as part of each change. Init loads
 * the record, or creates one, and repairs values outside their range; after that the public verbs
 * edit the model and finish with Save, while the helpers AddCoins and CountOne only change it.
 * Sums are done in 64 bits and clamped back to 32. Notifications come in through OnMessage, which
 * records one-time events or starts the cloud merge, and ProfileHooks links the profile to other
 * services.
 */
#include "progression/profile/PlayerSettings.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "core/ConfigBase.h"
#include "core/PerRunSingleton.h"
#include "core/RVNotificationCenter.h"
#include "core/Ticks.h"
#include "engine/Log.h"
#include "progression/profile/CloudMergeSteps.h"
#include "progression/profile/ProfileHooks.h"
#include "shop/catalogue/ShopItems.h"
#include "storage/CloudRecords.h"
#include "storage/MyData.h"
#include "storage/RVFileIOCloudSync.h"
#include "storage/RecordMerge.h"

const std::array<std::string, 7> PlayerSettings::rankNames = {
    "Trainee", "Challenger", "Hobby Player", "Proffesional", "Master", "Wizzard", "Champion"};

PlayerSettings& PlayerSettings::instance() {
    // A new run starts from what is stored, as a restarted program would.
    return *PerRunSingleton<PlayerSettings>::Get([] { return std::make_unique<PlayerSettings>(); },
                                                 [](auto& made) { made.Init(); });
}

namespace {
// A stored profile is outside input: an edited or damaged file may hold values the game cannot
// use. Each such field is reset on its own (and said so); the rest of the profile is kept.
bool RepairProfile(MyPlayerModel& p) {
    bool changed = false;
    auto atLeastZero = [&changed](std::int32_t& v, const char* name) {
        if (v >= 0) return;
        engine::Log::Warning(std::string("[profile] ") + name + " was " + std::to_string(v) + "; set to 0");
        v = 0;
        changed = true;
    };
    atLeastZero(p.coins, "coins");
    atLeastZero(p.numBalls, "numBalls");
    atLeastZero(p.score, "score");
    atLeastZero(p.arcadeGamesPlayed, "arcadeGamesPlayed");
    atLeastZero(p.leagueGamesPlayed, "leagueGamesPlayed");
    atLeastZero(p.multiplayerWins, "multiplayerWins");
    atLeastZero(p.multiplayerLoses, "multiplayerLoses");
    const ShopItems& shop = ShopItems::instance();
    auto inCatalogue = [&changed](std::int32_t& v, std::size_t count, const char* name) {
        // An empty catalogue list leaves the index alone, as there is nothing to judge it by.
        // Otherwise 0 to count - 1 is valid: with 10 shoes, 9 stays and 10 or -1 becomes 0.
        if (count == 0 || (v >= 0 && static_cast<std::size_t>(v) < count)) return;
        engine::Log::Warning(std::string("[profile] ") + name + " " + std::to_string(v) +
                             " is not in the catalogue; using the first item");
        v = 0;
        changed = true;
    };
    inCatalogue(p.usedShoe, shop.shoes.size(), "usedShoe");
    inCatalogue(p.usedRacket, shop.rackets.size(), "usedRacket");
    inCatalogue(p.usedCourt, shop.courts.size(), "usedCourt");
    inCatalogue(p.usedLook, shop.looks.size(), "usedLook");
    return changed;
}
}  // namespace

// A profile that loads and needs no repair is not written back; a new or repaired one is saved at
// once, so the next load starts from the corrected values.
void PlayerSettings::Init() {
    if (!MyData::loadModel(PlayerFilename, model)) {
        model = MyPlayerModel{};
        model.creationTime = ticks::UtcNow();
        // A newcomer's purse: the first paid matches need no shop and no video. A stored profile
        // keeps its own wallet.
        if (const ConfigBase* config = ConfigBase::instance()) model.coins = config->startingBalls;
        Save();
    } else if (RepairProfile(model)) {
        Save();
    }
    // Looks the profile up at each call instead of holding this object, so it still works when a
    // later run has made a new one.
    ConfigBase::profileCreationTime() = [] { return PlayerSettings::instance().Model().creationTime; };
    if (auto* center = RVNotificationCenter::instance())
        center->onMessage.Add(this, [this](const std::string& message) { OnMessage(message); });
}

void PlayerSettings::Save() {
    MyData::saveModel(PlayerFilename, model);
}

namespace {
// Stored counts are 32-bit; a sum that would pass the largest value stays there.
std::int32_t Saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

void CountOne(std::int32_t& count) {
    count = Saturated(static_cast<std::int64_t>(count) + 1);
}
}  // namespace

// Clamps the wallet to 0..INT32_MAX and leaves saving to the caller, so a verb can change more
// fields under one save. With 30 balls, -50 ends at 0 and not at -20.
void PlayerSettings::AddCoins(std::int64_t amount) {
    model.coins = static_cast<std::int32_t>(std::clamp<std::int64_t>(model.coins + amount, 0, INT32_MAX));
}

void PlayerSettings::Earn(std::int64_t balls) {
    AddCoins(std::max<std::int64_t>(balls, 0));
    Save();
}

void PlayerSettings::AddExperience(std::int64_t points) {
    model.score = Saturated(static_cast<std::int64_t>(model.score) + std::max<std::int64_t>(points, 0));
    Save();
}

void PlayerSettings::RaiseExperienceTo(std::int64_t total) {
    model.score = Saturated(std::max<std::int64_t>(total, model.score));
    Save();
}

void PlayerSettings::MarkOnlineMatchPlayed() {
    model.multiplayerMatchPlayed = true;
    Save();
}

// Score and count both change before the single save. Starting from 100 experience, a win gives
// 300 and a loss gives 150.
void PlayerSettings::RecordOnlineResult(bool won) {
    model.score = Saturated(static_cast<std::int64_t>(model.score) +
                            (won ? kOnlineWinExperience : kOnlineLossExperience));
    CountOne(won ? model.multiplayerWins : model.multiplayerLoses);
    Save();
}

void PlayerSettings::RecordUnfinishedOnlineMatch(bool won) {
    CountOne(won ? model.multiplayerWins : model.multiplayerLoses);
    Save();
}

void PlayerSettings::CountGameStarted() {
    CountOne(model.arcadeGamesPlayed);
    Save();
}

void PlayerSettings::MarkTutorialShown() {
    model.shownTutorial = true;
    model.spinTutorialShown = true;
    Save();
}

void PlayerSettings::MarkMainMenuTutorialShown() {
    if (model.shownMainMenuTutorial) return;
    model.shownMainMenuTutorial = true;
    Save();
}

// Copies back only these three fields; the rest, such as the wallet, keeps whatever changed during
// the demo.
void PlayerSettings::UndoLessonDemo(const MyPlayerModel& before) {
    model.shownTutorial = before.shownTutorial;
    model.spinTutorialShown = before.spinTutorialShown;
    model.arcadeGamesPlayed = before.arcadeGamesPlayed;
    Save();
}

// The values fill RankingsFields by position and all five members have the same type, so
// reordering the struct would mix them up without a compile error.
PlayerSettings::RankingsFields PlayerSettings::Rankings() const {
    return {model.rankingsScore, model.countryPoints, model.timeStartedCollectingPoints,
            model.competitionStart, model.competitionEnd};
}

void PlayerSettings::StoreRankings(const RankingsFields& fields) {
    model.rankingsScore = fields.rankingsScore;
    model.countryPoints = fields.countryPoints;
    model.timeStartedCollectingPoints = fields.timeStartedCollectingPoints;
    model.competitionStart = fields.competitionStart;
    model.competitionEnd = fields.competitionEnd;
    Save();
}

void PlayerSettings::BuyItem(int price) {
    AddCoins(-static_cast<long long>(price));
    Save();
}

void PlayerSettings::BuyItem(const ShopItem& item) {
    // A price equal to the wallet is accepted. Ownership is recorded before the balls are taken,
    // and the purchase is reported only after the save call.
    if (model.coins < item.price) return;
    ProfileHooks::instance().recordOwnedItem(item);
    AddCoins(-static_cast<long long>(item.price));
    Save();
    ProfileHooks::instance().reportBuyItem(item);
}

void PlayerSettings::UseItem(const ShopItem& item) {
    switch (item.type) {
        case ItemType::Shoe:
            model.usedShoe = item.index;
            break;
        case ItemType::Racket:
            model.usedRacket = item.index;
            break;
        case ItemType::Court:
            model.usedCourt = item.index;
            break;
        case ItemType::Clothes:
            model.usedLook = item.index;
            break;
    }
    Save();
}

// Shoe has no case of its own: the default returns it, and would do the same for a type added
// later.
int PlayerSettings::IndexOfUsedItem(ItemType type) const {
    switch (type) {
        case ItemType::Racket:
            return model.usedRacket;
        case ItemType::Court:
            return model.usedCourt;
        case ItemType::Clothes:
            return model.usedLook;
        default:
            return model.usedShoe;
    }
}

// A fraction from 0 to 1, not a percentage: 3 wins and 1 loss give 0.75. With no matches the
// result is 0, which also avoids dividing by zero.
float PlayerSettings::winPercent() const {
    double played = static_cast<double>(model.multiplayerWins) + model.multiplayerLoses;
    return played == 0 ? 0.0f : static_cast<float>(model.multiplayerWins / played);
}

bool PlayerSettings::CanAskForRateAppOnStart() const {
    ProfileHooks& hooks = ProfileHooks::instance();
    if (!hooks.hasNetworkConnection() || model.playerRatedApp) return false;
    if (hooks.careerStagesPassed() < 2) return false;
    ConfigBase* config = ConfigBase::instance();
    return config && config->canUseRate;
}

void PlayerSettings::OnMessage(const std::string& message) {
    if (message == "Rate.Success") {
        if (model.playerRatedApp) return;
        model.playerRatedApp = true;
        Save();
        ProfileHooks::instance().reportRateAppSuccess();
    } else if (message == "Like.Success") {
        // The flag is tested before paying and saved along with the balls, so a repeated message
        // pays nothing.
        if (model.playerLikedFacebookPage) return;
        AddCoins(CoinsForLike());
        model.playerLikedFacebookPage = true;
        Save();
        ProfileHooks::instance().reportLikedFacebookPage();
    } else if (RVFileIOCloudSync::isCloudSyncNotification(message)) {
        ResolvePotentialConflictsWithCloudData();
    }
}

void PlayerSettings::ResolvePotentialConflictsWithCloudData() {
    ResolveMyPotentialConflictsWithCloudData();
    CloudMergeSteps::RunAll();
}

// Leaves early when there is no conflicting copy or when MergeProfile returns false; in both cases
// nothing is repaired or written.
void PlayerSettings::ResolveMyPotentialConflictsWithCloudData() {
    auto other = CloudRecords::OtherCopyInConflict<MyPlayerModel>(PlayerFilename);
    if (!other) return;
    if (!record_merge::MergeProfile(model, *other)) return;
    // The other copy's equipment replaces ours, so it is checked like a loaded profile.
    RepairProfile(model);
    CloudRecords::SaveResolved(PlayerFilename, model);
}

// Thresholds double with every rank, starting at 300 for leaving rank 0: 300, 600, 1200, ...,
// 153600 for rank 9. Each rank takes about as long as all the ranks before it together.
int PlayerSettings::ScoreNeededForRank(int rank) {
    if (rank < 0) return 0;
    // The cap of 20 keeps the shift inside an int: 300 << 20 is 314572800, while 300 << 23 would
    // pass the largest value.
    return 300 << std::min(rank, 20);
}

int PlayerSettings::Rank() const {
    // The first threshold above the score gives the rank: 299 is rank 0, 300 is rank 1, and 153600
    // passes all ten thresholds and is rank 10.
    for (int r = 0; r <= 9; ++r)
        if (model.score < ScoreNeededForRank(r)) return r;
    return 10;
}

float PlayerSettings::RankProgress() const {
    int rank = Rank();
    // Rank 0 starts at ScoreNeededForRank(-1), which is 0. A score of 450 is rank 1, between 300
    // and 600, so the result is 0.5. Rank 10 still measures on towards 307200.
    int from = ScoreNeededForRank(rank - 1);
    int to = ScoreNeededForRank(rank);
    if (to == from) return 1.0f;
    return std::clamp(static_cast<float>(model.score - from) / static_cast<float>(to - from), 0.0f, 1.0f);
}

std::string PlayerSettings::NameForRank(int rank) {
    // There are seven names for ranks 0 to 10, so ranks 6 and up share the last one.
    return rankNames[std::clamp(rank, 0, 6)];
}
