#pragma once
// The rows the game settings are made of, all of one geometry so every section lines up: a
// caption on the left, its control on the right, a hint in small print under both. A section's
// page is a panel of kPageSize; rows go down it kRowStep apart from kFirstRowY.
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
}  // namespace engine::ui2d
class UITabButton;

namespace settings_rows {

inline constexpr glm::vec2 kPageSize{880.0f, 560.0f};
inline constexpr float kCaptionX = -250.0f;
inline constexpr glm::vec2 kCaptionSize{340.0f, 60.0f};
inline constexpr float kControlX = 220.0f;
inline constexpr glm::vec2 kControlSize{320.0f, 68.0f};
inline constexpr float kChoiceGap = 8.0f;
inline constexpr float kFirstRowY = 215.0f;
inline constexpr float kRowStep = 125.0f;
inline constexpr float kHintDrop = 50.0f;

inline float RowY(int row) {
    return kFirstRowY - kRowStep * static_cast<float>(row);
}

// A section's page: fills the part of the screen right of the section tabs, hidden.
engine::ui2d::Panel* MakePage(engine::Component* screen, const std::string& name);

engine::ui2d::Label* Caption(engine::Component* page, const std::string& name, const engine::Text& text,
                             float y);
engine::ui2d::Label* Hint(engine::Component* page, const std::string& name, const engine::Text& text,
                          float y);

// Choice `index` of `count` side by side across the control's width, unlit.
UITabButton* Choice(engine::Component* page, const std::string& name, const engine::Text& text, int index,
                    int count, float y);
void Light(UITabButton* button, bool active);

// An on/off control: green with "开" when on, red with "关" when off.
struct Toggle {
    engine::ui2d::Button* button = nullptr;
    engine::ui2d::Sprite* sprite = nullptr;
    engine::ui2d::Label* label = nullptr;
    void Show(bool on) const;
};
Toggle MakeToggle(engine::Component* page, const std::string& name, float y, std::function<void()> onPress);

// A volume: "−" and "+" either side of a bar that fills to the value, the percentage on it.
struct Volume {
    engine::ui2d::Button* down = nullptr;
    engine::ui2d::Button* up = nullptr;
    engine::ui2d::Sprite* fill = nullptr;
    engine::ui2d::Label* value = nullptr;
    void Show(float volume) const;
};
Volume MakeVolume(engine::Component* page, const std::string& name, float y, std::function<void()> onDown,
                  std::function<void()> onUp);

inline const std::string kOn = "开";
inline const std::string kOff = "关";

}  // namespace settings_rows
