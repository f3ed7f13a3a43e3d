#pragma once
// An infinite plane (normal and distance from the origin), for turning screen rays into points.
#include <cmath>

#include <glm/glm.hpp>

struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;  // normal . p + distance = 0 on the plane

    Plane() = default;
    Plane(const glm::vec3& inNormal, const glm::vec3& inPoint)
        : normal(glm::normalize(inNormal)), distance(-glm::dot(glm::normalize(inNormal), inPoint)) {}

    float GetDistanceToPoint(const glm::vec3& p) const { return glm::dot(normal, p) + distance; }

    // Distance along the ray to the plane; false when the ray runs parallel or away from it.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float& enter) const {
        float denom = glm::dot(direction, normal);
        if (std::fabs(denom) < 1e-12f) {
            enter = 0.0f;
            return false;
        }
        enter = -GetDistanceToPoint(origin) / denom;
        return enter > 0.0f;
    }
};
