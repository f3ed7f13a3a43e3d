// The text table: messages by their Chinese id in the language of the moment, plural forms by
// each language's rule, arguments a translator may reorder, data assets' words kept apart by
// their context, the pseudo-locale's marks, and labels that follow a change of language at once.
#include <gtest/gtest.h>

#include "engine/Paths.h"
#include "engine/Text.h"
#include "engine/TextTable.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "tests/support/TestWorld.h"

using engine::Language;
using engine::TextTable;
using engine::tr;

namespace {
// The tests' own catalogue (tests/text/catalogue) in front of the game's.
class TextTableTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Paths::OverrideDataRoots({COURTHERO_TEXT_TEST_ROOT});
        TextTable::Reload();
    }
    void TearDown() override {
        TestWorld::TearDown();
        TextTable::Reload();
    }
};
}  // namespace

TEST_F(TextTableTest, AMessageShowsInTheLanguageOfTheMomentAndItsIdIsTheChineseText) {
    const engine::Text start = tr("开始游戏");
    EXPECT_EQ(start.str(), "开始游戏");
    TextTable::SetLanguage(Language::English);
    EXPECT_EQ(start.str(), "Start");
    // Not yet translated: the Chinese text rather than nothing.
    EXPECT_EQ(tr("还没有翻译").str(), "还没有翻译");
    TextTable::SetLanguage(Language::Chinese);
    EXPECT_EQ(start.str(), "开始游戏");
}

TEST_F(TextTableTest, PluralFormsFollowEachLanguagesRule) {
    struct Case {
        long long n;
        const char* english;
    };
    const Case cases[] = {{0, "0 balls"},
                          {1, "1 ball"},
                          {2, "2 balls"},
                          {21, "21 balls"},
                          {-1, "-1 ball"},
                          {3000000001LL, "3000000001 balls"},
                          {1000000001LL * 1000, "1000000001000 balls"}};
    for (const Case& c : cases) {
        const engine::Text balls = engine::trn("{1} 球", c.n).arg(c.n);
        TextTable::SetLanguage(Language::Chinese);
        EXPECT_EQ(balls.str(), std::to_string(c.n) + " 球");  // Chinese has one form
        TextTable::SetLanguage(Language::English);
        EXPECT_EQ(balls.str(), c.english);
    }
}

TEST_F(TextTableTest, ArgumentsGoInByPositionSoATranslationMayReorderThem) {
    const engine::Text t = tr("{1} 的 {2}").arg("小明").arg(tr("开始游戏"));
    EXPECT_EQ(t.str(), "小明 的 开始游戏");
    TextTable::SetLanguage(Language::English);
    EXPECT_EQ(t.str(), "Start of 小明");
    // A brace a translator left open costs its own text, never the program.
    EXPECT_EQ(tr("坏的 {1}").arg(5).str().rfind("broken", 0), 0u);
    // Without arguments a brace is only a brace.
    EXPECT_EQ(tr("{不是参数}").str(), "{不是参数}");
}

TEST_F(TextTableTest, ADataAssetsWordIsTranslatedApartFromTheSameWordElsewhere) {
    TextTable::SetLanguage(Language::English);
    EXPECT_EQ(engine::trAsset("GameConstants_d1", "龙之战队").str(), "Dragon Squad");
    EXPECT_EQ(tr("龙之战队").str(), "Dragons (not the team)");
}

TEST_F(TextTableTest, ThePseudoLocaleMarksWhatPassedTheTableAndNothingElse) {
    TextTable::SetLanguage(Language::Pseudo);
    EXPECT_EQ(tr("开始游戏").str(), "⟦Start⟧");
    EXPECT_EQ(tr("还没有翻译").str(), "⟦还没有翻译⟧");
    EXPECT_EQ(tr("欢迎来到 {1}").arg(engine::trAsset("GameConstants_d1", "龙之战队")).str(),
              "⟦Welcome to ⟦Dragon Squad⟧⟧");
    EXPECT_EQ(engine::Text::Verbatim("小明").str(), "小明");
    EXPECT_EQ(engine::Text("直接写的").str(), "直接写的");
}

TEST_F(TextTableTest, ALabelFollowsAChangeOfLanguageWithoutBeingSetAgain) {
    auto* canvas = engine::GameObject::Create("UI")->AddComponent<engine::ui2d::Canvas>();
    auto* message = engine::ui2d::Label::Create(canvas, tr("开始游戏"), 32);
    auto* name = engine::ui2d::Label::Create(canvas, engine::Text::Verbatim("开始游戏"), 32);
    engine::DrawList2D list;
    canvas->BuildOverlay(list, {1280, 720});
    const float chineseWidth = message->MeasureText().x;
    TextTable::SetLanguage(Language::English);
    EXPECT_EQ(message->text(), "Start");
    EXPECT_EQ(name->text(), "开始游戏");
    EXPECT_NE(message->MeasureText().x, chineseWidth);  // laid out again, in the new words
    list.Clear();
    canvas->BuildOverlay(list, {1280, 720});
    EXPECT_EQ(static_cast<int>(list.quads.size()), message->letterCount() + name->letterCount());
}

TEST_F(TextTableTest, NoCatalogueMeansChineseAndALogLineNotAnError) {
    engine::Paths::OverrideDataRoots({dataDir()});
    TextTable::Reload();
    TextTable::SetLanguage(Language::English);
    EXPECT_EQ(tr("开始游戏").str(), "开始游戏");
    EXPECT_EQ(engine::trn("{1} 球", 2).arg(2).str(), "2 球");
}
