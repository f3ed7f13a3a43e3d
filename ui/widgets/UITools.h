#pragma once
// Small null-safe helpers for widgets: each does nothing when its widget is missing, and text and
// picture changes are skipped when nothing changes (so labels are not laid out again).
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/Text.h"

namespace engine {
class Component;
}
namespace engine::ui2d {
class Button;
class Label;
class Panel;
class Sprite;
class Widget;
}  // namespace engine::ui2d

struct UITools {
    static void ChangeText(engine::ui2d::Label* label, const engine::Text& text);
    static void ChangeSprite(engine::ui2d::Sprite* sprite, const std::string& spriteName);
    static void SetActive(engine::ui2d::Widget* widget, bool active);
    static void SetScreenPosition(engine::ui2d::Widget* widget, glm::vec2 screenPos);
    // A button paints its widget with the colour of its state, which would wash a coloured panel
    // out to white: the states become shades of the panel's own colour.
    static void TintButton(engine::ui2d::Button* button, glm::vec4 colour);

    // The plain screens' building blocks: a coloured panel, and a panel button with its label.
    static engine::ui2d::Panel* MakePanel(engine::Component* parent, const std::string& name, glm::vec2 size,
                                          glm::vec4 colour);
    static engine::ui2d::Button* MakeTextButton(engine::Component* parent, const std::string& name,
                                                const engine::Text& text, glm::vec2 size, float fontSize,
                                                glm::vec2 position, std::function<void()> onClick);
    static inline constexpr glm::vec4 kButtonColour{0.2f, 0.45f, 0.8f, 1.0f};
};
