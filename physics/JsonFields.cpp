/*
 * Reads typed fields out of JSON objects and turns bad data into exceptions. Each Read looks its
 * key up, leaves the output alone when the key is absent, and otherwise checks type and range
 * before assigning, so a failed read does not change the output either. ParseVector builds on the
 * float reader, and VectorJson writes the object form it accepts.
 */
#include "physics/JsonFields.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/Json.h"

namespace json_fields {
namespace {
[[noreturn]] void Fail(std::string_view what, std::string_view problem) {
    throw std::invalid_argument(std::string(what) + ": " + std::string(problem));
}
float AsFloat(const nlohmann::ordered_json& v, std::string_view what) {
    if (!v.is_number()) Fail(what, "not a number");
    // A value beyond float range would become infinity (or undefined behaviour).
    auto f = engine::json::ToFloat(v);
    if (!f) Fail(what, "out of range");
    return *f;
}
}  // namespace

// Call this before the Read functions: a lookup in a value that is not an object finds nothing, so
// every field would silently keep its default.
void RequireObject(const nlohmann::ordered_json& j, std::string_view what) {
    if (!j.is_object()) Fail(what, "not an object");
}

void Read(const nlohmann::ordered_json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it != j.end()) out = AsFloat(*it, key);
}

void Read(const nlohmann::ordered_json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // The stored type decides, not the value: 3 passes, 3.0 is rejected.
    if (!it->is_number_integer()) Fail(key, "not an integer");
    auto v = engine::json::ToInt32(*it);
    if (!v) Fail(key, "out of range");
    out = *v;
}

void Read(const nlohmann::ordered_json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_boolean()) Fail(key, "not a boolean");
    out = it->get<bool>();
}

glm::vec3 ParseVector(const nlohmann::ordered_json& j, std::string_view what) {
    glm::vec3 v(0.0f);
    if (j.is_array()) {
        if (j.size() != 3) Fail(what, "a vector needs three numbers");
        for (int i = 0; i < 3; ++i) v[i] = AsFloat(j[static_cast<std::size_t>(i)], what);
        return v;
    }
    if (!j.is_object()) Fail(what, "not a vector");
    Read(j, "x", v.x);
    Read(j, "y", v.y);
    Read(j, "z", v.z);
    return v;
}

void Read(const nlohmann::ordered_json& j, const char* key, glm::vec3& out) {
    auto it = j.find(key);
    // A present vector replaces all three components: {"y": 2} gives (0, 2, 0), whatever out held
    // before.
    if (it != j.end()) out = ParseVector(*it, key);
}

nlohmann::ordered_json VectorJson(const glm::vec3& v) {
    nlohmann::ordered_json j;
    j["x"] = v.x;
    j["y"] = v.y;
    j["z"] = v.z;
    return j;
}

}  // namespace json_fields
