#pragma once
// The inverse problems of the linear-drag flight: the launch that lands after a given time, the
// height at which such a flight crosses the net, and the searches for a flight time by clearance.
// Ball offers these as its own operations; they are pure functions of their inputs here.
#include <glm/glm.hpp>

namespace linear_drag {

struct LaunchSolution {
    glm::vec3 velocity{0.0f};
    float apexTime = 0.0f;
    float timeToReachNet = 0.0f;
};

// Launch velocity for a flight of t2 seconds onto the plane h2 above the launch point (negative:
// below it), x2 away along direction, whose path reaches the net plane after x1. g is the
// magnitude of gravity, vt the terminal velocity.
LaunchSolution SolveLaunch(float t2, float h2, float x1, float x2, float g, float vt,
                           const glm::vec3& direction);

// Time at which the flight of duration t2 has covered x1 of its x2 horizontal distance; t2 itself
// when the net plane lies at or beyond the landing point (the flight never reaches it first).
float TimeToCover(float t2, float x1, float x2, float g, float vt);

// Height relative to the launch point at which the flight of duration t2 crosses the net plane;
// minus infinity when it never reaches the plane.
float HeightAtNet(float t2, float h2, float x1, float x2, float g, float vt);

// Net-crossing height of the flight of duration t2 minus the wanted height h1.
float Root(float t2, float x1, float x2, float h1, float h2, float g, float vt);

// The first time on a 0.05 s grid from 0.1 whose crossing height exceeds required; about 5 when
// none below 5 s does.
float MinTimeForClearance(float required, float h2, float x1, float x2, float g, float vt);

// Clearance aiming: the bracket [0.1, 3] and the bisection of the root; never below mint2.
float TimeOfFlight(float h1, float h2, float x1, float x2, float g, float vt, float mint2);
float Bisect(float x1, float x2, float h1, float h2, float g, float vt, float tolerance, int maxIterations,
             float xLower, float xUpper, float minTime);

}  // namespace linear_drag
