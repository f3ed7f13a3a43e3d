/*
 * Inverts the closed form of a flight with linear drag, where tau = vt / g is the time scale and 1
 * - exp(-t / tau) drives both the horizontal way and the height. SolveLaunch gets the velocity
 * from a chosen flight time, while Root measures how far the net crossing lies above a wanted
 * height. TimeOfFlight searches for the time that brings Root to zero, using Bisect when the ends
 * of its bracket differ in the right way. The formulas divide by g, vt and a term that vanishes at
 * t2 = 0, so all three must be positive.
 */
#include "physics/LinearDragAiming.h"

#include <cmath>
#include <limits>

#include "engine/Log.h"

namespace linear_drag {
namespace {
// 1 - exp(-x) without the cancellation of short flights.
double OneMinusExp(double x) {
    return -std::expm1(-x);
}

// Fraction of the horizontal way at the net plane, or a negative value when the net plane is not
// on the way (it lies at or behind the landing point, or there is no horizontal way at all).
double NetFraction(float x1, float x2) {
    if (!(x2 > 0.0f)) return -1.0;
    double f = static_cast<double>(x1) / x2;
    return f < 1.0 ? f : -1.0;
}
}  // namespace

LaunchSolution SolveLaunch(float t2, float h2, float x1, float x2, float g, float vt,
                           const glm::vec3& direction) {
    LaunchSolution s;
    double gd = g, vtd = vt, t = t2;
    double oneMinusC = OneMinusExp(gd * t / vtd);
    // This is the landing condition h2 = (vy + vt) * tau * (1 - exp(-t / tau)) - vt * t, solved
    // for vy.
    double vy = (vtd * t + h2) * gd / vtd / oneMinusC - vtd;
    double vh = x2 * gd / (vtd * oneMinusC);
    glm::vec3 flat(direction.x, 0.0f, direction.z);
    float len = glm::length(flat);
    glm::vec3 d = len > 0.0f ? flat / len : glm::vec3(0.0f);
    s.velocity = {static_cast<float>(vh * d.x), static_cast<float>(vy), static_cast<float>(vh * d.z)};
    // The vertical speed reaches zero at tau * ln(1 + vy / vt). A launch that does not go up has
    // no later apex and gets 0.01.
    s.apexTime = vy / vtd + 1.0 > 1.0 ? static_cast<float>((vtd / gd) * std::log(vy / vtd + 1.0)) : 0.01f;
    s.timeToReachNet = TimeToCover(t2, x1, x2, g, vt);
    return s;
}

float TimeToCover(float t2, float x1, float x2, float g, float vt) {
    double f = NetFraction(x1, x2);
    if (f < 0) return t2;
    double tau = static_cast<double>(vt) / g;
    // Drag makes the first half of the way quicker: with tau 1, t2 1 and f 0.5, 1 - exp(-1) =
    // 0.632 is halved to 0.316, and -ln(1 - 0.316) gives about 0.38 s.
    return static_cast<float>(-tau * std::log1p(-f * OneMinusExp(t2 / tau)));
}

float HeightAtNet(float t2, float h2, float x1, float x2, float g, float vt) {
    if (NetFraction(x1, x2) < 0) return -std::numeric_limits<float>::infinity();
    double tau = static_cast<double>(vt) / g, vtd = vt;
    double tn = TimeToCover(t2, x1, x2, g, vt);
    double vy = (vtd * t2 + h2) / (tau * OneMinusExp(t2 / tau)) - vtd;
    return static_cast<float>(tau * (vtd + vy) * OneMinusExp(tn / tau) - tn * vtd);
}

float Root(float t2, float x1, float x2, float h1, float h2, float g, float vt) {
    double f = NetFraction(x1, x2);
    if (f < 0) return -std::numeric_limits<float>::infinity();
    double tn = TimeToCover(t2, x1, x2, g, vt);
    // The same height as in HeightAtNet, with f standing for the ratio of the two exponential
    // terms, so no launch speed is needed. For g and vt 10, t2 1, h2 0 and f 0.5 it is 5 - 3.8 =
    // 1.2, less h1.
    return static_cast<float>(f * (static_cast<double>(vt) * t2 + h2) - static_cast<double>(vt) * tn - h1);
}

float MinTimeForClearance(float required, float h2, float x1, float x2, float g, float vt) {
    float t = 0.1f;
    while (!(HeightAtNet(t, h2, x1, x2, g, vt) > required) && t < 5.0f) t += 0.05f;
    return t;
}

float TimeOfFlight(float h1, float h2, float x1, float x2, float g, float vt, float mint2) {
    float f = Root(0.1f, x1, x2, h1, h2, g, vt);
    float u = Root(3.0f, x1, x2, h1, h2, g, vt);
    float result = 3.0f;
    // A net plane that is never reached gives minus infinity at both ends, so the result stays 3
    // before the mint2 floor.
    if (f > 0.0f) {
        result = (u > f || u < 0.0f) ? 0.1f : 3.0f;
    } else if (f < 0.0f && u > 0.0f) {
        result = Bisect(x1, x2, h1, h2, g, vt, 0.01f, 10, 0.1f, 3.0f, mint2);
    }
    return result < mint2 ? mint2 : result;
}

float Bisect(float x1, float x2, float h1, float h2, float g, float vt, float tolerance, int maxIterations,
             float xLower, float xUpper, float minTime) {
    auto root = [&](float t) { return Root(t, x1, x2, h1, h2, g, vt); };
    float c = root(xLower);
    float d = root(xUpper);
    float best = xLower;
    // Without a rise from negative to positive there is no bracket, so a scan from minTime looks
    // for the lowest root value. TimeOfFlight does not get here, as it calls only with a negative
    // lower and a positive upper end.
    if (c > 0.0f || d < 0.0f) {
        for (float t = minTime; t < 4.0f; t += 0.1f) {
            float r = root(t);
            if (r < c) {
                c = r;
                best = t;
            }
        }
        if (d < 0.0f || c > 0.0f) {
            engine::Log::Debug("Impossible shot");
            return best;
        }
    }
    float t = 0.5f * (xLower + xUpper);
    // From [0.1, 3] the half width starts at 1.45 and falls below 0.01 after 8 halvings, before
    // the limit of 10.
    for (int i = 0; i < maxIterations && 0.5f * (xUpper - xLower) >= tolerance; ++i) {
        float r = root(t);
        // An equal sign at t and at the lower end puts the crossing above t.
        if ((r < 0.0f) == (c < 0.0f))
            xLower = t;
        else
            xUpper = t;
        t = 0.5f * (xLower + xUpper);
    }
    return t;
}

}  // namespace linear_drag
