/*
 * Each Make function creates its widget under `parent`, sets the properties a caller would
 * otherwise repeat, and returns a plain pointer for further changes, while FitText restyles a
 * label that already exists.
 */
#include "engine/ui2d/Layouts.h"

#include <cmath>

#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/Sprite.h"

namespace engine::ui2d {

Panel* MakeGroup(Component* parent, const std::string& name) {
    auto* p = CreateWidget<Panel>(parent, name);
    p->SetAnchor(Anchor::Stretch);
    p->size = glm::vec2(0.0f);
    return p;
}

Label* MakeText(Component* parent, const std::string& name, float fontSize, Anchor anchor, glm::vec2 offset,
                glm::vec2 size) {
    auto* l = CreateWidget<Label>(parent, name);
    l->fontSize = fontSize;
    l->SetAnchor(anchor, offset);
    l->size = size;
    l->effect = TextEffect::Outline;
    return l;
}

// The label's earlier font size is overwritten and `shrinkToFit` stays set after the call. The
// null check lets a caller pass on an optional label unchecked.
void FitText(Label* label, const engine::Text& text, float fontSize) {
    if (!label) return;
    label->SetText(text);
    label->fontSize = fontSize;
    label->shrinkToFit = true;
}

Sprite* MakePicture(Component* parent, const std::string& name, const std::string& sprite, Anchor anchor,
                    glm::vec2 offset, glm::vec2 size) {
    auto* s = CreateWidget<Sprite>(parent, name);
    s->SetSprite(sprite);
    s->SetAnchor(anchor, offset);
    s->size = size;
    return s;
}

}  // namespace engine::ui2d
