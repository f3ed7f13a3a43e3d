/*
 * Runs coroutine routines in a test world and checks the frame, clock and phase in which each wait
 * resumes. A routine is started on a component and runs at once to its first co_await; after that
 * the world resumes it as frames are stepped with HeadlessRunner::RunFrames or World::Tick.
 * Results come back through pointers to locals of the test, or through the event list of the host
 * component. The later tests cover routines stopped by their owner or by themselves, one routine
 * waiting for another, and the time at which the world next needs a frame.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
// Logs its own engine callbacks in one list. A routine can push into the same list, so a single
// comparison shows the order of physics step, routine and update.
struct Host : Component {
    std::vector<std::string> events;
    bool physicsPhaseSeen = false;
    void FixedUpdate() override { events.push_back("fixed"); }
    void Update() override { events.push_back("update"); }
};

// Reports through pointers, so the targets must outlive the routine. Tests preset them to -1, and
// a value still at -1 means the wait has not ended.
Routine WaitGame(float seconds, double* resumedAt, long long* frame) {
    co_await WaitForSeconds(seconds);
    *resumedAt = World::Current().clocks().time;
    *frame = Time::frameCount();
}

Routine WaitReal(float seconds, double* resumedAt) {
    co_await WaitForRealSeconds(seconds);
    *resumedAt = World::Current().clocks().realtime;
}

using RoutineTest = testing_support::TestWorld;
}  // namespace

// With frames of 1/60 s the wait ends on the first frame whose game time reaches the target.
class RoutineScaleTest : public testing_support::TestWorld, public ::testing::WithParamInterface<float> {};

TEST_P(RoutineScaleTest, GameTimeWaitResumesOnTheFirstFrameAtOrPastTheTarget) {
    float scale = GetParam();
    Time::SetTimeScale(scale);
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    double resumedAt = -1;
    long long frame = -1;
    host->StartRoutine(WaitGame(1.0f, &resumedAt, &frame));
    HeadlessRunner::RunFrames(200);
    // One frame adds scale / 60 s of game time, so one second takes 60 frames at scale 1, 75 at
    // 0.8 and 30 at 2. The 1e-9 absorbs rounding: a quotient a hair above 30 would otherwise be
    // raised to 31.
    long long expectedFrame = static_cast<long long>(std::ceil(1.0 / (scale / 60.0) - 1e-9));
    EXPECT_EQ(frame, expectedFrame);
    EXPECT_GE(resumedAt, 1.0 - 1e-9);
    // Together with the check above, this allows an overshoot of less than one scaled frame.
    EXPECT_LT(resumedAt, 1.0 + scale / 60.0);
}
INSTANTIATE_TEST_SUITE_P(Scales, RoutineScaleTest, ::testing::Values(1.0f, 0.8f, 2.0f));

TEST_F(RoutineTest, PausedGameHoldsGameTimeWaitsButNotRealTimeWaits) {
    Time::SetTimeScale(0.0f);
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    double game = -1, real = -1;
    long long frame = -1;
    host->StartRoutine(WaitGame(0.5f, &game, &frame));
    host->StartRoutine(WaitReal(0.5f, &real));
    // 120 frames are two real seconds, far past both half-second waits, so only the zero time
    // scale can hold the game-time one.
    HeadlessRunner::RunFrames(120);
    EXPECT_EQ(frame, -1) << "a game-time wait must not end while paused";
    EXPECT_NEAR(real, 0.5, 1.0 / 60.0 + 1e-9);
    Time::SetTimeScale(1.0f);
    // 30 frames make exactly 0.5 s of game time; the 31st covers rounding in the sum.
    HeadlessRunner::RunFrames(31);
    EXPECT_NE(frame, -1);
}

TEST_F(RoutineTest, PhysicsStepWaitResumesRightAfterTheStepBeforeUpdate) {
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    // The host comes in as a parameter, not a capture: parameters are copied into the coroutine's
    // frame, while captures stay in the lambda object and are gone when it is.
    auto routine = [](Host* h) -> Routine {
        co_await WaitForFixedStep();
        h->events.push_back(Time::inFixedTimeStep() ? "routine-in-step" : "routine-outside-step");
    };
    World::Current().Tick(0.001);  // no step is due yet; starts the host
    host->events.clear();
    host->StartRoutine(routine(host));
    World::Current().Tick(0.001);
    EXPECT_EQ(host->events, (std::vector<std::string>{"update"})) << "no physics step, no resume";
    host->events.clear();
    // The three ticks add up to 0.022 s, and the list below expects exactly one physics step from
    // them.
    World::Current().Tick(0.02);
    EXPECT_EQ(host->events, (std::vector<std::string>{"fixed", "routine-in-step", "update"}));
}

TEST_F(RoutineTest, OneFrameWaitResumesNextFrameAndConditionWaitWhenTrue) {
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    int stage = 0;
    bool go = false;
    auto routine = [](int* s, bool* flag) -> Routine {
        *s = 1;
        co_await WaitForFrame();
        *s = 2;
        // The condition reads the flag through a pointer each time it is evaluated, so the test
        // can end the wait from outside by setting go.
        co_await WaitUntil([flag] { return *flag; });
        *s = 3;
    };
    host->StartRoutine(routine(&stage, &go));
    EXPECT_EQ(stage, 1) << "runs at once up to the first wait";
    World::Current().Tick(0.016);
    EXPECT_EQ(stage, 2);
    HeadlessRunner::RunFrames(5);
    EXPECT_EQ(stage, 2);
    go = true;
    World::Current().Tick(0.016);
    EXPECT_EQ(stage, 3);
    // A routine that has run to its end must no longer be counted by the world.
    EXPECT_EQ(World::Current().routineCount(), 0u);
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwner) {
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    int resumed = 0;
    auto routine = [](int* r) -> Routine {
        co_await WaitForSeconds(0.1f);
        ++*r;
    };
    host->StartRoutine(routine(&resumed));
    host->gameObject().SetActive(false);
    // The wait is 0.1 s, or 6 frames, so 30 frames would be plenty for a routine that had
    // survived.
    HeadlessRunner::RunFrames(30);
    EXPECT_EQ(resumed, 0) << "deactivating the object stops its routines";
    // Activating the object again must not revive the stopped routine. The final check for zero
    // covers both the first routine and the one started here.
    host->gameObject().SetActive(true);
    host->StartRoutine(routine(&resumed));
    GameObject::Destroy(&host->gameObject());
    HeadlessRunner::RunFrames(30);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(World::Current().routineCount(), 0u);
}

TEST_F(RoutineTest, RoutineCanStopItselfAndWaitForAnother) {
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    bool after = false;
    auto selfStop = [](Host* h, bool* a) -> Routine {
        // Called from inside the running routine, during StartRoutine. The body still goes on to
        // its next co_await, but must not be resumed from there.
        h->StopAllRoutines();
        co_await WaitForFrame();
        *a = true;
    };
    host->StartRoutine(selfStop(host, &after));
    HeadlessRunner::RunFrames(3);
    EXPECT_FALSE(after);
    EXPECT_EQ(World::Current().routineCount(), 0u);

    std::vector<int> order;
    auto child = [](std::vector<int>* o) -> Routine {
        co_await WaitForSeconds(0.05f);
        o->push_back(1);
    };
    // The child lambda is passed by value, so the parent holds its own copy. It starts the child
    // from within a routine and waits on the returned id; the order 1, 2 shows that the parent
    // resumed after the child's last push.
    auto parent = [](Host* h, std::vector<int>* o, decltype(child) c) -> Routine {
        RoutineId id = h->StartRoutine(c(o));
        co_await WaitForRoutine(id);
        o->push_back(2);
    };
    host->StartRoutine(parent(host, &order, child));
    HeadlessRunner::RunFrames(10);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// When the world next needs a frame of its own accord: what a resting window waits for.
TEST_F(RoutineTest, TheNextFrameIsDueAtTheFirstWaitToEndOrWhenAsked) {
    World& world = World::Current();
    HeadlessRunner::RunFrames(1);
    const double now = world.clocks().realtime;
    // With no routine and no request pending, the due time is a huge number instead of a special
    // flag.
    EXPECT_GT(world.NextFrameDue(), 1e100);  // only input could change anything

    auto* host = GameObject::Create("h")->AddComponent<Host>();
    double game = -1, real = -1;
    long long frame = -1;
    Time::SetTimeScale(0.5f);
    host->StartRoutine(WaitGame(1.0f, &game, &frame));  // two real seconds at half speed
    EXPECT_NEAR(world.NextFrameDue(), now + 2.0, 1e-6);
    host->StartRoutine(WaitReal(1.5f, &real));
    // The earliest of the pending moments wins: 1.5 s of real time comes before the 2 s that the
    // game-time wait needs.
    EXPECT_NEAR(world.NextFrameDue(), now + 1.5, 1e-6);
    world.RequestFrame(now + 0.25);
    EXPECT_NEAR(world.NextFrameDue(), now + 0.25, 1e-6);
    Time::SetTimeScale(0.0f);  // paused: the game-time wait never ends by itself
    // A later request must not push back the earlier one at 0.25 s.
    world.RequestFrame(now + 10.0);
    EXPECT_NEAR(world.NextFrameDue(), now + 0.25, 1e-6);
    world.Tick(0.3);  // the asked-for moment passed
    // The real-time wait keeps its fixed end at now + 1.5 although 0.3 s have passed, and the
    // paused game-time wait adds nothing.
    EXPECT_NEAR(world.NextFrameDue(), now + 1.5, 1e-6);

    host->StartRoutine([]() -> Routine { co_await WaitForFrame(); }());
    // A one-frame wait makes the next frame due immediately, so the result is the current real
    // time itself.
    EXPECT_EQ(world.NextFrameDue(), world.clocks().realtime);
    Time::SetTimeScale(1.0f);
}
