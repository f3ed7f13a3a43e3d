#pragma once
// A call at the start of every frame of the run it was made in: how a service of one run that
// waits on worker threads (web calls) takes their answers on the main thread. It leaves the
// frame when it goes, unless its run has already ended (the world it joined is gone then).
#include <cstdint>
#include <functional>

#include "engine/World.h"

class FramePump : public engine::FrameSystem {
public:
    explicit FramePump(std::function<void()> tick)
        : tick_(std::move(tick)), run_(engine::World::Generation()) {
        engine::World::Current().AddFrameSystem(this);
    }
    ~FramePump() override {
        if (run_ == engine::World::Generation()) engine::World::Current().RemoveFrameSystem(this);
    }
    FramePump(const FramePump&) = delete;
    FramePump& operator=(const FramePump&) = delete;

    void BeginFrame() override { tick_(); }

private:
    std::function<void()> tick_;
    std::uint64_t run_;
};
