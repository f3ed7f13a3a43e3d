#pragma once
// A skeleton pose: local position and rotation per bound bone, plus reach targets (points a limb
// should touch) that a rig resolves after blending.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct BonePose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct PoseTarget {
    glm::vec3 position{0.0f};
    // 0 leaves the limb to the clip, 1 puts it on the target.
    float weight = 0.0f;
};

struct Pose {
    std::vector<BonePose> bones;
    std::vector<PoseTarget> targets;
};

// Blends from a towards b by t (0 gives a, 1 gives b). Poses of different sizes keep a's extra
// entries, so a half-built pose never reads past the other's end.
void BlendInto(Pose& a, const Pose& b, float t);

}  // namespace engine
