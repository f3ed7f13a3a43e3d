// The scripted person's row of the balance report: whole matches in the career's format, played
// by a ScriptedHuman with a given timing noise against the opponents of every career group in
// turn, and short series against each of the strongest definitions in the format of the group that
// holds it. The person plays each with the racket and shoes a person climbing the career has in
// use by then: the prizes of the groups passed before.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui2d/Canvas.h"
#include "match/CameraController.h"
#include "match/GameMatchController.h"
#include "match/MatchScene.h"
#include "match/MatchSimulator.h"
#include "match/MatchUI.h"
#include "physics/Ball.h"
#include "players/HumanPlayer.h"
#include "players/ScriptedHuman.h"
#include "players/data/PlayerDeffinition.h"
#include "progression/CareerGameMode.h"
#include "shop/catalogue/ShopItems.h"

namespace {
// An hour of game time is far more than any match needs; it only guards against a stuck one.
constexpr long long kMaxHumanMatchFrames = 60LL * 60 * 60;

std::string Num(double v, int decimals) {
    char b[48];
    std::snprintf(b, sizeof b, "%.*f", decimals, v);
    return b;
}

struct Series {
    std::string name;
    int definition = 0;
    int matches = 0;
    int wins = 0;
    long long strokes = 0;
    int points = 0;
    double gameSeconds = 0.0;
    HumanEquipment equipment;
};

// The first equipment step a climber's own balls buy. The career pays for it by the time half its
// opponents are beaten: the cheapest shoe or racket the prizes have not given by then, taken into
// use at once as the shop does.
struct Purchase {
    std::size_t afterGroup = 0;  // bought once this group is passed
    bool found = false;
    bool isRacket = false;
    int index = 0;
    std::string name;
    int price = 0;
};

Purchase FirstPurchase(const CareerGameMode* ladder) {
    Purchase p;
    if (!ladder || ladder->groups.empty()) return p;
    std::size_t opponents = 0, beaten = 0;
    for (const CareerGroup& g : ladder->groups) opponents += g.playerDefs.size();
    std::vector<int> ownedShoes{0}, ownedRackets{0};
    for (std::size_t g = 0; g < ladder->groups.size(); ++g) {
        for (const CareerPrize& prize : ladder->groups[g].prizes) {
            if (prize.prizeType == PrizeType::ShopItemShoe) ownedShoes.push_back(prize.shopItemIndex);
            if (prize.prizeType == PrizeType::ShopItemRacket) ownedRackets.push_back(prize.shopItemIndex);
        }
        beaten += ladder->groups[g].playerDefs.size();
        if (2 * beaten < opponents) continue;
        p.afterGroup = g;
        break;
    }
    const ShopItems& shop = ShopItems::instance();
    auto consider = [&p](const ShopItem& item, bool isRacket, const std::vector<int>& owned) {
        if (std::find(owned.begin(), owned.end(), item.index) != owned.end()) return;
        if (p.found && item.price >= p.price) return;
        p = {p.afterGroup, true, isRacket, item.index, item.name, item.price};
    };
    for (const ShopItem& shoe : shop.shoes) consider(shoe, false, ownedShoes);
    for (const ShopItem& racket : shop.rackets) consider(racket, true, ownedRackets);
    return p;
}

// What the career has put into use once the groups before `groupIndex` are passed: every prize
// racket or pair of shoes is taken into use as it is won, so the last of each kind counts; with
// `bought`, the first purchase too, once it is made.
HumanEquipment EquipmentBefore(const CareerGameMode* ladder, std::size_t groupIndex,
                               const Purchase* bought = nullptr) {
    HumanEquipment e;
    if (!ladder) return e;
    for (std::size_t g = 0; g < groupIndex && g < ladder->groups.size(); ++g) {
        for (const CareerPrize& prize : ladder->groups[g].prizes) {
            if (prize.prizeType == PrizeType::ShopItemRacket) e.racket = prize.shopItemIndex;
            if (prize.prizeType == PrizeType::ShopItemShoe) e.shoe = prize.shopItemIndex;
        }
        if (bought && bought->found && g == bought->afterGroup)
            (bought->isRacket ? e.racket : e.shoe) = bought->index;
    }
    return e;
}

// Where the career first meets a definition: its group and its entry there (null, and the index
// past the last group, for one the career does not hold).
struct Placement {
    std::size_t group = 0;
    const CareerPlayer* player = nullptr;
};
Placement PlacementOf(const CareerGameMode* ladder, int definition) {
    if (!ladder) return {};
    for (std::size_t g = 0; g < ladder->groups.size(); ++g)
        for (const CareerPlayer& p : ladder->groups[g].playerDefs)
            if (p.playerDef == definition) return {g, &p};
    return {ladder->groups.size(), nullptr};
}

void Add(Series& s, const HumanOutcome& r) {
    ++s.matches;
    s.wins += r.winner == 0 ? 1 : 0;
    s.strokes += r.strokes;
    s.points += r.points;
    s.gameSeconds += r.gameSeconds;
}

std::string EquipmentText(const HumanEquipment& e) {
    return "racket " + std::to_string(e.racket) + ", shoes " + std::to_string(e.shoe);
}
}  // namespace

