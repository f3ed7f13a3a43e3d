/*
 * Keeps frames in a ring: Next hands out a slot to fill and Commit makes it part of the recording.
 * Sample rebuilds a moment by binary search and blending the two neighbours. Next must come before
 * Commit, which takes a remainder by the number of slots.
 */
#include "match/ReplayRecording.h"

#include <algorithm>

namespace {
ReplayPose Blend(const ReplayPose& a, const ReplayPose& b, float f) {
    return {glm::mix(a.position, b.position, f), glm::slerp(a.rotation, b.rotation, f)};
}
}  // namespace

void ReplayRecording::SetLimit(std::size_t limit) {
    limit_ = std::max<std::size_t>(limit, 1);
    frames_.clear();
    frames_.shrink_to_fit();
    Clear();
}

// When the ring is full this is the oldest frame, still counted, so fill it and commit before
// reading again. A reused slot holds its old contents, and growing can move the slots, so keep no
// reference across calls.
ReplayFrame& ReplayRecording::Next() {
    // Below the limit the ring has not wrapped (start_ is 0), so it can grow at its end.
    if (size_ == frames_.size() && frames_.size() < limit_) frames_.emplace_back();
    return frames_[(start_ + size_) % frames_.size()];
}

void ReplayRecording::Commit() {
    if (size_ < frames_.size())
        ++size_;
    else
        start_ = (start_ + 1) % frames_.size();
}

ReplayFrame ReplayRecording::Sample(float time) const {
    if (empty()) return {};
    if (time <= startTime()) return (*this)[0];
    if (time >= endTime()) return (*this)[size_ - 1];
    // The first frame at or after `time`.
    std::size_t lo = 0, hi = size_ - 1;
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if ((*this)[mid].time < time)
            lo = mid + 1;
        else
            hi = mid;
    }
    const ReplayFrame& b = (*this)[lo];
    if (lo == 0 || b.time == time) return b;
    const ReplayFrame& a = (*this)[lo - 1];
    // With frames at 1.0 and 1.2, time 1.05 gives f = 0.25.
    const float f = (time - a.time) / std::max(b.time - a.time, 1e-6f);
    ReplayFrame out = a;
    out.time = time;
    out.ball = Blend(a.ball, b.ball, f);
    out.camera = Blend(a.camera, b.camera, f);
    for (std::size_t p = 0; p < out.players.size(); ++p) {
        out.players[p].root = Blend(a.players[p].root, b.players[p].root, f);
        // Without bones on both sides the pose keeps the earlier frame's bones.
        if (!a.players[p].hasBones || !b.players[p].hasBones) continue;
        for (std::size_t k = 0; k < out.players[p].bones.size(); ++k)
            out.players[p].bones[k] = Blend(a.players[p].bones[k], b.players[p].bones[k], f);
    }
    return out;
}
