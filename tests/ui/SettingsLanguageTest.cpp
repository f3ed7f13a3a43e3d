// The language row of the game settings switches the screens at once and is stored; the settings
// screen's texts all come through the table (the pseudo-locale check passes on them and on every
// section of the game settings); names in any script fill the name field with real glyphs.
#include <string>

#include <gtest/gtest.h>

#include "engine/LanguageChoice.h"
#include "engine/Preferences.h"
#include "engine/TextTable.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/TextAudit.h"
#include "engine/ui2d/TextField.h"
#include "engine/ui2d/Widget.h"
#include "tests/ui/MenuScreensFixture.h"
#include "ui/GameSettingsDialog.h"
#include "ui/LanguageRow.h"
#include "ui/PlayerSettingsLayer.h"
#include "ui/UITabController.h"

namespace {

using engine::Language;
using engine::TextTable;
using menu_screens_test::MenuScreens;

class SettingsLanguage : public MenuScreens {
protected:
    void OpenSettings() {
        Open(&settings->gameObject());
        Frames(90);
    }
    LanguageRow* OpenRow() {
        Tap(settings->gameSettingsButton->GetComponent<engine::ui2d::Widget>());
        Frames(30);
        Tap(settings->gameSettings->languageTab->GetComponent<engine::ui2d::Widget>());
        auto* row = settings->gameSettings->language;
        EXPECT_NE(row, nullptr);
        return row;
    }
    std::string Shown(const std::string& path) {
        engine::ui2d::Widget* w = WidgetAt(settings, path);
        auto* label = w ? w->gameObject().GetComponentInChildren<engine::ui2d::Label>() : nullptr;
        return label ? label->text() : "(no label at " + path + ")";
    }
};

}  // namespace

TEST_F(SettingsLanguage, TheLanguageRowSwitchesTheScreensAtOnceAndIsStored) {
    OpenSettings();
    EXPECT_EQ(Shown("Title"), "玩家设置");
    LanguageRow* row = OpenRow();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->chineseButton->isActive());
    Tap(row->englishButton->GetComponent<engine::ui2d::Widget>());
    Frames(2);
    EXPECT_EQ(TextTable::language(), Language::English);
    EXPECT_TRUE(row->englishButton->isActive());
    EXPECT_FALSE(row->chineseButton->isActive());
    EXPECT_EQ(engine::Preferences::GetString(engine::LanguageChoice::kPreference), "en");
    // The screen behind the dialog changed without being built again, data assets' words too.
    EXPECT_EQ(Shown("Title"), "Player Settings");
    EXPECT_EQ(Shown("Done"), "Done");
    EXPECT_EQ(Shown("Back"), "Back");
    EXPECT_EQ(settings->rows.front().label->text(), "Dragon Squad");
    // Each language keeps its own name on its button.
    EXPECT_EQ(row->chineseButton->gameObject().GetComponentInChildren<engine::ui2d::Label>()->text(), "中文");
    // A name still refused in words of the new language, with its number's plural.
    settings->nameField->SetValue("一二三四五六七八九十一二三");
    EXPECT_EQ(settings->message(), "A name has at most 12 characters");
    Tap(row->chineseButton->GetComponent<engine::ui2d::Widget>());
    Frames(2);
    EXPECT_EQ(Shown("Title"), "玩家设置");
    EXPECT_EQ(settings->message(), "名字最多 12 个字");
}

TEST_F(SettingsLanguage, InThePseudoLocaleEveryTextOfTheSettingsScreenAndItsDialogPassedTheTable) {
    TextTable::SetLanguage(Language::Pseudo);
    OpenSettings();
    canvas->LayoutNow();
    EXPECT_EQ(engine::ui2d::TextsOutsideTable(*canvas), std::vector<std::string>{});
    EXPECT_EQ(Shown("Title"), "⟦Player Settings⟧");
    // Every section of the game settings too, the key names and figures shown as they are.
    OpenRow();
    for (UITabButton* section : {settings->gameSettings->gameTab, settings->gameSettings->displayTab,
                                 settings->gameSettings->soundTab, settings->gameSettings->keysTab,
                                 settings->gameSettings->languageTab}) {
        Tap(section->GetComponent<engine::ui2d::Widget>());
        canvas->LayoutNow();
        EXPECT_EQ(engine::ui2d::TextsOutsideTable(*canvas), std::vector<std::string>{})
            << section->gameObject().name();
    }
}

TEST_F(SettingsLanguage, NamesInSixScriptsFillTheNameFieldWithRealGlyphs) {
    OpenSettings();
    for (const char* name : {"Zoë Ångström", "Дмитрий", "محمد علي", "דניאל כהן", "สมชาย", "Ana 😀🏓"}) {
        settings->nameField->SetValue(name);
        Frames(1);
        EXPECT_EQ(settings->nameField->value(), name);
        EXPECT_EQ(settings->nameLabel->missingCodepoints(), std::vector<char32_t>{}) << name;
        EXPECT_TRUE(engine::ui2d::PassedTable(*settings->nameLabel)) << name;  // shown as typed
    }
}
