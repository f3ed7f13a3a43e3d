#pragma once
// A match between two computer players with no display: serves, referees through the base
// controller, credits every point through the score keeper, lets the point's winner serve the
// next, and keeps a record of every point. The simulator, the benchmark and the end-to-end
// tests play whole matches with it.
#include <array>
#include <functional>
#include <vector>

#include "match/MatchController.h"
#include "match/ReplayPolicy.h"

class AiPlayer;

class AiMatchController : public MatchController {
public:
    struct PointRecord {
        int server = 0;
        int winner = 0;
        FaultReason reason = FaultReason::Out;
        int strokes = 0;                  // hits in the point, the serve included
        std::array<int, 2> scores{0, 0};  // points in the game after it was credited
        std::array<int, 2> games{0, 0};
        float gameTime = 0.0f;  // when it was decided
    };

    // Opponent definitions of tag 0 and tag 1; set before the controller's object is switched on.
    std::array<int, 2> definitionIndex{0, 0};
    // Game time between the end of a point and the next serve, as the display's texts would take.
    float pauseBetweenPoints = 1.0f;

    // A watched match (the window's "WatchMatch") shows its long rallies again, like a broadcast.
    bool offerReplays = false;
    std::vector<PointRecord> points;
    std::function<void()> onMatchDone;

    void Awake() override;
    void Start() override;
    void AwardPointTo(PlayerBase* winner, FaultReason fault) override;
    using MatchController::StartServe;
    void StartServe(PlayerBase* player) override;

    void StartGame();

private:
    AiPlayer* MakePlayer(int tag, int side);
    int pointsCredited_ = 0;
    ReplayPolicy replayPolicy_;
};