HumanOutcome PlayHumanMatch(int definition, int numPointsInGame, int numGamesInSet, HumanTiming timing,
                            std::uint64_t seed, HumanEquipment equipment) {
    engine::World::Reset();
    engine::Random::Seed(seed);
    engine::Input::SetScreenSize(1280, 720);
    const std::shared_ptr<MatchParameters> stored = MatchController::StoredParameters();
    auto p = std::make_shared<MatchParameters>();
    p->SetPlayerDefIndex(definition);
    p->gameMode = GameMode::GameModeArcade;  // an exhibition: the career and profile stay as they are
    p->numPointsInGame = numPointsInGame;
    p->numGamesInSet = numGamesInSet;
    MatchController::SetInitParameters(p);

    match_scene::Court court = match_scene::BuildCourt();
    // With the match display, as a person plays: the announcements between points then last as
    // long as their animation does on screen, and the serve's timing bar is shown.
    auto* canvas = engine::GameObject::Create("UI")->AddComponent<engine::ui2d::Canvas>();
    MatchUI* ui = MatchUI::Build(canvas);
    engine::GameObject* o = engine::GameObject::Create("GameMatch");
    o->SetActive(false);
    auto* match = o->AddComponent<GameMatchController>();
    match_scene::UseCourt(*match, court);
    match->ui = ui;
    // Nobody watches the ball fly off after a point, or turn as it flies.
    match->parkBallBetweenPoints = true;
    HumanOutcome r;
    match->onPointCredited = [&r](PlayerBase*, FaultReason, int strokes) {
        ++r.points;
        r.strokes += strokes;
    };
    o->SetActive(true);
    if (match->ball) match->ball->facesFlight = false;
    auto* human = dynamic_cast<HumanPlayer*>(match->PlayerForIndex(0));
    if (human && court.camera) {
        // In place of what the stored profile has in use, so the report is the same on every machine.
        human->SetRacket(equipment.racket, false);
        human->SetShoe(equipment.shoe, false);
        ScriptedHuman::Settings settings;
        settings.timingNoise = timing.sigma;
        settings.timingBias = timing.bias;
        ScriptedHuman person(human, court.camera->GetComponent<engine::Camera>(), settings);
        const double start = engine::World::Current().clocks().time;
        for (long long f = 0; f < kMaxHumanMatchFrames && !match->isGameDone; ++f)
            ScriptedHuman::RunFrame({&person});
        r.gameSeconds = engine::World::Current().clocks().time - start;
        if (match->isGameDone) r.winner = match->score.WinnerTag();
    }
    engine::Input::SetFrame({});
    engine::World::Reset();
    MatchController::SetInitParameters(stored);
    return r;
}

