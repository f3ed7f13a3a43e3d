#pragma once
// One player's score board on the match display: flag, name, games won and points of the game.
#include <string>

#include "engine/Component.h"
#include "engine/Text.h"

namespace engine::ui2d {
class Label;
class Sprite;
}  // namespace engine::ui2d

class UIPlayerScoreBoard : public engine::Component {
public:
    // The name's size; a long name is written smaller to keep to its place on the board.
    static constexpr float kNameFontSize = 22.0f;
    engine::ui2d::Sprite* flag = nullptr;
    engine::ui2d::Label* name = nullptr;
    engine::ui2d::Label* sets = nullptr;
    engine::ui2d::Label* pts = nullptr;
    engine::ui2d::Label* ball = nullptr;
    engine::ui2d::Label* games = nullptr;
    int servingPlayerTag = 0;

    void SetNameAndFlag(const engine::Text& playerName, int flagIndex);
    // `points` is already the text to show (the display writes it).
    void SetScore(int gamesWon, const std::string& points);
    // Remembered only: the boards show no serve mark.
    void SetServe(int tag) { servingPlayerTag = tag; }
};
