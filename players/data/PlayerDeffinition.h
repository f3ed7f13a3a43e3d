#pragma once
// The computer opponents: who they are, what they play with and how well they time and aim. The
// list is ordered from the weakest to the strongest, since the league and the tournaments pick
// windows of it by the player's level.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Text.h"
#include "physics/GaussParams.h"
#include "players/data/GameConstants.h"

class PlayerDeffinition {
public:
    enum class PositionReference { MyPosition = 0, OpponentPosition = 1 };

    // An opponent's name as a player reads it: the asset's Chinese through the table, which gives
    // other languages its reading (league and tournament records keep the asset's name).
    static engine::Text ShownName(const std::string& name) { return engine::trAsset("Players", name); }

    class PlayerDef {
    public:
        std::string name;
        int look = 0;
        GameConstants::Flags flag = GameConstants::Flags::China;
        int racketIndex = 0;
        int shoeIndex = 0;
        GaussParams timing;
        GaussParams serveTiming;
        GaussParams inAirTiming;
        GaussParams defenseTiming;
        GaussParams reactionTime;  // kept with the definition; play does not use it
        GaussParams horizontalPosition;
        PositionReference longPositionReference = PositionReference::MyPosition;
        GaussParams horizontalPositionLong;
        PositionReference smashPositionReference = PositionReference::MyPosition;
        GaussParams horizontalPositionSmash;
        float racketSpeedMult = 1.0f;  // kept with the definition; no stroke reads it
        float speedMult = 1.0f;
        float pressureMult = 1.0f;

        // Throws std::invalid_argument naming the field on a wrong type or a factor that would
        // stop the opponent (speedMult <= 0) or invert pressure (pressureMult < 0).
        static PlayerDef FromJson(const nlohmann::ordered_json& j);
        nlohmann::ordered_json ToJson() const;
    };

    std::vector<PlayerDef> players;

    // Loads the asset "Players" once; a missing asset leaves an empty list (and an error line).
    static PlayerDeffinition& instance();
    static void Unload();

    // The definition at the index clamped into the list; a neutral definition when it is empty.
    const PlayerDef& definitionForIndex(int index) const;

    // Definitions with bad fields are logged and left out; the rest load.
    static PlayerDeffinition FromJson(const nlohmann::ordered_json& j);
};
