#pragma once
// What a drawn frame cost: CPU milliseconds split into the world's update, building the draw
// lists, handing them to GL and waiting (for the driver, the display or the frame cap), plus the
// triangles and draw calls sent. The window records every frame; whether the readout is shown
// (--stats, F3) is kept here so game code can hide its own frame-rate label without knowing the
// window. While the readout is shown, samples go into a fixed ring (taken once, then recording
// never allocates); otherwise only the last frame is kept.
#include <cstddef>
#include <string>

namespace engine {

struct FrameTiming {
    double updateMs = 0.0, drawListMs = 0.0, submitMs = 0.0, waitMs = 0.0;
    double frameMs = 0.0;  // from the start of one frame to the start of the next
    std::size_t triangles = 0, drawCalls = 0;
    double fps() const { return frameMs > 0.0 ? 1000.0 / frameMs : 0.0; }
};

class FrameStats {
public:
    static constexpr std::size_t kCapacity = 36000;  // ten minutes at 60 Hz

    static bool shown();
    static void SetShown(bool shown);

    static void Record(const FrameTiming& frame);
    static void Clear();
    static std::size_t count();
    static const FrameTiming& last();
    // Each figure's median over the frames recorded while shown (the latest kCapacity of them).
    static FrameTiming Median();
    // "fps 91.3 | update 0.42 ms | draw list 0.31 ms | GL submit 6.10 ms | wait 4.02 ms | 18204 tris, 61
    // draws"
    static std::string Describe(const FrameTiming& frame);
};

}  // namespace engine
