// The pseudo-locale check: a label's words must have come from the table, whole, unless they are
// meant verbatim; numbers and punctuation need no table.
#include <gtest/gtest.h>

#include "engine/TextTable.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/TextAudit.h"
#include "tests/ui2d/UiFixture.h"

using namespace engine::ui2d;

TEST_F(UiTest, ThePseudoLocaleCheckFailsOnLabelsThatBypassedTheTable) {
    engine::TextTable::SetLanguage(engine::Language::Pseudo);
    struct Case {
        engine::Text text;
        bool passes;
    };
    const Case cases[] = {
        {engine::tr("开始游戏"), true},
        {engine::tr("与 {1} 对战").arg("小明"), true},
        {engine::Text::Verbatim("小明"), true},
        {engine::Text("11 : 9"), true},
        {engine::Text("+100%"), true},
        {engine::Text(""), true},
        {engine::Text("开始游戏"), false},
        {engine::Text("Player 1"), false},
        // A translated part glued to words outside the table is outside it.
        {engine::Text(engine::tr("经验").str() + " 1200 Exp"), false},
        {engine::Text("球 " + engine::tr("开始游戏").str()), false},
    };
    std::vector<std::string> failing;
    int n = 0;
    for (const Case& c : cases) {
        Label* label = Label::Create(canvas, c.text, 28);
        label->gameObject().SetName("Label" + std::to_string(n++));
        EXPECT_EQ(PassedTable(*label), c.passes) << label->text();
        if (!c.passes) failing.push_back(label->gameObject().name());
    }
    canvas->LayoutNow();
    const std::vector<std::string> found = TextsOutsideTable(*canvas);
    ASSERT_EQ(found.size(), failing.size());
    for (std::size_t i = 0; i < found.size(); ++i)
        EXPECT_EQ(found[i].rfind("UI/" + failing[i] + ": ", 0), 0u) << found[i];
    // A hidden label shows nothing, so it is not held to the check.
    canvas->gameObject().transform().GetChild(6)->gameObject().SetActive(false);
    canvas->LayoutNow();
    EXPECT_EQ(TextsOutsideTable(*canvas).size(), failing.size() - 1);
}
