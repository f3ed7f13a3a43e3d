#pragma once
// One point as it was seen: every sampled moment holds the ball, both players (root and every
// bone of the rig), the camera and the time since the recording began. A ring buffer that grows
// as a point needs it, up to the longest point worth keeping: a longer one keeps its last part.
// The room is kept from point to point, so once the longest point so far has been recorded a
// frame allocates nothing; a match nobody records costs nothing.
#include <array>
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/CharacterRig.h"

struct ReplayPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct ReplayBody {
    ReplayPose root;
    bool hasBones = false;
    std::array<ReplayPose, engine::CharacterRig::kBoneCount> bones{};  // local to their parents
};

struct ReplayFrame {
    float time = 0.0f;  // game seconds since the recording began
    ReplayPose ball;
    std::array<ReplayBody, 2> players{};
    ReplayPose camera;
};

class ReplayRecording {
public:
    explicit ReplayRecording(std::size_t limit = 1) { SetLimit(limit); }
    // The most frames kept (at least one); drops what was recorded.
    void SetLimit(std::size_t limit);
    void Clear() { start_ = size_ = 0; }
    // The slot the next frame goes into (the oldest one when full); Commit makes it count.
    ReplayFrame& Next();
    void Commit();
    std::size_t size() const { return size_; }
    std::size_t limit() const { return limit_; }
    // Frames allocated so far: as many as the longest point recorded needed.
    std::size_t allocated() const { return frames_.size(); }
    bool empty() const { return size_ == 0; }
    // Oldest first.
    const ReplayFrame& operator[](std::size_t i) const { return frames_[(start_ + i) % frames_.size()]; }
    float startTime() const { return empty() ? 0.0f : (*this)[0].time; }
    float endTime() const { return empty() ? 0.0f : (*this)[size_ - 1].time; }
    // The moment `time` between the two frames around it (clamped to the ends).
    ReplayFrame Sample(float time) const;

private:
    std::vector<ReplayFrame> frames_;
    std::size_t limit_ = 1;
    std::size_t start_ = 0;
    std::size_t size_ = 0;
};
