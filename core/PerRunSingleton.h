#pragma once
// A service that belongs to one run of the game: made on first use in a run, and made afresh on
// first use after engine::World::Reset() starts the next run, as a restarted program would, so
// nothing one run loaded, drew or counted leaks into the next (tests restart between cases).
//
// Main thread only, like the world it follows: the engine calls every component there, and
// World::Reset() must not race a use of the old run's object, which no lock here could prevent.
// Worker threads (web requests, the room client) hand their results to the main thread first.
#include <cstdint>
#include <memory>

#include "engine/World.h"

template <class T>
class PerRunSingleton {
public:
    struct NothingMore {
        void operator()(T&) const {}
    };

    // The run's object, default-constructed.
    static T& Get() {
        return *Get([] { return std::make_unique<T>(); });
    }

    // The run's object as |make| builds it (a std::unique_ptr to T or a subclass; null means none
    // yet, and the next call tries again). |ready| then runs on it once it is held, so a load that
    // asks for the service again gets this object rather than a second one.
    template <class Make, class Ready = NothingMore>
    static T* Get(Make make, Ready ready = {}) {
        Slot& s = TheSlot();
        const std::uint64_t run = engine::World::Generation();
        if (!s.held || s.run != run) {
            // The new object is made before the old one goes, as a plain assignment would.
            std::unique_ptr<T> made = make();
            s.held = std::move(made);
            s.run = run;
            if (s.held) ready(*s.held);
        }
        return s.held.get();
    }

private:
    struct Slot {
        std::unique_ptr<T> held;
        std::uint64_t run = 0;
    };
    static Slot& TheSlot() {
        static Slot slot;
        return slot;
    }
};
