#pragma once
// The 语言 / Language row of the game settings: one choice per language, each named in its own
// language (a player who cannot read the current one still finds theirs). A press switches
// every screen at once, since labels look their texts up again, and stores the choice.
//
// The dialog makes it with LanguageRow::Create(panel, geometry); the row lights the language in
// use whenever it is shown and after each press.
#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Text.h"
#include "engine/TextTable.h"

class UITabButton;

class LanguageRow : public engine::Component {
public:
    static inline const engine::Text kCaption = engine::tr("语言");
    static inline const std::string kChinese = "中文";
    static inline const std::string kEnglish = "English";

    // Where the dialog puts its rows: the caption's x, the control's centre x and size, the row's y.
    struct Geometry {
        float captionX = 0.0f;
        float controlX = 0.0f;
        glm::vec2 controlSize{200.0f, 72.0f};
        float gap = 8.0f;
        float y = 0.0f;
    };

    UITabButton* chineseButton = nullptr;
    UITabButton* englishButton = nullptr;

    static LanguageRow* Create(engine::Component* panel, const Geometry& at);

    void Choose(engine::Language language);
    void Refresh();
    void OnEnable() override { Refresh(); }
};
