#include "app/TerminalDemo.h"

#include <array>
#include <memory>
#include <ostream>
#include <string>

#include "app/PointLine.h"
#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "match/AiMatchController.h"
#include "match/MatchController.h"
#include "match/MatchParameters.h"
#include "match/MatchSimulator.h"
#include "players/data/PlayerDeffinition.h"

namespace {
// An hour of game time is far more than any match needs; it only guards against a stuck match.
constexpr long long kMaxFrames = 60LL * 60 * 60;
}  // namespace

int RunTerminalDemo(std::uint64_t seed, std::ostream& out) {
    // The points are the show; the engine's information lines would drown them.
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    engine::World::Reset();
    engine::Random::Seed(seed);
    auto parameters = std::make_shared<MatchParameters>();
    parameters->gameMode = GameMode::GameModeArcade;
    MatchController::SetInitParameters(parameters);

    // Two close opponents from the top of the ladder play the longest rallies.
    const int first = engine::Random::Range(17, 23);
    const int second = first + 2;
    const auto& defs = PlayerDeffinition::instance();
    const std::array<engine::Text, 2> names = {
        PlayerDeffinition::ShownName(defs.definitionForIndex(first).name),
        PlayerDeffinition::ShownName(defs.definitionForIndex(second).name)};
    out << engine::tr("Court Hero 3D：{1}对{2}，一场 11 分（种子 {3}）")
               .arg(names[0])
               .arg(names[1])
               .arg(engine::Text::Verbatim(std::to_string(seed)))
               .str()
        << "\n";

    AiMatchController* match = BuildAiMatch(first, second);
    std::size_t printed = 0;
    auto printNew = [&] {
        for (; printed < match->points.size(); ++printed) {
            const auto& p = match->points[printed];
            PrintPointLine(out, static_cast<int>(printed) + 1, names, p.winner, p.reason, p.strokes, p.scores,
                           p.games);
        }
    };
    bool done = engine::HeadlessRunner::RunUntil(
        [&] {
            printNew();
            return match->isGameDone();
        },
        kMaxFrames);
    printNew();
    int code = 0;
    if (done) {
        PrintFinalLine(out, names, match->score().totalScores, match->score().WinnerTag());
    } else {
        out << engine::tr("比赛没有结束").str() << "\n";
        code = 1;
    }
    engine::World::Reset();
    return code;
}
