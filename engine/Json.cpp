/*
 * Parses outside text with nlohmann's parser under a depth limit and converts its numbers with
 * range checks. Parse turns the library's exceptions into an empty result and an optional message,
 * so a caller handles one kind of failure. The To functions likewise return nothing where a plain
 * cast would wrap or be undefined.
 */
#include "engine/Json.h"

#include <cmath>
#include <limits>

namespace engine::json {

std::optional<Json> Parse(std::string_view text, std::string* error, int maxDepth) {
    bool tooDeep = false;
    // Refusing a container at the limit discards it; the rest of the text is still scanned (the
    // parser itself is iterative), and the flag turns the whole result down.
    auto guard = [&](int depth, Json::parse_event_t event, Json&) {
        // The outermost container has depth 0, so maxDepth is the number of levels allowed: with
        // 2, [[1]] passes and [[[1]]] is refused at its innermost bracket.
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= maxDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    try {
        Json value = Json::parse(text.begin(), text.end(), guard, true);
        // The value now lacks the containers the guard refused, so it must not be returned as if
        // it were the whole text.
        if (tooDeep) {
            if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
            return std::nullopt;
        }
        return value;
    } catch (const Json::exception& e) {
        if (error) {
            // "[json.exception.parse_error.101] parse error at line 1, ..." without the tag.
            std::string what = e.what();
            if (auto tag = what.find("] "); what.rfind("[json.", 0) == 0 && tag != std::string::npos)
                what.erase(0, tag + 2);
            *error = tooDeep ? "nested deeper than " + std::to_string(maxDepth) + " levels" : what;
        }
        return std::nullopt;
    }
}

namespace {
// Unsigned values are tested first because nlohmann's is_number_integer is true for them too, and
// reading one above the int64 maximum as signed would wrap to a negative. For int32, 2147483647
// passes and 2147483648 gives nothing.
template <class I>
std::optional<I> ToInteger(const Json& value) {
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return std::nullopt;
        return static_cast<I>(v);
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max()) return std::nullopt;
        return static_cast<I>(v);
    }
    return std::nullopt;
}
}  // namespace

std::optional<std::int32_t> ToInt32(const Json& value) {
    return ToInteger<std::int32_t>(value);
}
std::optional<std::int64_t> ToInt64(const Json& value) {
    return ToInteger<std::int64_t>(value);
}

std::optional<double> ToDouble(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    double d = value.get<double>();
    // A Json built in code can hold infinity or NaN; neither gets through.
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<float> ToFloat(const Json& value) {
    auto d = ToDouble(value);
    // The range is checked while still a double: 1e39 gives nothing, while 0.1 is simply rounded
    // to the nearest float.
    if (!d || std::fabs(*d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*d);
}

}  // namespace engine::json
