#include "ui/LanguageRow.h"

#include "engine/LanguageChoice.h"
#include "engine/Log.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "ui/MenuWidgets.h"
#include "ui/ScreenFrame.h"
#include "ui/UITabController.h"

LanguageRow* LanguageRow::Create(engine::Component* panel, const Geometry& at) {
    engine::ui2d::Panel* group = engine::ui2d::CreateWidget<engine::ui2d::Panel>(panel, "LanguageRow");
    group->SetAnchor(engine::ui2d::Anchor::Stretch);
    group->size = glm::vec2(0.0f);
    auto* row = group->gameObject().AddComponent<LanguageRow>();
    menu_widgets::MakeLabel(group, "LanguageCaption", kCaption, 34.0f, {at.captionX, at.y}, {320.0f, 60.0f});
    const float width = (at.controlSize.x - at.gap) / 2.0f;
    const glm::vec2 size{width, at.controlSize.y - 8.0f};
    const float left = at.controlX - (width + at.gap) / 2.0f, right = at.controlX + (width + at.gap) / 2.0f;
    // Each language's own name, never translated.
    row->chineseButton =
        screen_frame::MakeTabButton(group, "Chinese", engine::Text::Verbatim(kChinese), size, {left, at.y});
    row->englishButton =
        screen_frame::MakeTabButton(group, "English", engine::Text::Verbatim(kEnglish), size, {right, at.y});
    for (UITabButton* b : {row->chineseButton, row->englishButton}) {
        b->SetIsActive(false);
        // Two names side by side in one control: a size at which "English" has room.
        if (auto* label = b->gameObject().GetComponentInChildren<engine::ui2d::Label>())
            label->fontSize = 24.0f;
    }
    row->chineseButton->onClick.Add(row, [row] { row->Choose(engine::Language::Chinese); });
    row->englishButton->onClick.Add(row, [row] { row->Choose(engine::Language::English); });
    row->Refresh();
    return row;
}

void LanguageRow::Choose(engine::Language language) {
    if (engine::TextTable::language() != language) {
        engine::LanguageChoice::Choose(language);
        engine::Log::Info("Language set to " + std::string(engine::TextTable::Code(language)));
    }
    Refresh();
}

void LanguageRow::Refresh() {
    // The pseudo-locale is English underneath.
    const bool chinese = engine::TextTable::language() == engine::Language::Chinese;
    if (chineseButton && chineseButton->isActive() != chinese) chineseButton->SetIsActive(chinese);
    if (englishButton && englishButton->isActive() == chinese) englishButton->SetIsActive(!chinese);
}
