/*
 * Works out where a limb's middle joint goes from the two bone lengths and the distance to the
 * target. The resulting bone directions become world rotations away from straight down, then local
 * ones, and the caller's rotations are slerped towards those by weight. RotationBetween reads a
 * dot product as a cosine, so its inputs must be unit length.
 */
#include "engine/animation/TwoBoneReach.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

glm::quat RotationBetween(const glm::vec3& a, const glm::vec3& b) {
    const float d = glm::dot(a, b);
    if (d > 0.999999f) return glm::quat(1, 0, 0, 0);
    // Opposite vectors have a zero cross product, so the half turn needs some perpendicular axis;
    // the second cross product serves when a lies along x.
    if (d < -0.999999f) {
        glm::vec3 axis = glm::cross(a, glm::vec3(1, 0, 0));
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(a, glm::vec3(0, 0, 1));
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 c = glm::cross(a, b);
    return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

void ReachTwoBone(const TwoBoneLimb& limb, const glm::vec3& target, const glm::vec3& pole, float weight,
                  glm::quat& upperRotation, glm::quat& lowerRotation) {
    if (weight <= 0.0f) return;
    const glm::vec3& shoulder = limb.root;
    const float a = limb.upperLength, b = limb.lowerLength;
    glm::vec3 toTarget = target - shoulder;
    float d = glm::length(toTarget);
    glm::vec3 dir = d > 1e-5f ? toTarget / d : glm::vec3(0, -1, 0);
    // A target out of reach (or inside the folded limb) is reached for as far as the limb goes.
    d = glm::clamp(d, std::fabs(a - b) + 1e-4f, a + b - 1e-4f);
    // Law of cosines for the angle at the root: lengths 3 and 4 with d = 5 give cosA 0.6 and sinA
    // 0.8, so the elbow sits 1.8 along dir and 2.4 along bend.
    const float cosA = glm::clamp((a * a + d * d - b * b) / (2.0f * a * d), -1.0f, 1.0f);
    const float sinA = std::sqrt(1.0f - cosA * cosA);
    glm::vec3 bend = pole - dir * glm::dot(pole, dir);
    if (glm::dot(bend, bend) < 1e-6f) bend = glm::vec3(0, 0, -1) - dir * dir.z;
    if (glm::dot(bend, bend) < 1e-6f) bend = glm::vec3(1, 0, 0);
    bend = glm::normalize(bend);
    const glm::vec3 elbow = shoulder + a * (cosA * dir + sinA * bend);
    const glm::vec3 end = shoulder + dir * d;

    const glm::vec3 down(0, -1, 0);
    const glm::quat upperWorld = RotationBetween(down, glm::normalize(elbow - shoulder));
    const glm::quat lowerWorld = RotationBetween(down, glm::normalize(end - elbow));
    const glm::quat upperLocal = glm::inverse(limb.parentRotation) * upperWorld;
    // The lower bone hangs from the upper one, so its local rotation is taken relative to the full
    // reach, before any weighting.
    const glm::quat lowerLocal = glm::inverse(upperWorld) * lowerWorld;
    upperRotation = glm::slerp(upperRotation, upperLocal, weight);
    lowerRotation = glm::slerp(lowerRotation, lowerLocal, weight);
}

}  // namespace engine
