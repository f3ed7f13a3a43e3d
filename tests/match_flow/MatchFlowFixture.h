#pragma once
// A single-device match on a bare court with the real display and dialogs, whose headlines are
// recorded and finish at once, so tests can script the points of a whole match.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match/GameMatchController.h"
#include "tests/support/TestWorld.h"

class MatchUI;
class UIDialog;

namespace match_flow_test {

class RecordingMatch : public GameMatchController {
public:
    std::vector<std::string> headlines;
    // While false, headlines wait for the display's animation like in the game.
    bool finishHeadlinesAtOnce = true;

protected:
    void Headline(const engine::Text& text, std::function<void()> then) override {
        headlines.push_back(text.str());
        if (finishHeadlinesAtOnce) {
            if (then) then();
        } else {
            GameMatchController::Headline(text, std::move(then));
        }
    }
};

class MatchFlowTest : public testing_support::TestWorld {
protected:
    void SetUp() override;
    void TearDown() override;
    // Builds the court, the display and the controller for these parameters and switches it on.
    RecordingMatch* StartMatch(std::shared_ptr<MatchParameters> parameters);
    // The point goes to `winnerTag`, as the referee would award it.
    void Point(int winnerTag, FaultReason reason = FaultReason::PointWon);
    int server() const;

    RecordingMatch* match = nullptr;
    MatchUI* ui = nullptr;
    UIDialog* dialog = nullptr;
};

}  // namespace match_flow_test
