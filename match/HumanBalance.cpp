// The scripted person's row of the balance report: whole matches in the career's format, played
// by a ScriptedHuman with a given timing noise against the first opponent of every career group,
// and short series against the strongest definitions.
#include <algorithm>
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
#include "match/CameraController.h"
#include "match/GameMatchController.h"
#include "match/MatchScene.h"
#include "match/MatchSimulator.h"
#include "players/HumanPlayer.h"
#include "players/ScriptedHuman.h"
#include "players/data/PlayerDeffinition.h"
#include "progression/CareerGameMode.h"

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
};
}  // namespace

HumanOutcome PlayHumanMatch(int definition, int numPointsInGame, int numGamesInSet, float timingSigma,
                            std::uint64_t seed) {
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
    engine::GameObject* o = engine::GameObject::Create("GameMatch");
    o->SetActive(false);
    auto* match = o->AddComponent<GameMatchController>();
    match_scene::UseCourt(*match, court);
    HumanOutcome r;
    match->onPointCredited = [&r](PlayerBase*, FaultReason, int strokes) {
        ++r.points;
        r.strokes += strokes;
    };
    o->SetActive(true);
    auto* human = dynamic_cast<HumanPlayer*>(match->PlayerForIndex(0));
    if (human && court.camera) {
        ScriptedHuman::Settings settings;
        settings.timingNoise = timingSigma;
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
    std::vector<Series> series;
    if (ladder)
        for (const CareerGroup& g : ladder->groups) {
            if (g.playerDefs.empty()) continue;
            const CareerPlayer& first = g.playerDefs.front();
            Series s;
            s.name = g.name + " (" + std::to_string(first.playerDef) + ")";
            s.definition = first.playerDef;
            for (int m = 0; m < options.humanMatches; ++m) {
                const HumanOutcome r = PlayHumanMatch(first.playerDef, first.pointsIngame, first.gamesInSet,
                                                      options.humanSigma, options.seed * 7919ull + series.size() * 101ull + m);
                ++s.matches;
                s.wins += r.winner == 0 ? 1 : 0;
                s.strokes += r.strokes;
                s.points += r.points;
                s.gameSeconds += r.gameSeconds;
            }
            if (s.matches > 0) series.push_back(s);
        }
    for (int d = std::max(0, count - 5); d < count; ++d) {
        Series s;
        s.name = "definition " + std::to_string(d);
        s.definition = d;
        for (int m = 0; m < options.humanMatchesAgainstStrongest; ++m) {
            const HumanOutcome r =
                PlayHumanMatch(d, 11, 1, options.humanSigma, options.seed * 7919ull + 50000ull + d * 101ull + m);
            ++s.matches;
            s.wins += r.winner == 0 ? 1 : 0;
            s.strokes += r.strokes;
            s.points += r.points;
            s.gameSeconds += r.gameSeconds;
        }
        if (s.matches > 0) series.push_back(s);
    }
    if (options.json) {
        for (const Series& s : series)
            out << "{\"person\":{\"sigma\":" << Num(options.humanSigma, 3) << ",\"against\":\"" << s.name
                << "\",\"definition\":" << s.definition << ",\"matches\":" << s.matches
                << ",\"winRate\":" << Num(s.matches ? 100.0 * s.wins / s.matches : 0.0, 1)
                << ",\"averageRally\":" << Num(s.points ? double(s.strokes) / s.points : 0.0, 2)
                << ",\"minutesPerMatch\":" << Num(s.matches ? s.gameSeconds / 60.0 / s.matches : 0.0, 2) << "}}\n";
        return;
    }
    out << "the scripted person (timing sigma " << Num(options.humanSigma, 3) << " s) against:\n";
    for (const Series& s : series)
        out << "  " << s.name << ": wins " << Num(s.matches ? 100.0 * s.wins / s.matches : 0.0, 0) << " % of "
            << s.matches << ", rally " << Num(s.points ? double(s.strokes) / s.points : 0.0, 2)
            << " strokes, " << Num(s.matches ? s.gameSeconds / 60.0 / s.matches : 0.0, 2)
            << " min of game time per match\n";
}
