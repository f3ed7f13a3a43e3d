#pragma once
// The ranking lists the rankings screen shows: countries by score and players of the player's
// country, for the current and the previous competition, as the game's server sends them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct CountryRank {
    std::int32_t flag = 0;
    std::int32_t score = 0;
    std::int32_t position = 0;  // 0-based place in its list
};

struct PlayerRank {
    std::int32_t flag = 0;
    std::string name;
    std::int32_t score = 0;
    std::string pid;  // the player's id on the server (the account's, the same on each of its computers)
};

struct Rankings {
    std::vector<CountryRank> national;
    std::vector<CountryRank> prevNational;
    std::vector<PlayerRank> byCountry;
    std::vector<PlayerRank> prevByCountry;
    std::int32_t playerCountry = 0;
    std::int64_t nationalStart = 0;
    std::int64_t nationalEnd = 0;
    std::int64_t playerStart = 0;
    std::int64_t playerEnd = 0;

    // The first national entry of that country, or null.
    const CountryRank* RankForCountry(std::int32_t flag) const;

    // The lists of a server's answer, which is outside input: nothing when it is not an object;
    // lists beyond their bounds are cut, and an entry of the wrong shape is left out (counted in
    // `dropped`). Names are cleaned as every name from outside.
    static std::optional<Rankings> FromJson(const nlohmann::ordered_json& answer, int* dropped = nullptr);
    static constexpr std::size_t kMaxCountries = 64;
    static constexpr std::size_t kMaxPlayers = 200;
    static constexpr std::size_t kMaxNameCodePoints = 24;
};
