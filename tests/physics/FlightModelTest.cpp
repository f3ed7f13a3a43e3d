/*
 * Tests the flight under gravity and linear drag, from the bare formula up to the ball's aiming.
 * The closed form is first compared with a numerical integration, which makes it a trustworthy
 * reference for the rest. The ball tests then fire shots by landing point and time, or by net
 * clearance, and ask the same ball where the flight passes. Most of them need no frames, because a
 * stroke computes its landing, apex and net crossing at once.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "physics/FlightSymulationLinearAirDrag.h"
#include "physics/LinearDragAiming.h"
#include "physics/Vector3Ex.h"
#include "tests/physics/BallScene.h"
#include "tests/support/TestWorld.h"

namespace {
constexpr float kG = 9.81f;
// The falling speed at which drag balances gravity; kG / kVt, about 1.44 per second, is the rate
// at which speed decays. The ball has to fly with the same two values, since its results are
// compared with formulas fed from here.
constexpr float kVt = 6.8f;

class FlightModelTest : public testing_support::TestWorld {};

// dv/dt = g - (g / vt) v, integrated by fourth-order Runge-Kutta in double.
struct State {
    double p[3], v[3];
};
// Writes the rates of change of s into d: the position changes by the velocity, the velocity by
// gravity less drag. At v.y = -kVt the two cancel, -9.81 + 9.81 = 0, and the fall no longer speeds
// up.
void Derive(const State& s, State& d) {
    const double g[3] = {0, -kG, 0};
    for (int i = 0; i < 3; ++i) {
        d.p[i] = s.v[i];
        d.v[i] = g[i] * (i == 1 ? 1.0 : 0.0) - (kG / kVt) * s.v[i];
    }
}
// Moves s along the slope d for a time h and returns the result, leaving s alone. The integration
// uses it to reach the points where the next slope is taken.
State Advance(const State& s, const State& d, double h) {
    State r;
    for (int i = 0; i < 3; ++i) {
        r.p[i] = s.p[i] + h * d.p[i];
        r.v[i] = s.v[i] + h * d.v[i];
    }
    return r;
}

TEST_F(FlightModelTest, ClosedFormMatchesAFineIntegration) {
    // The launches cover a rising shot, a descending one towards -z, a purely vertical one and a
    // drop from rest. The last two have no horizontal direction to normalise.
    const std::vector<std::pair<glm::vec3, glm::vec3>> launches = {{{0, 1, -5}, {1.5f, 4, 9}},
                                                                   {{2, 0.3f, 4}, {-3, -1, -12}},
                                                                   {{0, 2, 0}, {0, 10, 0}},
                                                                   {{-1, 0, -3}, {0, 0, 0}}};
    for (auto [p0, v0] : launches) {
        FlightSymulationLinearAirDrag flight;
        flight.Fire(p0, v0, {0.3f, -kG, 0.2f}, kVt);  // sideways gravity is ignored
        State s{{p0.x, p0.y, p0.z}, {v0.x, v0.y, v0.z}};
        // 30000 steps of 0.0001 s cover 3 s of flight.
        const double h = 1e-4;
        for (int step = 1; step <= 30000; ++step) {
            State k1, k2, k3, k4;
            // k1 is the slope at the start, k2 and k3 at the middle and k4 at the end of the step;
            // the middle ones count double in the average.
            Derive(s, k1);
            Derive(Advance(s, k1, h / 2), k2);
            Derive(Advance(s, k2, h / 2), k3);
            Derive(Advance(s, k3, h), k4);
            for (int i = 0; i < 3; ++i) {
                s.p[i] += h / 6 * (k1.p[i] + 2 * k2.p[i] + 2 * k3.p[i] + k4.p[i]);
                s.v[i] += h / 6 * (k1.v[i] + 2 * k2.v[i] + 2 * k3.v[i] + k4.v[i]);
            }
            // Compares only every 500 steps, that is each 0.05 s, 60 times per launch.
            if (step % 500) continue;
            // Computed from the step number instead of summed up, so rounding errors do not pile
            // up in t.
            float t = static_cast<float>(step * h);
            glm::vec3 p = flight.Position(t), v = flight.Velocity(t);
            for (int i = 0; i < 3; ++i) {
                ASSERT_NEAR(p[i], s.p[i], 1e-4) << "t=" << t << " axis " << i;
                ASSERT_NEAR(v[i], s.v[i], 1e-4) << "t=" << t << " axis " << i;
            }
        }
    }
}

TEST_F(FlightModelTest, DragSlowsTheFallAndBoundsTheReach) {
    FlightSymulationLinearAirDrag flight;
    flight.Fire({0, 1, 0}, {4, 0, 0}, {0, -kG, 0}, kVt);
    EXPECT_FLOAT_EQ(flight.vxi, 4.0f);
    EXPECT_EQ(flight.horizontalDirection, glm::vec3(1, 0, 0));
    // The length vt * vt / g, here 46.24 / 9.81 = 4.71.
    EXPECT_FLOAT_EQ(flight.ya, kVt * kVt / kG);
    // Without drag a fall from height 1 takes sqrt(2 / g), about 0.45 s. With drag the ball must
    // still be above 0 at that time.
    EXPECT_GT(flight.Position(std::sqrt(2 / kG)).y, 0.0f);  // later than without drag
    EXPECT_LT(flight.Position(3).x, 4 * kVt / kG);
    // The reach tends to vx * vt / g = 2.77. After 100 s the remaining exponential is too small
    // for a float to show, so equality is allowed here.
    EXPECT_LE(flight.Position(100).x, 4 * kVt / kG);
    EXPECT_NEAR(flight.Velocity(100).y, -kVt, 1e-4f);

    flight.Fire({1, 1, 1}, {0, 5, 0}, {0, -kG, 0}, kVt);  // vertical: no horizontal motion at all
    EXPECT_EQ(flight.horizontalDirection, glm::vec3(0));
    EXPECT_EQ(flight.Position(0.7f).x, 1.0f);
    EXPECT_EQ(flight.Position(0.7f).z, 1.0f);
}

TEST_F(FlightModelTest, ShootLinearDragLandsOnTheTarget) {
    BallScene scene;
    struct Case {
        glm::vec3 from, target;
        float time;
    };
    // The second shot flies towards -z and the others towards +z, with times from a very fast 0.1
    // s to a lob of 2.5 s.
    for (Case c : {Case{{0, 1, -5}, {1, 0, 3}, 1.0f}, Case{{2, 0.4f, 5.5f}, {-2.4f, 0, -5.8f}, 0.6f},
                   Case{{0, 3, -1}, {0, 0, 0.5f}, 2.5f}, Case{{-1, 1.2f, -4}, {2, 0, 4}, 0.1f}}) {
        scene.ball->transform().SetPosition(c.from);
        scene.ball->Shoot(c.target, c.time, 0.3f, 1.5f);
        glm::vec3 land = scene.ball->PositionAfterTime(c.time);
        EXPECT_NEAR(land.x, c.target.x, 1e-4f);
        EXPECT_NEAR(land.y, 0.0f, 1e-4f);
        EXPECT_NEAR(land.z, c.target.z, 1e-4f);
        // The stored landing point is the target itself with y set to 0, so it is compared
        // exactly, while the computed path above gets a tolerance.
        EXPECT_EQ(scene.ball->landingPositionOnTable(), glm::vec3(c.target.x, 0, c.target.z));
        EXPECT_EQ(scene.ball->flightTime(), c.time);
        // A straight shot's stored net crossing lies on the net plane.
        if (c.from.x == c.target.x) {
            // Only the third shot keeps its x and gets here.
            EXPECT_NEAR(scene.ball->positionAtNet().z, 0.0f, 1e-3f) << c.from.z;
        }
    }
    EXPECT_EQ(scene.ball->penalty, 0.3f);
    EXPECT_EQ(scene.ball->pressure, 1.5f);
}

TEST_F(FlightModelTest, ApexOfADescendingShotIsOneHundredthOfASecondIn) {
    BallScene scene;
    scene.ball->transform().SetPosition({0, 3, -1});
    scene.ball->Shoot({0, 0, 1}, 0.2f, 0, 0);  // steeply down
    // Falling 3 in 0.2 s needs a downward launch, so the path has no top after the start.
    ASSERT_LE(scene.ball->initialVelocity().y, 0.0f);
    EXPECT_FLOAT_EQ(scene.ball->apexTime(), 0.01f);
    // The form with start and velocity must give the stored apex bit for bit.
    glm::vec3 expected = scene.ball->PositionAfterTime(0.01f, {0, 3, -1}, scene.ball->initialVelocity());
    EXPECT_EQ(scene.ball->apex(), expected);

    scene.ball->transform().SetPosition({0, 1, -4});
    scene.ball->Shoot({0, 0, 4}, 1.5f, 0, 0);
    glm::vec3 top = scene.ball->apex();
    // For a rising launch the apex is the real one, where the vertical speed passes through zero.
    EXPECT_NEAR(scene.ball->symFlight.Velocity(scene.ball->apexTime()).y, 0.0f, 1e-4f);
    EXPECT_GT(top.y, scene.ball->PositionAfterTime(scene.ball->apexTime() + 0.05f).y);
}

TEST_F(FlightModelTest, StrokeSoundIsLoudAndLowForFastFlights) {
    BallScene scene;
    struct Case {
        float time, volume, pitch;
    };
    // Volume falls from 1 to 0.2 and pitch rises from 1 to 1.25 as the flight time goes from 0.2
    // to 2.2 s, with both held beyond those ends. At 1.2 s, half way, that is 1 - 0.5 * 0.8 = 0.6
    // and 1 + 0.5 * 0.25 = 1.125.
    for (Case c : {Case{0.1f, 1, 1}, Case{0.2f, 1, 1}, Case{1.2f, 0.6f, 1.125f}, Case{2.2f, 0.2f, 1.25f},
                   Case{4, 0.2f, 1.25f}}) {
        // Emptied for each shot so that the size check proves one sound per stroke.
        scene.sounds.clear();
        scene.ball->transform().SetPosition({0, 1, -4});
        scene.ball->Shoot({0, 0, 3}, c.time, 0, 0);
        ASSERT_EQ(scene.sounds.size(), 1u);
        EXPECT_EQ(scene.sounds[0].clip, "hitHard");
        EXPECT_NEAR(scene.sounds[0].volume, c.volume, 1e-5f) << c.time;
        EXPECT_NEAR(scene.sounds[0].pitch, c.pitch, 1e-5f) << c.time;
    }
    scene.sounds.clear();
    scene.ball->hitHard.clear();  // a missing clip silences the stroke and nothing else
    scene.ball->Shoot({0, 0, 3}, 1, 0, 0);
    EXPECT_TRUE(scene.sounds.empty());
    EXPECT_TRUE(scene.ball->symFlight.active());
}

TEST_F(FlightModelTest, ClearanceSearchFindsTheFlattestClearingTime) {
    BallScene scene;
    scene.ball->transform().SetPosition({0, 1, -5});
    float t = scene.ball->minTimeForHeightAndPosition(0.3f, {0, 0, 4});
    // Straight ahead the path to the net is |z|: the first grid time that clears, and its
    // predecessor does not.
    float required = Table::kNetHeight + 0.3f - 1.0f;
    // Heights here are relative to the launch point, hence the 1.0 taken off above. -1 is the drop
    // to the table, 5 the path to the net and 9 the path to the landing. The search grid has steps
    // of 0.05 s.
    EXPECT_GT(linear_drag::HeightAtNet(t, -1, 5, 9, kG, kVt), required);
    EXPECT_LE(linear_drag::HeightAtNet(t - 0.05f, -1, 5, 9, kG, kVt), required);
    // The second argument has no influence on the result; 123 stands out on purpose of the check.
    EXPECT_EQ(scene.ball->HeightAboweTheNetForTime(t, 123, -1, 5, 9, kG),
              linear_drag::HeightAtNet(t, -1, 5, 9, kG, kVt));

    // The net crossing height of the launch that minTime picks really clears the net.
    scene.ball->Shoot({0, 0, 4}, t, 0, 0);
    EXPECT_GT(scene.ball->positionAtNet().y, Table::kNetHeight + 0.3f);

    // Nothing within 5 s clears a net 50 above: about 5 comes back.
    EXPECT_NEAR(scene.ball->minTimeForHeightAndPosition(50, {0, 0, 4}), 5.0f, 0.06f);
    // A target on the ball's own side never reaches the net plane: no NaN, just "nothing clears".
    float own = scene.ball->minTimeForHeightAndPosition(0.3f, {0, 0, -2});
    EXPECT_NEAR(own, 5.0f, 0.06f);
}

TEST_F(FlightModelTest, AimingByClearanceCrossesTheNetAtTheWantedHeight) {
    BallScene scene;
    scene.ball->transform().SetPosition({0.5f, 1.0f, -5});
    // This form is given a clearance instead of a time and has to find the flight time itself.
    scene.ball->Shoot(0.4f, glm::vec3(-1, 0, 4));
    float x2 = Vector3Ex::HorizontalDistance({0.5f, 1, -5}, {-1, 0, 4});
    glm::vec3 n = glm::vec3(-1.5f, 0, 9) / x2;
    float x1 = 5 * std::fabs(n.z);
    float t2 = scene.ball->flightTime();
    ASSERT_GT(t2, 0.2f);
    ASSERT_LT(t2, 3.0f);
    // The root function is zero when a flight of this time crosses the net plane at the wanted
    // height, again measured from the launch height of 1.
    EXPECT_NEAR(scene.ball->RootFunction(t2, x1, x2, Table::kNetHeight + 0.4f - 1, -1, kG), 0.0f, 0.05f);
    EXPECT_EQ(scene.ball->landingPositionOnTable(), glm::vec3(-1, 0, 4));
    glm::vec3 land = scene.ball->PositionAfterTime(t2);
    EXPECT_NEAR(land.z, 4.0f, 1e-4f);
}

TEST_F(FlightModelTest, BisectionWithoutASignChangeReportsAnImpossibleShot) {
    BallScene scene;
    engine::LogCapture log;
    // Wanted height far above anything reachable: every root is negative.
    float t = scene.ball->TimeOfFlightByBisectMethod(5, 9, 80, -1, kG, 0.01f, 10, 0.1f, 3);
    // Failure is only logged; the call still returns a time that can be used.
    EXPECT_TRUE(log.Contains("Impossible shot"));
    EXPECT_GE(t, 0.1f);
    EXPECT_LT(t, 4.0f);
    // With a sign change it converges to the root within the tolerance.
    log.Clear();
    float h1 = 1.0f;
    // Twelve halvings shrink the 2.9 s bracket to about 0.0007, below the tolerance of 0.001.
    float r = scene.ball->TimeOfFlightByBisectMethod(5, 9, h1, -1, kG, 0.001f, 40, 0.1f, 3);
    EXPECT_FALSE(log.Contains("Impossible shot"));
    EXPECT_NEAR(scene.ball->RootFunction(r, 5, 9, h1, -1, kG), 0.0f, 0.02f);
    // The bracket answers: clamped from below to minTime.
    EXPECT_GE(scene.ball->timeOfFlightShootLinearDrag(-50, -1, 5, 9, kG, {0, 0, 1}, 0.2f), 0.2f);
}

}  // namespace
