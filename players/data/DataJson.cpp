/*
 * Reads optional strings, enums and colours from JSON objects and writes colours back. A missing
 * key leaves the caller's value alone, so defaults set beforehand survive, while a value of the
 * wrong kind throws with the key in its message.
 */
#include "players/data/DataJson.h"

#include <stdexcept>

#include "engine/Json.h"
#include "physics/JsonFields.h"

namespace data_json {

void ReadString(const nlohmann::ordered_json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_string()) throw std::invalid_argument(std::string(key) + ": not a string");
    out = it->get<std::string>();
}

// A string yields its position in `names`, so that array must follow the order of the enum's
// values; anything else goes to the plain field reader.
void ReadEnum(const nlohmann::ordered_json& j, const char* key, const std::string_view* names, int count,
              int& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string()) {
        const std::string text = it->get<std::string>();
        for (int i = 0; i < count; ++i) {
            if (names[i] == text) {
                out = i;
                return;
            }
        }
        throw std::invalid_argument(std::string(key) + ": unknown value '" + text + "'");
    }
    json_fields::Read(j, key, out);
}

void ReadColor(const nlohmann::ordered_json& j, const char* key, glm::vec4& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // Parts left out keep these values: {"r": 0.5} becomes (0.5, 0, 0, 1), and an array of three
    // is opaque.
    glm::vec4 c(0.0f, 0.0f, 0.0f, 1.0f);
    const nlohmann::ordered_json& v = *it;
    auto component = [&](const nlohmann::ordered_json& n) {
        if (!n.is_number()) throw std::invalid_argument(std::string(key) + ": colour parts must be numbers");
        const double f = engine::json::ToDouble(n).value_or(-1.0);
        // An unconvertible number becomes -1 and fails here; the negated test rejects NaN as well.
        if (!(f >= 0.0 && f <= 1.0))
            throw std::invalid_argument(std::string(key) + ": colour parts are 0..1");
        return static_cast<float>(f);
    };
    if (v.is_array()) {
        if (v.size() != 3 && v.size() != 4)
            throw std::invalid_argument(std::string(key) + ": a colour has 3 or 4 parts");
        for (std::size_t i = 0; i < v.size(); ++i) c[static_cast<int>(i)] = component(v[i]);
    } else if (v.is_object()) {
        const char* parts[] = {"r", "g", "b", "a"};
        for (int i = 0; i < 4; ++i)
            if (auto p = v.find(parts[i]); p != v.end()) c[i] = component(*p);
    } else {
        throw std::invalid_argument(std::string(key) + ": not a colour");
    }
    // Assigned only once every part has passed, so a throw leaves `out` unchanged.
    out = c;
}

nlohmann::ordered_json ColorJson(const glm::vec4& c) {
    return {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}};
}

}  // namespace data_json
