#include "ui/UITools.h"

#include "engine/GameObject.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Sprite.h"
#include "engine/ui2d/Widget.h"

void UITools::ChangeText(engine::ui2d::Label* label, const std::string& text) {
    if (label && label->text() != text) label->SetText(text);
}

void UITools::ChangeSprite(engine::ui2d::Sprite* sprite, const std::string& spriteName) {
    if (sprite && sprite->spriteName() != spriteName) sprite->SetSprite(spriteName);
}

void UITools::SetActive(engine::ui2d::Widget* widget, bool active) {
    if (widget) widget->gameObject().SetActive(active);
}

void UITools::SetScreenPosition(engine::ui2d::Widget* widget, glm::vec2 screenPos) {
    // Before its canvas has laid it out a widget has no place on screen to move from.
    if (widget && widget->canvas() && widget->layout().valid) widget->SetScreenPosition(screenPos);
}