void PrintHumanRow(const BalanceOptions& options, std::ostream& out) {
    const CareerGameMode* ladder = CareerGameMode::instance();
    const int count = static_cast<int>(PlayerDeffinition::instance().players.size());
    std::vector<Series> series, onStarter, withPurchase;
    const Purchase purchase = FirstPurchase(ladder);
    // One opponent of a series: a definition and the match format it is played in.
    struct Opponent {
        int definition, points, games;
    };
    auto play = [&options](Series& s, const std::vector<Opponent>& opponents, int matches,
                           std::uint64_t seed) {
        for (int m = 0; m < matches; ++m) {
            const Opponent& o = opponents[static_cast<std::size_t>(m) % opponents.size()];
            Add(s, PlayHumanMatch(o.definition, o.points, o.games, {options.humanSigma, options.humanBias},
                                  seed + m, s.equipment));
        }
    };
    auto addSeries = [&](Series s, const std::vector<Opponent>& opponents, int matches, std::uint64_t seed,
                         bool compare, HumanEquipment bought) {
        play(s, opponents, matches, seed);
        if (s.matches == 0) return;
        series.push_back(s);
        if (!compare) return;
        // The same matches with the first purchase show what a climber who shops meets.
        if (bought.racket != s.equipment.racket || bought.shoe != s.equipment.shoe) {
            Series shopped;
            shopped.name = s.name;
            shopped.definition = s.definition;
            shopped.equipment = bought;
            play(shopped, opponents, matches, seed);
            withPurchase.push_back(shopped);
        }
        if (s.equipment.racket == 0 && s.equipment.shoe == 0) return;
        // The same matches on the starter racket and shoes show what the prizes are worth.
        Series starter;
        starter.name = s.name;
        starter.definition = s.definition;
        play(starter, opponents, matches, seed);
        onStarter.push_back(starter);
    };
    // A person climbing the career meets every opponent of a group, so the matches go round them.
    if (ladder)
        for (std::size_t gi = 0; gi < ladder->groups.size(); ++gi) {
            const CareerGroup& g = ladder->groups[gi];
            if (g.playerDefs.empty()) continue;
            std::vector<Opponent> opponents;
            for (const CareerPlayer& p : g.playerDefs)
                opponents.push_back({p.playerDef, p.pointsIngame, p.gamesInSet});
            Series s;
            s.name = g.name + " (";
            for (std::size_t i = 0; i < opponents.size(); ++i)
                s.name += (i ? "," : "") + std::to_string(opponents[i].definition);
            s.name += ")";
            s.definition = opponents.front().definition;
            s.equipment = EquipmentBefore(ladder, gi);
            const bool longFormat = opponents.front().games > 1;
            addSeries(s, opponents, longFormat ? options.humanMatchesLongFormat : options.humanMatches,
                      options.seed * 7919ull + series.size() * 10007ull, true,
                      EquipmentBefore(ladder, gi, &purchase));
        }
    // The strongest definitions one by one, in the format and with the equipment of the group a
    // person meets them in (one game to 11 for one the career does not hold).
    for (int d = std::max(0, count - 5); d < count; ++d) {
        Series s;
        s.name = "definition " + std::to_string(d);
        s.definition = d;
        const Placement at = PlacementOf(ladder, d);
        s.equipment = EquipmentBefore(ladder, at.group);
        const Opponent opponent =
            at.player ? Opponent{d, at.player->pointsIngame, at.player->gamesInSet} : Opponent{d, 11, 1};
        // No starter comparison here: the group's own comparison row already shows what the prizes
        // are worth against these opponents, and these long matches are most of the report's time.
        addSeries(s, {opponent}, options.humanMatchesAgainstStrongest,
                  options.seed * 7919ull + 500000ull + d * 10007ull, false, s.equipment);
    }
    enum class Comparison { None, Starter, Purchase };
    auto line = [&options](const Series& s, Comparison comparison) {
        const double rate = s.matches ? 100.0 * s.wins / s.matches : 0.0;
        const double rally = s.points ? double(s.strokes) / s.points : 0.0;
        const double minutes = s.matches ? s.gameSeconds / 60.0 / s.matches : 0.0;
        if (options.json)
            return "{\"person\":{\"sigma\":" + Num(options.humanSigma, 3) +
                   ",\"bias\":" + Num(options.humanBias, 3) + ",\"against\":\"" + s.name +
                   "\",\"definition\":" + std::to_string(s.definition) +
                   ",\"racket\":" + std::to_string(s.equipment.racket) +
                   ",\"shoes\":" + std::to_string(s.equipment.shoe) +
                   ",\"matches\":" + std::to_string(s.matches) + ",\"winRate\":" + Num(rate, 1) +
                   ",\"averageRally\":" + Num(rally, 2) + ",\"minutesPerMatch\":" + Num(minutes, 2) +
                   (comparison == Comparison::Starter    ? ",\"starterForComparison\":true"
                    : comparison == Comparison::Purchase ? ",\"firstPurchase\":true"
                                                         : "") +
                   "}}\n";
        return "  " + s.name + ", " + EquipmentText(s.equipment) + ": wins " + Num(rate, 0) + " % of " +
               std::to_string(s.matches) + ", rally " + Num(rally, 2) + " strokes, " + Num(minutes, 2) +
               " min of game time per match\n";
    };
    if (!options.json)
        out << "the scripted person (timing sigma " << Num(options.humanSigma, 3) << " s"
            << (options.humanBias == 0.0f
                    ? std::string()
                    : ", " + Num(std::abs(options.humanBias), 3) +
                          (options.humanBias > 0.0f ? " s late" : " s early") + " on average")
            << ", with the racket and shoes the career has given by then) against:\n";
    for (const Series& s : series) out << line(s, Comparison::None);
    if (!onStarter.empty() && !options.json)
        out << "for comparison, the same matches on the starter racket and shoes:\n";
    for (const Series& s : onStarter) out << line(s, Comparison::Starter);
    if (!withPurchase.empty() && !options.json)
        out << "and with the first equipment step the career's balls buy once half its opponents are "
               "beaten ("
            << purchase.name << ", " << purchase.price << " balls):\n";
    for (const Series& s : withPurchase) out << line(s, Comparison::Purchase);
}
