#include "app/PointLine.h"

#include <ostream>

namespace {
const char* ReasonText(FaultReason reason) {
    switch (reason) {
        case FaultReason::PointWon:
            return "not returned";
        case FaultReason::Net:
            return "net";
        // The referee gives a net ball to the receiver with this reason too.
        case FaultReason::Out:
            return "out or net";
    }
    return "";
}
}  // namespace

void PrintPointLine(std::ostream& out, int number, const std::array<std::string, 2>& names, int winnerTag,
                    FaultReason reason, int strokes, const std::array<int, 2>& scores,
                    const std::array<int, 2>& games) {
    const std::string& winner = names[winnerTag == 1 ? 1 : 0];
    out << "point " << number << ": " << winner << " (" << ReasonText(reason) << ", " << strokes
        << " strokes)  ";
    // A won game is credited at once, so its last point reads as the game, not as 0:0.
    if (scores[0] == 0 && scores[1] == 0)
        out << "game to " << winner << ", games " << games[0] << ":" << games[1];
    else
        out << scores[0] << ":" << scores[1];
    out << "\n";
    out.flush();
}
