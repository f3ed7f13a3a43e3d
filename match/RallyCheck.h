#pragma once
// A watcher that plays referee behind the referee, every frame of a match: the ball never dips
// below the table plane in flight, never passes through a player's body, no player stands frozen
// for long in a rally, and every point the score receives follows a ball that ended its flight on
// the table or in the net, credited to the side the landing says. The simulator adds it to count
// violations; tests add it to a match they drive.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"

class Ball;
class MatchController;

struct RallyViolations {
    int ballBelowPlane = 0;
    int ballInsidePlayer = 0;
    int playerFrozen = 0;
    int pointNotRefereed = 0;
    int total() const { return ballBelowPlane + ballInsidePlayer + playerFrozen + pointNotRefereed; }
    RallyViolations& operator+=(const RallyViolations& o);
};

class RallyCheck : public engine::Component {
public:
    // Longest a player may keep the same place and the same moment of the same clip in a rally.
    static constexpr float kMaxFrozenSeconds = 2.0f;
    // The body a ball must stay out of: a vertical capsule over the player's feet, under the head.
    static constexpr float kBodyRadius = 0.16f;
    static constexpr float kBodyBottom = 0.95f;
    static constexpr float kBodyTop = 1.55f;
    static constexpr float kHeadCentre = 1.82f;
    static constexpr float kHeadRadius = 0.13f;

    MatchController* match = nullptr;
    RallyViolations violations;
    // One line per violation, with the game time, for whoever wants to know what happened.
    std::vector<std::string> log;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Watch {
        glm::vec3 position{0.0f};
        std::string state;
        float stateTime = -1.0f;
        float still = 0.0f;
        bool reported = false;
    };
    void Report(int& counter, std::string_view what);
    void OnBallEvent(Ball* ball, const std::string& tag);
    void CheckBall();
    void CheckPlayers(float dt);
    void CheckScore();

    Ball* ball_ = nullptr;
    bool insideReported_ = false;
    bool wasInGame_ = false;
    std::array<int, 2> totals_{0, 0};
    // The point the last flight-ending event calls for (winner's tag), -1 when none is due.
    int dueWinner_ = -1;
    std::array<Watch, 2> watch_{};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
