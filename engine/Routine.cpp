/*
 * Records in a coroutine's promise what it waits for, each time it suspends on one of the wait
 * objects. Begin stamps the wait with the world's frame and physics step counts; timed waits add a
 * deadline, the others a condition or a routine id. An exception that leaves a routine's body ends
 * up here too, as a log line.
 */
#include "engine/Routine.h"

#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {
WaitState Begin(WaitKind kind) {
    const auto& c = World::Current().clocks();
    WaitState w;
    w.kind = kind;
    w.frame = c.frameCount;
    w.fixedStep = c.fixedStepCount;
    return w;
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; the game goes on, as with any other component error.
    try {
        // Rethrows the exception being handled, so the catch clauses below can tell its type.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::Error("Routine failed with an unknown error");
    }
}

void WaitForFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = Begin(WaitKind::Frame);
}

void WaitForFixedStep::await_suspend(Routine::Handle h) const {
    h.promise().wait = Begin(WaitKind::FixedStep);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    WaitState w = Begin(WaitKind::GameSeconds);
    // An absolute deadline on the game clock: at time 10 a wait of 0.5 stores 10.5.
    w.until = World::Current().clocks().time + seconds;
    h.promise().wait = std::move(w);
}

void WaitForRealSeconds::await_suspend(Routine::Handle h) const {
    WaitState w = Begin(WaitKind::RealSeconds);
    w.until = World::Current().clocks().realtime + seconds;
    h.promise().wait = std::move(w);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    WaitState w = Begin(WaitKind::Until);
    w.condition = condition;
    h.promise().wait = std::move(w);
}

// When the other routine is no longer running, the caller goes on at once without suspending.
bool WaitForRoutine::await_ready() const noexcept {
    return !World::Current().IsRoutineRunning(routine);
}

void WaitForRoutine::await_suspend(Routine::Handle h) const {
    WaitState w = Begin(WaitKind::Routine);
    w.routine = routine;
    h.promise().wait = std::move(w);
}

}  // namespace engine
