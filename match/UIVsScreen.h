#pragma once
// The opening "VS" screen: both players' flags and names, the mode's text, and the button that
// starts play, shown a moment after the screen so a quick tap cannot skip the text unread.
#include <string>

#include "engine/Text.h"

namespace engine {
class GameObject;
namespace ui2d {
class Label;
class Sprite;
}  // namespace ui2d
}  // namespace engine

class UIVsScreen {
public:
    static constexpr float kVsNameFontSize = 36.0f;

    // --- given by the layout ---
    engine::GameObject* root = nullptr;
    engine::ui2d::Sprite* flag1 = nullptr;
    engine::ui2d::Sprite* flag2 = nullptr;
    engine::ui2d::Label* name1 = nullptr;
    engine::ui2d::Label* name2 = nullptr;
    engine::ui2d::Label* text = nullptr;
    engine::GameObject* button = nullptr;

    void SetPlayers(const engine::Text& player1, int player1Flag, const engine::Text& player2,
                    int player2Flag);
    void Show(const engine::Text& line);
    void Hide();
    // Each frame (game time): the button comes once its delay is over.
    void Update(float dt);

private:
    float buttonTime_ = -1.0f;  // game seconds until the button shows
};
