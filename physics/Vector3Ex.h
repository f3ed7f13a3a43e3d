#pragma once
// Vector operations in the court frame (x across, y up, z along the table, net at z = 0).
#include <cmath>

#include <glm/glm.hpp>

class Vector3Ex {
public:
    // The same point or direction seen from the other side of the net.
    static glm::vec3 Mirror(const glm::vec3& v) { return {-v.x, v.y, -v.z}; }
    static glm::vec3 OnGround(const glm::vec3& v, float y) { return {v.x, y, v.z}; }
    static float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
        float dx = b.x - a.x, dz = b.z - a.z;
        return std::sqrt(dx * dx + dz * dz);
    }
};
