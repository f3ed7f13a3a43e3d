#pragma once
// Resumable routines: C++20 coroutines that a component starts and that stop with it.
//
//   engine::Routine Blink(Marker* m) {
//       co_await engine::WaitForSeconds(0.5f);   // game time: stands still while paused
//       co_await engine::WaitForFixedStep();     // right after the next physics step
//       co_await engine::WaitUntil([m] { return m->done; });
//   }
//   StartRoutine(Blink(this));
//
// A started routine runs at once up to its first wait. The world resumes it in the phase its
// wait belongs to (see World::Tick), never earlier than the wait allows.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

enum class WaitKind { None, Frame, FixedStep, GameSeconds, RealSeconds, Until, Routine };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0.0;       // for the two clocks
    long long frame = 0;      // frame in which a one-frame wait began
    long long fixedStep = 0;  // physics step count when a step wait began
    RoutineId routine = 0;    // routine waited for
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Base of the wait objects: stores the wait in the promise and suspends.
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

struct WaitForFrame : WaitBase {
    void await_suspend(Routine::Handle h) const;
};
struct WaitForFixedStep : WaitBase {
    void await_suspend(Routine::Handle h) const;
};
struct WaitForSeconds : WaitBase {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const;
};
struct WaitForRealSeconds : WaitBase {
    explicit WaitForRealSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const;
};
struct WaitUntil : WaitBase {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    void await_suspend(Routine::Handle h) const;
};
// Waits until another routine (started with StartRoutine) has finished or was stopped.
struct WaitForRoutine : WaitBase {
    explicit WaitForRoutine(RoutineId r) : routine(r) {}
    RoutineId routine;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const;
};

}  // namespace engine
