#pragma once
// Strict readers for the fields of the physics value types in data assets: a present field of the
// wrong type is an error naming the field (std::invalid_argument); a missing one keeps its default.
#include <string_view>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace json_fields {

void RequireObject(const nlohmann::ordered_json& j, std::string_view what);
void Read(const nlohmann::ordered_json& j, const char* key, float& out);
void Read(const nlohmann::ordered_json& j, const char* key, int& out);
void Read(const nlohmann::ordered_json& j, const char* key, bool& out);
// A vector is {"x":..,"y":..,"z":..} or [x, y, z].
void Read(const nlohmann::ordered_json& j, const char* key, glm::vec3& out);
glm::vec3 ParseVector(const nlohmann::ordered_json& j, std::string_view what);
nlohmann::ordered_json VectorJson(const glm::vec3& v);

}  // namespace json_fields
