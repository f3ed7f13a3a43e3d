/*
 * Fills in the two players, then runs the screen on a single countdown, `buttonTime_`. Show starts
 * it with the button hidden, Update brings the button when it runs out, and Hide cancels it.
 */
#include "match/UIVsScreen.h"

#include "engine/GameObject.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Layouts.h"
#include "engine/ui2d/Sprite.h"
#include "players/data/GameConstants.h"

namespace {
constexpr float kVsButtonDelay = 0.5f;
}  // namespace

void UIVsScreen::SetPlayers(const engine::Text& player1, int player1Flag, const engine::Text& player2,
                            int player2Flag) {
    GameConstants::SetFlag(flag1, static_cast<GameConstants::Flags>(player1Flag));
    GameConstants::SetFlag(flag2, static_cast<GameConstants::Flags>(player2Flag));
    engine::ui2d::FitText(name1, player1, kVsNameFontSize);
    engine::ui2d::FitText(name2, player2, kVsNameFontSize);
}

void UIVsScreen::Show(const engine::Text& line) {
    if (text) text->SetText(line);
    if (root) root->SetActive(true);
    if (button) button->SetActive(false);
    buttonTime_ = kVsButtonDelay;
}

void UIVsScreen::Hide() {
    if (root) root->SetActive(false);
    buttonTime_ = -1.0f;
}

void UIVsScreen::Update(float dt) {
    // Negative means no countdown is running; passing below zero therefore switches the button on
    // once per Show.
    if (buttonTime_ < 0.0f) return;
    buttonTime_ -= dt;
    if (buttonTime_ < 0.0f && button) button->SetActive(true);
}
