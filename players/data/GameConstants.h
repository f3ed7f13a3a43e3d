#pragma once
// The countries (or teams) a player can play for, with their flag pictures and the team names
// shown in menus. The list is built from two fixed tables of 25 entries, in the same order.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Text.h"

class GameConstants {
public:
    enum class Flags {
        China = 0,
        Australia,
        Austria,
        Brazil,
        Canada,
        Denmark,
        France,
        Germany,
        Hungary,
        India,
        Indonesia,
        Italy,
        Japan,
        Malaysia,
        Poland,
        Romania,
        Russia,
        Singapore,
        Korea,
        Spain,
        Sweden,
        Czech,
        UK,
        US,
        Vietnam,
    };
    static constexpr int kFlagCount = 25;

    struct Country {
        Flags flag = Flags::China;
        std::string spriteName;   // the value's lower-case name + "-flag"
        std::string countryName;  // the team's name, as stored; shownName() is what a player reads
        engine::Text shownName() const { return engine::trAsset("GameConstants_d1", countryName); }
    };

    std::vector<Country> countries;

    // Loads the asset "GameConstants_d1" once; null when it is missing.
    static GameConstants* Instance();
    static void Unload();

    const std::vector<Country>& Countries() const { return countries; }
    // The country of that flag, or the first one when none matches.
    const Country& CountryForFlag(Flags flag) const;
    // Sets the sprite's picture (any type with SetSprite(name), the 2D toolkit's sprite) to the
    // flag's country; nothing without the asset or a sprite.
    template <class Sprite>
    static void SetFlag(Sprite* sprite, Flags flag) {
        GameConstants* constants = Instance();
        if (!sprite || !constants) return;
        sprite->SetSprite(constants->CountryForFlag(flag).spriteName);
    }

    static std::string_view FlagName(Flags flag);    // "China", ..., "" for a value out of range
    static std::string_view FlagNameCN(Flags flag);  // "龙之战队", ...
    // The fixed table; the asset adds nothing to it but must exist.
    static GameConstants Build();
};
