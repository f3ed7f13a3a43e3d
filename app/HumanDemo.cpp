/*
 * Plays one whole match without a window, a scripted person against a computer opponent, and
 * prints each point and the final score. RunHumanDemo clears the world, seeds the random
 * generator, picks an opponent and leaves the match parameters with MatchController before the
 * match object exists. It then builds the court, wires the match to it and steps frames until the
 * game is done or the frame limit is reached. World, input and random generator are shared by the
 * whole program, so the world is reset at the start and before each return.
 */
#include "app/HumanDemo.h"

#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <string>

#include "app/PointLine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "match/CameraController.h"
#include "match/GameMatchController.h"
#include "match/MatchScene.h"
#include "players/HumanPlayer.h"
#include "players/ScriptedHuman.h"
#include "players/data/PlayerDeffinition.h"
#include "progression/CareerBackend.h"
#include "progression/CareerGameMode.h"

namespace {
// An hour of game time is far more than any match needs; it only guards against a stuck match.
constexpr long long kMaxMatchFrames = 60LL * 60 * 60;

// The match stands in the career's format against a career opponent, but is played as an
// exhibition: a demo must not change the player's career or profile.
std::shared_ptr<MatchParameters> DemoParameters(const CareerPlayer* opponent) {
    auto p = std::make_shared<MatchParameters>();
    if (opponent) {
        // The opponent is copied, so the parameters own theirs and the ladder's entry is left as
        // it was.
        p->SetCareer(std::make_shared<CareerPlayer>(*opponent),
                     {opponent->gamesInSet, opponent->pointsIngame, opponent->playerDef},
                     {CareerBackend::DefaultName, 0});
    } else {
        p->SetPlayerDefIndex(0);
    }
    // Set after either branch, so the mode is arcade however the opponent was chosen.
    p->gameMode = GameMode::GameModeArcade;
    return p;
}

// Returns a pointer into the ladder's own data, or null when there is no ladder, no group or no
// player in the chosen group; DemoParameters then falls back to player definition 0.
const CareerPlayer* PickOpponent() {
    const CareerGameMode* ladder = CareerGameMode::instance();
    if (!ladder || ladder->groups.empty()) return nullptr;
    // The opening groups: a club player's fair contest, where a rally is worth watching.
    const int groups = std::min(3, static_cast<int>(ladder->groups.size()));
    const CareerGroup* group = ladder->group(engine::Random::Range(0, groups));
    return group && !group->playerDefs.empty() ? &group->playerDefs.front() : nullptr;
}
}  // namespace

int RunHumanDemo(std::uint64_t seed, std::ostream& out) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    engine::World::Reset();
    engine::Random::Seed(seed);
    engine::Input::SetScreenSize(1280, 720);
    match_scene::SetDresser({});
    // Picked after seeding, so with the same ladder a seed gives the same opponent.
    const CareerPlayer* opponent = PickOpponent();
    const std::shared_ptr<MatchParameters> parameters = DemoParameters(opponent);
    MatchController::SetInitParameters(parameters);
    const std::array<engine::Text, 2> names = {parameters->ShownName(0), parameters->ShownName(1)};
    out << engine::tr("Court Hero 3D：{1}（脚本挥拍）对{2}，{3}（种子 {4}）")
               .arg(names[0])
               .arg(names[1])
               .arg(GameMatchController::MatchLength(parameters->numGamesInSet, parameters->numPointsInGame))
               .arg(engine::Text::Verbatim(std::to_string(seed)))
               .str()
        << "\n";
    if (opponent && !opponent->description.empty()) out << opponent->description.str() << "\n";

    match_scene::Court court = match_scene::BuildCourt();
    engine::GameObject* o = engine::GameObject::Create("GameMatch");
    // Inactive until the court and the callback are set, so the match does not start half wired.
    o->SetActive(false);
    auto* match = o->AddComponent<GameMatchController>();
    match_scene::UseCourt(*match, court);
    int pointNumber = 0;
    match->onPointCredited = [&](PlayerBase* winner, FaultReason reason, int strokes) {
        PrintPointLine(out, ++pointNumber, names, winner->playerTag, reason, strokes, match->score().scores,
                       match->score().games);
    };
    o->SetActive(true);

    HumanPlayer* human = match->person();
    if (!human) {
        out << engine::tr("比赛无法开始").str() << "\n";
        engine::World::Reset();
        return 1;
    }
    ScriptedHuman person(human, court.camera->GetComponent<engine::Camera>());
    long long frames = 0;
    while (!match->isGameDone() && frames++ < kMaxMatchFrames) ScriptedHuman::RunFrame({&person});

    // The game's own state decides the exit code, not the frame count: a match that ends on the
    // last of the 216,000 allowed frames still counts as finished.
    int code = 0;
    if (match->isGameDone()) {
        const int swipes = person.stats().swipes, serves = person.stats().serves;
        PrintFinalLine(out, names, match->score().totalScores, match->score().WinnerTag(),
                       engine::tr("{1}，{2}")
                           .arg(engine::trn("挥拍 {1} 次", swipes).arg(swipes))
                           .arg(engine::trn("发球 {1} 次", serves).arg(serves)));
    } else {
        out << engine::tr("比赛没有结束").str() << "\n";
        code = 1;
    }
    engine::Input::SetFrame({});
    engine::World::Reset();
    return code;
}
