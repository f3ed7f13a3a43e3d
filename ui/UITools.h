#pragma once
// Small null-safe helpers for widgets: each does nothing when its widget is missing, and text and
// picture changes are skipped when nothing changes (so labels are not laid out again).
#include <glm/glm.hpp>
#include <string>

namespace engine::ui2d {
class Label;
class Sprite;
class Widget;
}  // namespace engine::ui2d

struct UITools {
    static void ChangeText(engine::ui2d::Label* label, const std::string& text);
    static void ChangeSprite(engine::ui2d::Sprite* sprite, const std::string& spriteName);
    static void SetActive(engine::ui2d::Widget* widget, bool active);
    static void SetScreenPosition(engine::ui2d::Widget* widget, glm::vec2 screenPos);
};
