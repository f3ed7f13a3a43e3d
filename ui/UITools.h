#pragma once
// Small null-safe helpers for widgets: each does nothing when its widget is missing, and text and
// picture changes are skipped when nothing changes (so labels are not laid out again).
#include <glm/glm.hpp>
#include <string>

namespace engine::ui2d {
class Button;
class Label;
class Sprite;
class Widget;
}  // namespace engine::ui2d

struct UITools {
    static void ChangeText(engine::ui2d::Label* label, const std::string& text);
    static void ChangeSprite(engine::ui2d::Sprite* sprite, const std::string& spriteName);
    static void SetActive(engine::ui2d::Widget* widget, bool active);
    static void SetScreenPosition(engine::ui2d::Widget* widget, glm::vec2 screenPos);
    // A button paints its widget with the colour of its state, which would wash a coloured panel
    // out to white: the states become shades of the panel's own colour.
    static void TintButton(engine::ui2d::Button* button, glm::vec4 colour);
};
