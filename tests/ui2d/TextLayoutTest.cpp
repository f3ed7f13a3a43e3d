// Text laid out as typesetters do: where lines break (Chinese punctuation, Latin words, numbers
// with their units), names in many scripts drawn with real glyphs, right-to-left runs in their
// order, kerning.
#include <gtest/gtest.h>

#include "engine/ui2d/Font.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/TextLayout.h"
#include "engine/ui2d/Utf8.h"
#include "tests/ui2d/UiFixture.h"

using namespace engine::ui2d;

namespace {
// The label's lines as texts, "|" between them.
std::string Lines(Label* label, Canvas* canvas) {
    canvas->Layout({1280, 720});
    const std::u32string text = DecodeUtf8(label->text());
    const TextLines lines = LayOutText(text, 32, label->rectSize().x);
    EXPECT_EQ(static_cast<int>(lines.starts.size()), label->lineCount()) << label->text();
    std::string out;
    for (std::size_t i = 0; i < lines.starts.size(); ++i) {
        const int from = lines.starts[i];
        const int to = i + 1 < lines.starts.size() ? lines.starts[i + 1] : static_cast<int>(text.size());
        std::string line = EncodeUtf8(text.substr(from, to - from));
        while (!line.empty() && (line.back() == ' ' || line.back() == '\n')) line.pop_back();
        out += (i ? "|" : "") + line;
    }
    return out;
}
}  // namespace

TEST_F(UiTest, LinesBreakWhereChineseAndLatinTypesettingAllow) {
    ASSERT_TRUE(Font::Initialize());
    auto* label = Label::Create(canvas, "", 32);
    label->wrap = true;
    struct Case {
        const char* text;
        float width;
        const char* lines;
    };
    // Chinese characters are 32 wide at this size: a width of 200 holds six, 170 five.
    const Case cases[] = {
        // An opening bracket or quote never ends a line: it goes down with what it opens.
        {"一二三四五（球）", 200, "一二三四五|（球）"},
        {"一二三四“好”", 170, "一二三四|“好”"},
        {"一二三四《五六》", 170, "一二三四|《五六》"},
        // Closing punctuation never starts a line: the character before it comes along.
        {"一二三四五六。好", 200, "一二三四五|六。好"},
        {"一二三四五，六七", 170, "一二三四|五，六七"},
        {"一二三四五”好", 170, "一二三四|五”好"},
        {"一二三四！？好", 170, "一二三|四！？好"},
        // Latin words stay whole and break at blanks; one too long for a line is cut.
        {"Rate this game", 120, "Rate|this|game"},
        {"Dmitri Ivanov Petrov", 150, "Dmitri|Ivanov|Petrov"},
        {"Supercalifragilistic", 150, "Supercalif|ragilistic"},
        // A number keeps its unit, touching or a blank apart; "%" is a unit of its own.
        {"一二三四 12 颗星", 200, "一二三四|12 颗星"},
        {"一二三四五12.5米", 200, "一二三四五|12.5米"},
        {"一二三第 3 名", 150, "一二三第|3 名"},
        {"100% 完成了", 100, "100%|完成了"},
        // Too long to keep together, it parts where ICU alone would, never before the "！".
        {"需要 100（球）！", 150, "需要|100|（球）！"},
        {"第一行\n第二行", 400, "第一行|第二行"},
    };
    for (const Case& c : cases) {
        label->size = {c.width, 300};
        label->SetText(c.text);
        EXPECT_EQ(Lines(label, canvas), c.lines) << c.text << " at " << c.width;
        EXPECT_LE(label->MeasureText().x, c.width) << c.text;
    }
}

