#pragma once
// The JSON text of a stored record: one compact object with every member in stored order.
// Reading keeps the defaults of absent (or null) members and ignores members the record does not
// know; a member of the wrong type or out of range makes the whole text unreadable, because
// loading a half-understood record and saving it back would quietly lose what the player earned.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "storage/RecordFields.h"

namespace record_json {

using Json = nlohmann::ordered_json;

template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};

template <class T>
Json ToJson(const T& record);

template <class T>
Json ValueToJson(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> ||
                  std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (IsVector<T>::value) {
        Json list = Json::array();
        for (const auto& e : value) list.push_back(ToJson(e));
        return list;
    } else {
        return ToJson(value);
    }
}

template <class T>
Json ToJson(const T& record) {
    Json out = Json::object();
    VisitFields(record, [&out](const char* name, const auto& value) { out[name] = ValueToJson(value); });
    return out;
}

// Compact text. Strings that are not valid UTF-8 (a peer's name, say) have the bad bytes replaced
// rather than failing the save.
template <class T>
std::string ToJsonText(const T& record) {
    return ToJson(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <class T>
bool FromJson(const Json& j, T& record, std::string& error);

template <class I>
bool IntegerFromJson(const Json& j, I& out) {
    // Integers stay integers: a reader that went through double would change tick counts.
    std::optional<I> v;
    if constexpr (std::is_same_v<I, std::int32_t>)
        v = engine::json::ToInt32(j);
    else
        v = engine::json::ToInt64(j);
    if (!v) return false;
    out = *v;
    return true;
}

template <class T>
bool ValueFromJson(const Json& j, T& out, std::string& error) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
        return IntegerFromJson(j, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return false;
        T list;
        list.reserve(j.size());
        for (const Json& e : j) {
            if (!FromJson(e, list.emplace_back(), error)) return false;
        }
        out = std::move(list);
        return true;
    } else {
        return FromJson(j, out, error);
    }
}

template <class T>
bool FromJson(const Json& j, T& record, std::string& error) {
    if (!j.is_object()) {
        if (error.empty()) error = "expected an object";
        return false;
    }
    bool ok = true;
    VisitFields(record, [&](const char* name, auto& value) {
        if (!ok) return;
        auto it = j.find(name);
        if (it == j.end() || it->is_null()) return;
        if (!ValueFromJson(*it, value, error)) {
            if (error.empty())
                error = std::string("member '") + name + "' has the wrong type or is out of range";
            ok = false;
        }
    });
    return ok;
}

// Nothing for an empty text (no record stored) and for an unreadable one; `error` tells which.
template <class T>
std::optional<T> FromJsonText(std::string_view text, std::string* error = nullptr) {
    std::string why;
    if (text.empty()) return std::nullopt;
    auto j = engine::json::Parse(text, &why);
    T record;
    if (j && FromJson(*j, record, why)) return record;
    if (!j) why = "not valid JSON: " + why;
    if (error) *error = why.empty() ? "unreadable" : why;
    return std::nullopt;
}

}  // namespace record_json
