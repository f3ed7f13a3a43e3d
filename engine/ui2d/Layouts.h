#pragma once
// Small builders for widget trees laid out in code: the few shapes every screen is made of.
#include <string>

#include <glm/glm.hpp>

#include "engine/Text.h"
#include "engine/ui2d/Widget.h"

namespace engine::ui2d {
class Label;
class Panel;
class Sprite;

// An invisible panel filling its parent, to group and switch parts of a screen together.
Panel* MakeGroup(Component* parent, const std::string& name);
// An outlined label anchored in its parent.
Label* MakeText(Component* parent, const std::string& name, float fontSize, Anchor anchor, glm::vec2 offset,
                glm::vec2 size);
// A one-line text in the label's width: at `fontSize`, or smaller where it would run past the
// label's ends (a long name, a headline). Does nothing without a label.
void FitText(Label* label, const engine::Text& text, float fontSize);
// A picture from a sprite name, anchored in its parent.
Sprite* MakePicture(Component* parent, const std::string& name, const std::string& sprite, Anchor anchor,
                    glm::vec2 offset, glm::vec2 size);

}  // namespace engine::ui2d
