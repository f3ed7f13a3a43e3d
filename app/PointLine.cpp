/*
 * Turns the results of a match into translated terminal lines: PrintPointLine after each point,
 * PrintFinalLine once at the end. Nothing is kept between calls, so the caller supplies the
 * running number, the names in side order and the winner's tag each time.
 */
#include "app/PointLine.h"

#include <ostream>

namespace {
engine::Text ReasonText(FaultReason reason) {
    switch (reason) {
        case FaultReason::PointWon:
            return engine::tr("没接到");
        case FaultReason::Net:
            return engine::tr("下网");
        // The referee gives a net ball to the receiver with this reason too.
        case FaultReason::Out:
            return engine::tr("出界或下网");
    }
    // Reached only by a value outside the three cases; the printed line then has an empty reason.
    return {};
}
}  // namespace

void PrintPointLine(std::ostream& out, int number, const std::array<engine::Text, 2>& names, int winnerTag,
                    FaultReason reason, int strokes, const std::array<int, 2>& scores,
                    const std::array<int, 2>& games) {
    // Tag 1 picks the second name and any other value the first, so the index stays inside the
    // array.
    const engine::Text& winner = names[winnerTag == 1 ? 1 : 0];
    // A won game is credited at once, so its last point reads as the game, not as 0:0.
    const engine::Text score =
        scores[0] == 0 && scores[1] == 0
            ? engine::tr("本场归{1}，场分 {2}:{3}").arg(winner).arg(games[0]).arg(games[1])
            : engine::Text::Verbatim(std::to_string(scores[0]) + ":" + std::to_string(scores[1]));
    // strokes goes in twice: as the count for trn and as the number shown at {4}.
    out << engine::trn("第 {1} 分：{2}（{3}，{4} 板）  {5}", strokes)
               .arg(number)
               .arg(winner)
               .arg(ReasonText(reason))
               .arg(strokes)
               .arg(score)
               .str()
        << "\n";
    // Flushed per point, so a watcher sees each one as it is played even when the stream is
    // buffered.
    out.flush();
}

void PrintFinalLine(std::ostream& out, const std::array<engine::Text, 2>& names,
                    const std::array<int, 2>& points, int winnerTag, const engine::Text& after) {
    const engine::Text final = engine::tr("终局：{1} {2} : {3} {4} —— {5}获胜")
                                   .arg(names[0])
                                   .arg(points[0])
                                   .arg(points[1])
                                   .arg(names[1])
                                   .arg(names[winnerTag == 1 ? 1 : 0]);
    // An empty `after` leaves the line as it is; otherwise it follows in brackets.
    out << (after.empty() ? final : engine::tr("{1}（{2}）").arg(final).arg(after)).str() << "\n";
}
