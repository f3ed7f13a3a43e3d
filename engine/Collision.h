#pragma once
// What a component hears when its body touches another: the other object and its tag.
#include <string>

#include <glm/glm.hpp>

namespace engine {

class GameObject;

struct Collision {
    GameObject* other = nullptr;
    std::string otherTag;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace engine
