#pragma once
// What the full screens behind the main menu's tabs share: an opaque full-screen panel, a title,
// a back button and tab buttons, so every screen has its way back in the same place.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/Text.h"

namespace engine {
class Component;
}
namespace engine::ui2d {
class Label;
class Panel;
}  // namespace engine::ui2d
namespace engine::ui2d {
class Button;
}
class UITabButton;

namespace screen_frame {

inline constexpr glm::vec4 kScreenColour{0.05f, 0.07f, 0.12f, 1.0f};
inline constexpr glm::vec4 kCardColour{0.12f, 0.15f, 0.22f, 1.0f};
inline constexpr glm::vec4 kActiveCardColour{0.22f, 0.3f, 0.45f, 1.0f};

// Fills its parent, drawn opaque so nothing behind it shows through; starts hidden.
engine::ui2d::Panel* MakeScreenPanel(engine::Component* parent, const std::string& name);
engine::ui2d::Label* MakeTitle(engine::ui2d::Panel* screen, const engine::Text& text);
// A coloured button with its label sized to fit inside it.
engine::ui2d::Button* MakeButton(engine::Component* parent, const std::string& name, const engine::Text& text,
                                 glm::vec2 size, float fontSize, glm::vec2 position,
                                 std::function<void()> onClick);
// Top-left; pops the screen like the back key.
engine::ui2d::Button* MakeBackButton(engine::ui2d::Panel* screen,
                                     const engine::Text& text = engine::tr("返回"));
UITabButton* MakeTabButton(engine::Component* parent, const std::string& name, const engine::Text& text,
                           glm::vec2 size, glm::vec2 position);

}  // namespace screen_frame
