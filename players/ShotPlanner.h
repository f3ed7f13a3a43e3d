#pragma once
// How a player who has to return the ball plans where and when to meet it: the highest point of
// the incoming flight it can reach in time (past the net and the apex, before the table plane),
// the swing for that point, where its feet must be for it, and whether a smash needs a jump. It
// reads the player as it stands when asked; following the plan is the player's.
#include <memory>

#include <glm/glm.hpp>

#include "players/ShotParameters.h"
#include "players/SwingDescription.h"

class PlayerBase;

class ShotPlanner {
public:
    explicit ShotPlanner(const PlayerBase& player) : player_(player) {}

    // The plan of the return of the player's ball's current flight; null without a ball.
    std::unique_ptr<ShotParameters> FindShotParameters() const;
    // The contact-time search: the highest reachable meeting point in [minTime, maxTime] by
    // bisection to `maxIterations` levels; -1 when neither end can be reached.
    float FindFirstReacheableTimeForRange(float minTime, float maxTime, int maxIterations) const;
    bool isPositionAcceptable(const glm::vec3& pos, float minTime, float maxJumpHeight) const;
    SwingType swingTypeFromAimPosition(const glm::vec3& ballAimPosition) const;
    glm::vec3 rootPositionFromAimPosition(SwingType type, const glm::vec3& ballAimPosition) const;

private:
    const PlayerBase& player_;
};
