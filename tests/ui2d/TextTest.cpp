// Text: the CJK font, glyph quads with real pixels, wrapping, effects, and UTF-8 that is broken.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/ui2d/Font.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Utf8.h"
#include "tests/ui2d/UiFixture.h"

using namespace engine::ui2d;

namespace {
// The most opaque atlas pixel under a quad's texture rectangle.
int MaxCoverage(const engine::Quad2D& q) {
    // Texture coordinates are scaled to pixels and truncated, and the upper edges are left out of
    // the loops, so a rectangle covering no whole pixel gives 0. The texture is dereferenced
    // without a check, so callers must rule out null first.
    const engine::Image& img = *q.texture;
    int x0 = static_cast<int>(q.uvMin.x * img.width), x1 = static_cast<int>(q.uvMax.x * img.width);
    int y0 = static_cast<int>(q.uvMin.y * img.height), y1 = static_cast<int>(q.uvMax.y * img.height);
    int best = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) best = std::max(best, static_cast<int>(img.pixel(x, y)[3]));
    return best;
}
}  // namespace

TEST_F(UiTest, ChineseLabelBuildsGlyphQuadsWithInkInsideItsRectangle) {
    ASSERT_TRUE(Font::Initialize());
    auto* label = Label::Create(canvas, "继续保持 你赢了！ 比分 1:0", 48, {0, 200});
    engine::DrawList2D list;
    canvas->BuildOverlay(list, {1280, 720});
    ASSERT_EQ(static_cast<int>(list.quads.size()), label->letterCount());
    EXPECT_EQ(label->letterCount(), 13);
    glm::vec4 r = label->screenRect();
    for (const auto& q : list.quads) {
        ASSERT_NE(q.texture, nullptr);
        EXPECT_GT(MaxCoverage(q), 128);
        EXPECT_GE(q.min.x, r.x);
        EXPECT_LE(q.max.x, r.x + r.z);
        EXPECT_GE(q.min.y, r.y - 1);
        EXPECT_LE(q.max.y, r.y + r.w + 1);
        // Glyphs are rasterised at the screen's pixel size: a Chinese character about 48 px.
        EXPECT_LT(q.max.x - q.min.x, 52.0f);
    }
    // At twice the resolution the text is twice as large, still crisp: new glyphs, not stretched.
    engine::DrawList2D big;
    canvas->BuildOverlay(big, {2560, 1440});
    EXPECT_NEAR(big.quads[0].max.x - big.quads[0].min.x, 2 * (list.quads[0].max.x - list.quads[0].min.x),
                3.0f);
}

TEST_F(UiTest, WrappingBreaksBetweenChineseCharactersAndAtLatinBlanks) {
    auto* label = Label::Create(canvas, "", 32);
    label->wrap = true;
    label->size = {200, 300};
    struct Case {
        const char* text;
        int lines;
    };
    // The box is 200 wide. Six characters of 32 take 192 and a seventh would need 224, so 18
    // characters fill three lines.
    const Case cases[] = {
        {"短", 1},
        {"你的比赛看起来很有希望，你能做到的！", 3},  // 18 characters of about 32 wide, 6 a line
        {"If you like this game, please Rate It!", 3},
        {"第一行\n第二行", 2},
    };
    for (const Case& c : cases) {
        label->SetText(c.text);
        canvas->Layout({1280, 720});
        EXPECT_EQ(label->lineCount(), c.lines) << c.text;
        EXPECT_LE(label->MeasureText().x, 200.0f) << c.text;
    }
    label->wrap = false;
    label->SetText("你的比赛看起来很有希望，你能做到的！");
    // With wrapping off the same 18 characters stay on one line, although at about 576 px they are
    // far wider than the box.
    EXPECT_EQ(label->lineCount(), 1);
}

