/*
 * Blends one pose into another in place, pairing bones and targets by index.
 */
#include "engine/animation/Pose.h"

#include <algorithm>

namespace engine {

void BlendInto(Pose& a, const Pose& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const std::size_t bones = std::min(a.bones.size(), b.bones.size());
    for (std::size_t i = 0; i < bones; ++i) {
        a.bones[i].position = glm::mix(a.bones[i].position, b.bones[i].position, t);
        // Slerp takes the shorter arc and keeps unit quaternions at unit length, which mixing the
        // four components one by one would not.
        a.bones[i].rotation = glm::slerp(a.bones[i].rotation, b.bones[i].rotation, t);
    }
    const std::size_t targets = std::min(a.targets.size(), b.targets.size());
    for (std::size_t i = 0; i < targets; ++i) {
        a.targets[i].position = glm::mix(a.targets[i].position, b.targets[i].position, t);
        a.targets[i].weight = a.targets[i].weight + (b.targets[i].weight - a.targets[i].weight) * t;
    }
}

}  // namespace engine
