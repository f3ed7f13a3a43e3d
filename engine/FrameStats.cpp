/*
 * Keeps frame timings in one process-wide store and turns them into medians and a line of text.
 * Record always updates the last frame but fills the ring only while the readout is shown, and
 * Median works on what the ring holds.
 */
#include "engine/FrameStats.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace engine {
namespace {
struct Store {
    bool shown = false;
    std::vector<FrameTiming> ring;  // taken the first time a frame is kept
    std::size_t next = 0, count = 0;
    FrameTiming last;
};
Store& S() {
    static Store s;
    return s;
}

// Reorders v. An even count gives the upper of the two middle values: 1, 2, 3, 4 yields 3. No
// samples yield zero.
template <class T>
T MedianOf(std::vector<T>& v) {
    if (v.empty()) return T{};
    auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}
}  // namespace

bool FrameStats::shown() {
    return S().shown;
}
void FrameStats::SetShown(bool shown) {
    S().shown = shown;
}

void FrameStats::Record(const FrameTiming& frame) {
    Store& s = S();
    s.last = frame;
    // Only a readout that is asked for keeps its frames: nobody pays for the ring otherwise.
    if (!s.shown) return;
    if (s.ring.empty()) s.ring.resize(kCapacity);
    s.ring[s.next] = frame;
    // After slot 35999 the index returns to 0 and overwrites the oldest frame, while count stays
    // at kCapacity.
    s.next = (s.next + 1) % kCapacity;
    s.count = std::min(s.count + 1, kCapacity);
}

void FrameStats::Clear() {
    Store& s = S();
    // The ring keeps its memory; a count of zero is enough to hide the old samples.
    s.next = s.count = 0;
    s.last = {};
}

std::size_t FrameStats::count() {
    return S().count;
}
const FrameTiming& FrameStats::last() {
    return S().last;
}

// Slots 0 to count - 1 are the filled ones, and their order does not matter here. Each figure gets
// its own median, so the result may match no single frame.
FrameTiming FrameStats::Median() {
    const Store& s = S();
    std::vector<double> values(s.count);
    auto median = [&](double FrameTiming::*field) {
        // Refilled for each field, because MedianOf shuffles the values.
        for (std::size_t i = 0; i < s.count; ++i) values[i] = s.ring[i].*field;
        return MedianOf(values);
    };
    FrameTiming m;
    m.updateMs = median(&FrameTiming::updateMs);
    m.drawListMs = median(&FrameTiming::drawListMs);
    m.submitMs = median(&FrameTiming::submitMs);
    m.waitMs = median(&FrameTiming::waitMs);
    m.frameMs = median(&FrameTiming::frameMs);
    std::vector<std::size_t> counts(s.count);
    for (std::size_t i = 0; i < s.count; ++i) counts[i] = s.ring[i].triangles;
    m.triangles = MedianOf(counts);
    for (std::size_t i = 0; i < s.count; ++i) counts[i] = s.ring[i].drawCalls;
    m.drawCalls = MedianOf(counts);
    return m;
}

std::string FrameStats::Describe(const FrameTiming& f) {
    char b[200];
    std::snprintf(b, sizeof b,
                  "fps %.1f | update %.2f ms | draw list %.2f ms | GL submit %.2f ms | wait %.2f ms | %zu "
                  "tris, %zu draws",
                  f.fps(), f.updateMs, f.drawListMs, f.submitMs, f.waitMs, f.triangles, f.drawCalls);
    return b;
}

}  // namespace engine
