#pragma once
// Field readers shared by the equipment and opponent data: strings, enumerations given as a
// number or by name, colours. Like the physics readers, a present field of the wrong type throws
// std::invalid_argument naming the field; a missing one keeps its default.
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace data_json {

void ReadString(const nlohmann::ordered_json& j, const char* key, std::string& out);
// An integer, or one of `names` (matched exactly; its position is the value).
void ReadEnum(const nlohmann::ordered_json& j, const char* key, const std::string_view* names, int count,
              int& out);
// {"r":..,"g":..,"b":..,"a":..} (a defaults to 1) or [r, g, b] / [r, g, b, a], components 0..1.
void ReadColor(const nlohmann::ordered_json& j, const char* key, glm::vec4& out);
nlohmann::ordered_json ColorJson(const glm::vec4& c);

// Runs `read` and prefixes an error with `where` ("players[3]"), so a log line names the entry.
template <class F>
void Within(const std::string& where, F&& read) {
    try {
        read();
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(where + "." + e.what());
    }
}

}  // namespace data_json
