/*
 * Writes a player's name, flag and score to the board, skipping absent labels; games won go to
 * `sets`, the points of the current game to `games`.
 */
#include "match/UIPlayerScoreBoard.h"

#include "engine/ui2d/Label.h"
#include "engine/ui2d/Layouts.h"
#include "engine/ui2d/Sprite.h"
#include "players/data/GameConstants.h"

void UIPlayerScoreBoard::SetNameAndFlag(const engine::Text& playerName, int flagIndex) {
    if (name) engine::ui2d::FitText(name, playerName, kNameFontSize);
    GameConstants::SetFlag(flag, static_cast<GameConstants::Flags>(flagIndex));
}

void UIPlayerScoreBoard::SetScore(int gamesWon, const std::string& points) {
    if (sets) sets->SetText(std::to_string(gamesWon));
    if (games) games->SetText(points);
}