TEST_F(UiTest, NamesInEveryScriptAreDrawnWithRealGlyphs) {
    ASSERT_TRUE(Font::Initialize());
    const char* names[] = {"Zoë Ångström", "Дмитрий", "محمد علي", "דניאל", "สมชาย", "Ana 😀🏓", "李小龙"};
    for (const char* name : names) {
        engine::World::Reset();
        canvas = engine::GameObject::Create("UI")->AddComponent<Canvas>();
        auto* label = Label::Create(canvas, engine::Text::Verbatim(name), 36);
        label->color = {0.1f, 0.1f, 0.2f, 1.0f};
        EXPECT_TRUE(label->missingCodepoints().empty()) << name;
        EXPECT_TRUE(Font::MissingCodepoints(DecodeUtf8(name)).empty()) << name;
        engine::DrawList2D list;
        canvas->BuildOverlay(list, {1280, 720});
        EXPECT_GE(static_cast<int>(list.quads.size()), 2) << name;
        for (const auto& q : list.quads) {
            ASSERT_NE(q.texture, nullptr) << name;
            EXPECT_GT(q.max.x - q.min.x, 1.0f) << name;
        }
    }
    // What no font has is reported, so a test can say which character would show as a box.
    EXPECT_EQ(Font::MissingCodepoints(U"a\U000F0000b"), std::vector<char32_t>{0xF0000});
}

TEST_F(UiTest, AColourEmojiKeepsItsColoursInADarkLabel) {
    ASSERT_TRUE(Font::Initialize());
    auto* label = Label::Create(canvas, engine::Text::Verbatim("a😀"), 36);
    label->color = {0.1f, 0.1f, 0.2f, 1.0f};
    engine::DrawList2D list;
    canvas->BuildOverlay(list, {1280, 720});
    ASSERT_EQ(list.quads.size(), 2u);
    EXPECT_EQ(list.quads[0].color, label->color);
    EXPECT_EQ(list.quads[1].color, glm::vec4(1.0f));
    // Its picture is the emoji's own colours, not a white shape to be tinted.
    const engine::Quad2D& q = list.quads[1];
    const engine::Image& img = *q.texture;
    bool coloured = false;
    for (int y = static_cast<int>(q.uvMin.y * img.height); y < static_cast<int>(q.uvMax.y * img.height); ++y)
        for (int x = static_cast<int>(q.uvMin.x * img.width); x < static_cast<int>(q.uvMax.x * img.width);
             ++x) {
            const std::uint8_t* p = img.pixel(x, y);
            if (p[3] > 200 && p[2] < 100)
                coloured = true;  // opaque and far from white: yellow has little blue
        }
    EXPECT_TRUE(coloured);
    EXPECT_NE(Font::FacePaths().size(), 1u);
}

TEST_F(UiTest, RightToLeftRunsAreDrawnInTheirOrderInsideALeftToRightLine) {
    ASSERT_TRUE(Font::Initialize());
    // "abc" then Hebrew alef, bet, gimel: on screen the alef is the rightmost of the three.
    const TextLines lines = LayOutText(U"abc \u05D0\u05D1\u05D2", 32, -1.0f);
    std::vector<int> clusters;
    for (const LaidGlyph& g : lines.glyphs) clusters.push_back(g.cluster);
    EXPECT_EQ(clusters, (std::vector<int>{0, 1, 2, 3, 6, 5, 4}));
    for (std::size_t i = 1; i < lines.glyphs.size(); ++i)
        EXPECT_GT(lines.glyphs[i].pen.x, lines.glyphs[i - 1].pen.x);
    // A name that is all Arabic reads from the right; the Latin within it keeps its own order.
    const TextLines mixed = LayOutText(U"\u0639\u0644\u064A Ali", 32, -1.0f);
    std::vector<int> order;
    for (const LaidGlyph& g : mixed.glyphs) order.push_back(g.cluster);
    EXPECT_EQ(order.front(), 4);  // "A" leftmost
    EXPECT_EQ(order[2], 6);       // then "l", "i"
    EXPECT_EQ(order.back(), 0);   // the first Arabic letter rightmost
}

TEST_F(UiTest, ShapingKernsPairsAndMeasuresTheSameAtEverySize) {
    ASSERT_TRUE(Font::Initialize());
    auto width = [](const char32_t* text, int px) { return LayOutText(text, px, -1.0f).block.x; };
    EXPECT_LT(width(U"AV", 32), width(U"A", 32) + width(U"V", 32));
    const float at32 = width(U"Court Hero 对战", 32);
    EXPECT_GT(width(U"Court Hero 对战", 64), 1.8f * at32);
    EXPECT_EQ(width(U"Court Hero 对战", 32), at32);  // drawing at another size moved nothing
}
