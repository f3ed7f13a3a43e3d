/*
 * Turns a server's ranking answer into bounded, range-checked lists. FromJson runs each list
 * through ListFrom, which hands every entry up to the list's limit to CountryFrom or PlayerFrom
 * and counts what it leaves out. Single fields fall back to zero instead of failing the whole
 * answer, so only an answer that is not an object gives no result.
 */
#include "social/Rankings.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "core/OutsideText.h"
#include "engine/Json.h"

namespace {

using Json = nlohmann::ordered_json;
// Valid flags run from 0 to 24.
constexpr int kFlagCount = 25;

// A whole number of the list, held to what the field can take.
std::optional<std::int64_t> Whole(const Json& j, const char* key) {
    if (!j.contains(key)) return std::nullopt;
    return engine::json::ToInt64(j[key]);
}

// Clamped before the cast, so 3,000,000,000 becomes 2,147,483,647 instead of wrapping to a
// negative score.
std::int32_t Score(std::int64_t v) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::int32_t>::max()));
}

std::optional<CountryRank> CountryFrom(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    auto flag = Whole(j, "flag"), score = Whole(j, "score"), position = Whole(j, "position");
    // Flag and score are required. A position is optional: missing gives 0, and 5000 is held to
    // 1000.
    if (!flag || *flag < 0 || *flag >= kFlagCount || !score || *score < 0) return std::nullopt;
    return CountryRank{static_cast<std::int32_t>(*flag), Score(*score),
                       static_cast<std::int32_t>(std::clamp<std::int64_t>(position.value_or(0), 0, 1000))};
}

std::optional<PlayerRank> PlayerFrom(const Json& j) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) return std::nullopt;
    auto flag = Whole(j, "flag"), score = Whole(j, "score");
    // A flag of -1 passes for a player, though CountryFrom refuses it for a country.
    if (!flag || *flag < -1 || *flag >= kFlagCount || !score || *score < 0) return std::nullopt;
    PlayerRank p;
    p.flag = static_cast<std::int32_t>(*flag);
    p.name = CleanOutsideText(j["name"].get<std::string>(), Rankings::kMaxNameCodePoints);
    p.score = Score(*score);
    if (j.contains("pid") && j["pid"].is_string()) {
        const std::string pid = j["pid"].get<std::string>();
        // An id that is too long or has other characters is left empty while the entry stays. The
        // unsigned char matters because isalnum is undefined for negative values.
        const bool plain = pid.size() <= 64 && std::all_of(pid.begin(), pid.end(), [](unsigned char c) {
                               return std::isalnum(c) || c == '-' || c == '_';
                           });
        if (plain) p.pid = pid;
    }
    return p;
}

template <class T, class Read>
std::vector<T> ListFrom(const Json& answer, const char* key, std::size_t most, Read read, int& dropped) {
    std::vector<T> out;
    auto it = answer.find(key);
    // A missing list is simply empty and not counted; a value that is not an array counts as one
    // drop.
    if (it == answer.end()) return out;
    if (!it->is_array()) {
        ++dropped;
        return out;
    }
    for (const Json& entry : *it) {
        // Everything past the limit counts as a single drop: 70 good countries give 64 entries and
        // raise the count by 1, not 6.
        if (out.size() >= most) {
            ++dropped;
            break;
        }
        if (auto v = read(entry))
            out.push_back(std::move(*v));
        else
            ++dropped;
    }
    return out;
}

std::int64_t Time(const Json& answer, const char* key) {
    auto v = Whole(answer, key);
    // Absent, zero and negative times all become 0.
    return v && *v > 0 ? *v : 0;
}

}  // namespace

const CountryRank* Rankings::RankForCountry(std::int32_t flag) const {
    for (const auto& entry : national)
        if (entry.flag == flag) return &entry;
    return nullptr;
}

std::optional<Rankings> Rankings::FromJson(const Json& answer, int* dropped) {
    if (!answer.is_object()) return std::nullopt;
    // Counted locally because the caller may pass null; a caller's counter stays untouched when
    // the answer is not an object.
    int left = 0;
    Rankings r;
    r.national = ListFrom<CountryRank>(answer, "national", kMaxCountries, CountryFrom, left);
    r.prevNational = ListFrom<CountryRank>(answer, "prevNational", kMaxCountries, CountryFrom, left);
    r.byCountry = ListFrom<PlayerRank>(answer, "byCountry", kMaxPlayers, PlayerFrom, left);
    r.prevByCountry = ListFrom<PlayerRank>(answer, "prevByCountry", kMaxPlayers, PlayerFrom, left);
    auto country = Whole(answer, "playerCountry");
    // Out of range or missing becomes 0, while -1 is kept as sent.
    r.playerCountry =
        country && *country >= -1 && *country < kFlagCount ? static_cast<std::int32_t>(*country) : 0;
    r.nationalStart = Time(answer, "nationalStart");
    r.nationalEnd = Time(answer, "nationalEnd");
    r.playerStart = Time(answer, "playerStart");
    r.playerEnd = Time(answer, "playerEnd");
    if (dropped) *dropped = left;
    return r;
}
