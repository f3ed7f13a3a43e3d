#include "ui/widgets/UITools.h"

#include "engine/GameObject.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/Sprite.h"
#include "engine/ui2d/Widget.h"

void UITools::ChangeText(engine::ui2d::Label* label, const engine::Text& text) {
    // The label compares what it holds: a message stays one across a change of language.
    if (label) label->SetText(text);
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

void UITools::TintButton(engine::ui2d::Button* button, glm::vec4 colour) {
    if (!button) return;
    const auto shade = [colour](float f) {
        return glm::vec4(glm::clamp(glm::vec3(colour) * f, 0.0f, 1.0f), colour.a);
    };
    button->normalColor = colour;
    button->hoverColor = shade(1.2f);
    button->pressedColor = shade(0.65f);
    button->disabledColor = glm::vec4(0.5f, 0.5f, 0.5f, colour.a);
}

engine::ui2d::Panel* UITools::MakePanel(engine::Component* parent, const std::string& name, glm::vec2 size,
                                        glm::vec4 colour) {
    auto* panel = engine::ui2d::CreateWidget<engine::ui2d::Panel>(parent, name);
    panel->size = size;
    panel->color = colour;
    panel->drawBackground = true;
    return panel;
}

engine::ui2d::Button* UITools::MakeTextButton(engine::Component* parent, const std::string& name,
                                              const engine::Text& text, glm::vec2 size, float fontSize,
                                              glm::vec2 position, std::function<void()> onClick) {
    engine::ui2d::Panel* panel = MakePanel(parent, name, size, kButtonColour);
    panel->SetPosition(position);
    // The label keeps inside its button, in a smaller size where a language's words run longer.
    engine::ui2d::Label* label = engine::ui2d::Label::Create(panel, text, fontSize);
    label->size = size - glm::vec2(12.0f);
    label->shrinkToFit = true;
    auto* button = panel->gameObject().AddComponent<engine::ui2d::Button>();
    TintButton(button, kButtonColour);
    if (onClick) button->onClick.Add(std::move(onClick));
    return button;
}
