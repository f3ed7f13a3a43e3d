#pragma once
// What the result of a single-device match does to the mode's progression store, and the result
// dialog that shows what it brought: a career match's stars and passed opponents, a league
// match's standings, a tournament's next round. Walking out of a tournament match loses it.
// Split-screen and exhibition matches have no store to report to.
#include <functional>
#include <string>

#include "engine/Text.h"

class MatchParameters;
class UIWinDialog;

class MatchResultReport {
public:
    struct Result {
        bool humanWon = false;
        int humanPoints = 0, opponentPoints = 0;  // over the whole match
        engine::Text scoreText;                   // the final score as the dialog shows it
    };

    // Reports `result` to the store of the mode of `p` and shows its dialog, then `done` once the
    // dialog is answered (at once without a dialog, or when the store cannot be reached). False,
    // and nothing done, for a mode without a store.
    static bool Report(const MatchParameters& p, const Result& result, UIWinDialog* dialog,
                       const std::function<void()>& done);
    // A tournament match left before its end is lost; nothing for the other modes.
    static void WalkOut(const MatchParameters& p);
};
