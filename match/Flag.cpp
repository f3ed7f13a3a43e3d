#include "match/Flag.h"

#include "players/data/GameConstants.h"

std::string Flag::PictureFor(int flag) {
    const GameConstants* constants = GameConstants::Instance();
    if (!constants) return {};
    return "Flags/" + constants->CountryForFlag(static_cast<GameConstants::Flags>(flag)).spriteName;
}

void Flag::Awake() {}
