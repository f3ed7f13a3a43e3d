#pragma once
// The analytic reach of a two-bone limb (upper arm and forearm, thigh and calf): the joint bends
// towards a pole so the limb's end lands on a target, or as near as the limb's length allows.
// Bones point down their own -y axis at rest.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// The shortest-arc rotation taking unit vector `from` onto unit vector `to`.
glm::quat RotationBetween(const glm::vec3& from, const glm::vec3& to);

struct TwoBoneLimb {
    glm::vec3 root{0.0f};                              // the first joint (the shoulder, the hip)
    glm::quat parentRotation{1.0f, 0.0f, 0.0f, 0.0f};  // of the bone the limb hangs from
    float upperLength = 0.0f;                          // first joint to the middle one
    float lowerLength = 0.0f;                          // middle joint to the limb's end
};

// Turns the two bones' local rotations towards the reach by `weight` (0 leaves them, 1 puts the
// end on the target). `target` and `pole` (the side the middle joint bends to) are in the frame
// `limb.root` and `limb.parentRotation` are given in.
void ReachTwoBone(const TwoBoneLimb& limb, const glm::vec3& target, const glm::vec3& pole, float weight,
                  glm::quat& upperRotation, glm::quat& lowerRotation);

}  // namespace engine
