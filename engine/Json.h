#pragma once
// The one way outside text (the preferences file, stored records, data assets, downloads) becomes
// JSON. Nesting is bounded, because the parsed value is later copied and destroyed recursively:
// a few hundred thousand nested brackets in a damaged file would otherwise overflow the stack.
// Numbers read from such text go through the checked conversions below, since converting an
// out-of-range double to an integer (or to float) is undefined behaviour.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::json {

using Json = nlohmann::ordered_json;

// Deeper than anything the game writes or ships (records nest three levels, assets a few more).
constexpr int kMaxDepth = 64;

// Nothing when the text is not JSON or nests deeper than `maxDepth`; `error` then says which
// (with the byte position for a syntax error).
std::optional<Json> Parse(std::string_view text, std::string* error = nullptr, int maxDepth = kMaxDepth);

// Integers (written without a fraction or exponent) within the target's range; anything else,
// 3.0 and 1e9 included, gives nothing.
std::optional<std::int32_t> ToInt32(const Json& value);
std::optional<std::int64_t> ToInt64(const Json& value);
// Any number within float range.
std::optional<float> ToFloat(const Json& value);
std::optional<double> ToDouble(const Json& value);

}  // namespace engine::json