TEST_F(UiTest, OutlineIsOneWiderLetterBehindEachLetterInTheEffectColour) {
    auto* label = Label::Create(canvas, "AB", 40);
    label->effect = TextEffect::Outline;
    label->effectColor = {0, 0, 0, 1};
    label->color = {1, 1, 0, 1};
    engine::DrawList2D list;
    canvas->BuildOverlay(list, {1280, 720});
    ASSERT_EQ(list.quads.size(), 4u);
    for (int i = 0; i < 2; ++i) {
        const auto& outline = list.quads[i];
        const auto& letter = list.quads[i + 2];
        EXPECT_EQ(outline.color, glm::vec4(0, 0, 0, 1));
        EXPECT_EQ(letter.color, glm::vec4(1, 1, 0, 1));
        // Wider by the outline's width on every side (2 units at this scale), about the same centre.
        const glm::vec2 grow = (outline.max - outline.min) - (letter.max - letter.min);
        EXPECT_GE(grow.x, 4.0f);
        EXPECT_GE(grow.y, 4.0f);
        EXPECT_LT(glm::length((outline.min + outline.max) - (letter.min + letter.max)), 0.01f);
    }
    // The baked outline covers the letter and a ring round it: its middle is as solid as the
    // letter's, its border row is clear.
    const auto& outline = list.quads[0];
    ASSERT_NE(outline.texture, nullptr);
    const engine::Image& page = *outline.texture;
    const int x0 = static_cast<int>(std::lround(outline.uvMin.x * page.width));
    const int y0 = static_cast<int>(std::lround(outline.uvMin.y * page.height));
    const int x1 = static_cast<int>(std::lround(outline.uvMax.x * page.width));
    const int y1 = static_cast<int>(std::lround(outline.uvMax.y * page.height));
    int solid = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) solid += page.pixel(x, y)[3] == 255;
    EXPECT_GT(solid, 50);
    for (int x = x0; x < x1; ++x) {
        EXPECT_EQ(page.pixel(x, y0)[3], 0);
        EXPECT_EQ(page.pixel(x, y1 - 1)[3], 0);
    }
}

TEST_F(UiTest, LettersOfManySizesShareTheAtlasWithoutOverlapping) {
    ASSERT_TRUE(Font::Initialize());
    // Sizes in turn, outlined and not: what a match's scoreboard, captions and headline ask for.
    const float sizes[] = {20, 64, 28, 96, 36, 48, 24};
    int i = 0;
    for (float size : sizes) {
        auto* label = Label::Create(canvas, "继续保持你赢了比分AaQg19", size, {0, -300 + 90.0f * i});
        if (++i % 2) label->effect = TextEffect::Outline;
    }
    engine::DrawList2D list;
    canvas->BuildOverlay(list, {1280, 720});
    struct Box {
        const engine::Image* page;
        glm::ivec4 r;  // x0, y0, x1, y1 in the page's pixels
    };
    std::vector<Box> boxes;
    for (const auto& q : list.quads) {
        ASSERT_NE(q.texture, nullptr);
        const glm::vec2 size(q.texture->width, q.texture->height);
        const glm::ivec2 a(glm::round(q.uvMin * size)), b(glm::round(q.uvMax * size));
        ASSERT_GE(a.x, 0);
        ASSERT_GE(a.y, 0);
        ASSERT_LE(b.x, q.texture->width);
        ASSERT_LE(b.y, q.texture->height);
        const Box box{q.texture, {a.x, a.y, b.x, b.y}};
        bool seen = false;
        for (const Box& o : boxes) {
            if (o.page != box.page) continue;
            if (o.r == box.r) {
                seen = true;  // the same letter drawn again
                continue;
            }
            const bool apart = box.r.z <= o.r.x || o.r.z <= box.r.x || box.r.w <= o.r.y || o.r.w <= box.r.y;
            EXPECT_TRUE(apart) << "atlas boxes overlap";
        }
        if (!seen) boxes.push_back(box);
    }
    EXPECT_GT(boxes.size(), 100u);
}

TEST_F(UiTest, AMissingFontIsAStartUpErrorAndLabelsThenDrawNothing) {
    std::string error;
    EXPECT_FALSE(Font::Initialize("/nonexistent/font.ttc", &error));
    EXPECT_NE(error.find("/nonexistent/font.ttc"), std::string::npos);
    EXPECT_FALSE(Font::ready());
    error.clear();
    EXPECT_FALSE(Font::Initialize(dataDir().string(), &error));  // a folder is no font either
    EXPECT_NE(error, "");
    Label::Create(canvas, "你好", 32);
    engine::DrawList2D list;
    canvas->BuildOverlay(list, {1280, 720});
    EXPECT_TRUE(list.quads.empty());
    ASSERT_TRUE(Font::Initialize());
}

TEST(Utf8Test, BrokenSequencesBecomeReplacementCharactersAndNothingIsReadPastTheEnd) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    const char32_t R = kReplacementChar;
    const Case cases[] = {
        {"a你b", U"a你b"},
        {"\xE4\xBD", {R, R}},                // cut at the end
        {"\x80z", {R, U'z'}},                // stray continuation byte
        {"\xC0\xAF", {R, R}},                // overlong '/'
        {"\xED\xA0\x80", {R, R, R}},         // surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},  // past U+10FFFF
        {"\xF0\x9F\x8F\x93", U"\U0001F3D3"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.in), c.out);
    std::string name = "李a你";
    ASSERT_TRUE(PopLastCodepoint(name));
    EXPECT_EQ(name, "李a");
    ASSERT_TRUE(PopLastCodepoint(name));
    ASSERT_TRUE(PopLastCodepoint(name));
    EXPECT_FALSE(PopLastCodepoint(name));
}
