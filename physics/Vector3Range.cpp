/*
 * Converts a box of bounds to and from a JSON object holding its two corners, min and max, each as
 * a vector.
 */
#include "physics/Vector3Range.h"

#include "physics/JsonFields.h"

Vector3Range Vector3Range::FromJson(const nlohmann::ordered_json& j) {
    json_fields::RequireObject(j, "vector range");
    Vector3Range r;
    json_fields::Read(j, "min", r.min);
    json_fields::Read(j, "max", r.max);
    return r;
}

nlohmann::ordered_json Vector3Range::ToJson() const {
    nlohmann::ordered_json j;
    j["min"] = json_fields::VectorJson(min);
    j["max"] = json_fields::VectorJson(max);
    return j;
}
