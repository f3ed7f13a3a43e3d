#pragma once
// The building blocks every menu screen is made of: a full-screen layer with its header (title,
// back button, the player's balls), buttons on the game's button pictures, and the one-line
// dialog helpers the screens share.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/Text.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine
namespace engine::ui2d {
class Button;
class Label;
class Panel;
class Sprite;
}  // namespace engine::ui2d
class UIDialog;

namespace menu_widgets {

inline constexpr glm::vec4 kScreenColour{0.05f, 0.07f, 0.12f, 1.0f};
inline constexpr glm::vec4 kCardColour{0.12f, 0.15f, 0.22f, 1.0f};
inline constexpr glm::vec4 kGreen{0.25f, 0.75f, 0.35f, 1.0f};
inline constexpr glm::vec4 kRed{0.85f, 0.25f, 0.25f, 1.0f};
// Button pictures: open, closed or waiting, and "use".
inline const std::string kGreenButton = "btn-green";
inline const std::string kRedButton = "btn-red";
inline const std::string kYellowButton = "btn-yellow";
inline const std::string kBallIcon = "ball-icon";

struct Layer {
    engine::ui2d::Panel* root = nullptr;  // stretched over the screen, hidden
    engine::ui2d::Label* title = nullptr;
    engine::ui2d::Label* balls = nullptr;  // the player's balls, top right
    engine::ui2d::Button* back = nullptr;  // none on the main menu
};
// A full screen for the navigation stack; `back` pops it.
Layer MakeLayer(engine::Component* parent, const std::string& name, const engine::Text& title, bool withBack);

struct PictureButton {
    engine::ui2d::Button* button = nullptr;
    engine::ui2d::Sprite* sprite = nullptr;
    engine::ui2d::Label* label = nullptr;
};
// A button on a sliced button picture with a centred label of the button's size.
PictureButton MakePictureButton(engine::Component* parent, const std::string& name, const engine::Text& text,
                                const std::string& picture, glm::vec2 size, float fontSize,
                                glm::vec2 position, std::function<void()> onClick);

// A label of exactly the given size (so layout checks can hold it to its place).
engine::ui2d::Label* MakeLabel(engine::Component* parent, const std::string& name, const engine::Text& text,
                               float fontSize, glm::vec2 position, glm::vec2 size);

// Sets a text that shrinks (from maxFontSize, not below 8) where it would not fit the label's
// width: player names run up to twelve characters.
void SetFittedText(engine::ui2d::Label* label, const engine::Text& text, float maxFontSize);

// "球 N".
engine::Text BallsText();
void ShowBalls(engine::ui2d::Label* label);

// The scene's dialog, or null with a warning naming what could not be asked.
UIDialog* Dialog(const std::string& what);
void CloseDialog();
// An OK dialog that closes itself.
void ShowMessage(const engine::Text& header, const engine::Text& text, const engine::Text& ok);
// The too-few-balls question: "商店" opens the shop on its shop tab after closing the dialog.
void ShowTooFewBalls(const engine::Text& header, const engine::Text& text);

// Opens the shop on its shop tab (where balls are got). The scene sets the way to open it.
void OpenShopTab();
void SetShopOpener(std::function<void()> open);

}  // namespace menu_widgets
