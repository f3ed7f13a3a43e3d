#pragma once
// The ranking lists the rankings screen shows: countries by score and players of the player's
// country, for the current and the previous competition. Nothing fills them on this device.
#include <cstdint>
#include <string>
#include <vector>

struct CountryRank {
    std::int32_t flag = 0;
    std::int32_t score = 0;
    std::int32_t position = 0;  // 0-based place in its list
};

struct PlayerRank {
    std::int32_t flag = 0;
    std::string name;
    std::int32_t score = 0;
    std::string pid;  // the player's install id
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
};
