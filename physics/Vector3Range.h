#pragma once
// A box of allowed positions (per-axis bounds), used to keep a tracked point inside limits.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

class Vector3Range {
public:
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    Vector3Range() = default;
    Vector3Range(const glm::vec3& min, const glm::vec3& max) : min(min), max(max) {}

    // Each component clamped to its own bounds.
    glm::vec3 Clamp(const glm::vec3& position) const { return glm::clamp(position, min, max); }

    // {"min": vector, "max": vector}; throws std::invalid_argument on malformed values.
    static Vector3Range FromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json ToJson() const;
};
