// The flight operations of Ball: strokes aimed by time or by clearance, and the predictions.
#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "physics/Ball.h"
#include "physics/LinearDragAiming.h"
#include "physics/Table.h"
#include "physics/Vector3Ex.h"

namespace {
// The engine's float clamp: with the bounds crossed it answers the lower one for low values and
// the upper one otherwise, instead of being undefined.
float ClampLikeEngine(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}
}  // namespace

// Aims by a given flight time. The other overload aims by clearance over the net and leaves
// penalty and pressure as they were.
void Ball::Shoot(const glm::vec3& target, float timeOfFlight, float penaltyValue, float pressureValue) {
    penalty = penaltyValue;
    pressure = pressureValue;
    glm::vec3 p0 = transform().position();
    glm::vec3 direction(target.x - p0.x, 0.0f, target.z - p0.z);
    float x2 = Vector3Ex::HorizontalDistance(p0, target);
    // A target straight below or above the ball has no horizontal direction; a zero vector avoids
    // dividing by zero.
    glm::vec3 n = x2 > 0.0f ? direction / x2 : glm::vec3(0.0f);
    float x1 = std::fabs(p0.z) * std::fabs(n.z);
    float g = glm::length(engine::Physics::gravity());
    // Heights are measured from the launch point, so a ball at 0.3 above the table passes -0.3 as
    // the height of the landing.
    ShootLinearDrag(timeOfFlight, -p0.y, x1, x2, g, direction);
    // The flight is solved down to the table plane, so the target's own height is dropped here
    // too.
    landingPositionOnTable_ = {target.x, 0.0f, target.z};
}

void Ball::Shoot(float heightAboveTheNet, const glm::vec3& target) {
    glm::vec3 p0 = transform().position();
    glm::vec3 direction(target.x - p0.x, 0.0f, target.z - p0.z);
    float x2 = Vector3Ex::HorizontalDistance(p0, target);
    glm::vec3 n = x2 > 0.0f ? direction / x2 : glm::vec3(0.0f);
    float g = glm::length(engine::Physics::gravity());
    // The clamp keeps x1 off both ends of the path: for x2 = 2 it stays between 0.1 and 1.9. The
    // bounds cross when x2 is below about 0.105, which is why the engine-like clamp is used.
    float x1 = ClampLikeEngine(std::fabs(p0.z) * std::fabs(n.z), 0.1f, 0.95f * x2);
    float netHeight = table ? table->netHeight : Table::kNetHeight;
    // Also relative to the launch point, so it can be negative: a net of 0.15, a clearance of 0.1
    // and a ball at 0.3 give -0.05.
    float h1 = netHeight + heightAboveTheNet - p0.y;
    float h2 = -p0.y;
    float t2 = timeOfFlightShootLinearDrag(h1, h2, x1, x2, g, direction, minTime);
    ShootLinearDrag(t2, h2, x1, x2, g, direction);
    landingPositionOnTable_ = {target.x, 0.0f, target.z};
}

void Ball::ShootLinearDrag(float t2, float h2, float x1, float x2, float g, const glm::vec3& direction) {
    linear_drag::LaunchSolution s = linear_drag::SolveLaunch(t2, h2, x1, x2, g, terminalVelocity, direction);
    // Fires the flight first; the apex and net points below are then computed from the same start
    // and velocity that the flight uses.
    ShootWithVelocity(s.velocity);
    glm::vec3 p0 = transform().position();
    apexTime_ = s.apexTime;
    apex_ = PositionAfterTime(apexTime_, p0, s.velocity);
    timeToReachNet_ = s.timeToReachNet;
    positionAtNet_ = PositionAfterTime(timeToReachNet_, p0, s.velocity);
    flightTime_ = t2;
    // Fast, short flights are loud and low.
    float c = std::clamp((flightTime_ - 0.2f) * 0.5f, 0.0f, 1.0f);
    // A flight of 0.2 s or less plays at volume 1 and pitch 1, one of 1.2 s at 0.6 and 1.125, and
    // one of 2.2 s or more at 0.2 and 1.25.
    PlayClip(hitHard, 1.0f - 0.8f * c, 1.0f + 0.25f * c);
}

// Evaluates the flight model for any start and velocity without touching the current flight, so it
// can be used to try out shots.
glm::vec3 Ball::PositionAfterTime(float time, const glm::vec3& myPos, const glm::vec3& velocity) const {
    float g = std::fabs(engine::Physics::gravity().y);
    return FlightSymulationLinearAirDrag::PositionAt(time, myPos, velocity, g, terminalVelocity);
}

glm::vec3 Ball::PositionAfterTime(float time) const {
    // Time counts from the launch of the current flight, not from now.
    return symFlight.Position(time);
}

// Only answers the question for a shot from the ball's present position; nothing is fired or
// stored.
float Ball::minTimeForHeightAndPosition(float heightAboveTheNet, const glm::vec3& target) const {
    glm::vec3 p0 = transform().position();
    glm::vec3 direction(target.x - p0.x, 0.0f, target.z - p0.z);
    float x2 = Vector3Ex::HorizontalDistance(p0, target);
    glm::vec3 n = x2 > 0.0f ? direction / x2 : glm::vec3(0.0f);
    float x1 = std::sqrt(p0.z * p0.z + (p0.z * n.x) * (p0.z * n.x));
    float g = glm::length(engine::Physics::gravity());
    float netHeight = table ? table->netHeight : Table::kNetHeight;
    float required = netHeight + heightAboveTheNet - p0.y;
    return linear_drag::MinTimeForClearance(required, -p0.y, x1, x2, g, terminalVelocity);
}

float Ball::HeightAboweTheNetForTime(float t2, float, float h2, float x1, float x2, float g) const {
    // The wanted net height is not needed, since the flight time and the landing point already fix
    // the whole curve.
    return linear_drag::HeightAtNet(t2, h2, x1, x2, g, terminalVelocity);
}

float Ball::timeOfFlightShootLinearDrag(float h1, float h2, float x1, float x2, float g, const glm::vec3&,
                                        float mint2) const {
    // This and the two solvers below pass the ball's own terminalVelocity, so that planned times
    // match the drag of the flight that Fire starts.
    return linear_drag::TimeOfFlight(h1, h2, x1, x2, g, terminalVelocity, mint2);
}

float Ball::RootFunction(float t2, float x1, float x2, float h1, float h2, float g) const {
    return linear_drag::Root(t2, x1, x2, h1, h2, g, terminalVelocity);
}

float Ball::TimeOfFlightByBisectMethod(float x1, float x2, float h1, float h2, float g, float tolerance,
                                       int maxIterations, float xLower, float xUpper) const {
    return linear_drag::Bisect(x1, x2, h1, h2, g, terminalVelocity, tolerance, maxIterations, xLower, xUpper,
                               minTime);
}
