/*
 * Paints the hall's boards, screen and banners into one image in code and gives out the texture
 * rectangle of each. PixelRect is the single map of the layout: the painting functions clip to it
 * and UvRect derives its coordinates from it, so a design moved there moves in both. Painting goes
 * in layers, ground first, then shapes and words, with later paint covering earlier. Picture keeps
 * the shared result and paints it anew when the typeface becomes ready after a painting without
 * words.
 */
#include "app/HallAtlas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui2d/Font.h"
#include "engine/ui2d/Utf8.h"

namespace arena::hall_atlas {
namespace {
using Rgb = glm::vec3;

// The game's colours: the two ends' shirts, the court, the ball, the gold of the buttons.
const Rgb kRed{0.86f, 0.16f, 0.14f};
const Rgb kBlue{0.12f, 0.45f, 0.88f};
const Rgb kCourt{0.10f, 0.33f, 0.62f};
const Rgb kOrange{1.0f, 0.62f, 0.12f};
const Rgb kGold{0.96f, 0.78f, 0.18f};
const Rgb kWhite{0.97f, 0.97f, 0.97f};
const Rgb kInk{0.05f, 0.07f, 0.13f};

struct Rect {
    int x, y, w, h;
};

// Pixels from the top left: two rows of boards, then the screen and both banners below. The
// rectangles must not overlap and must fit the image; together they reach 1024 across and 512
// down.
Rect PixelRect(Design d) {
    switch (d) {
        case Design::BoardTitle:
            return {0, 0, 512, 128};
        case Design::BoardTable:
            return {512, 0, 512, 128};
        case Design::BoardBall:
            return {0, 128, 512, 128};
        case Design::BoardStripes:
            return {512, 128, 512, 128};
        case Design::Screen:
            return {0, 256, 512, 256};
        case Design::BannerRed:
            return {512, 256, 128, 256};
        case Design::BannerBlue:
            return {640, 256, 128, 256};
    }
    // Reached only by a value outside the listed designs, which then gets the title board's place.
    return {0, 0, 512, 128};
}

class Painter {
public:
    // Keeps a reference, so the image must outlive the painter.
    explicit Painter(engine::Image& image) : img_(image) {}

    // `cover` 0..1 mixes the colour over what is there.
    void Blend(int x, int y, Rgb c, float cover) {
        // This is also the bounds check for the pixel access below, so a clip rectangle must
        // itself lie inside the image.
        if (x < clip_.x || y < clip_.y || x >= clip_.x + clip_.w || y >= clip_.y + clip_.h || cover <= 0.0f)
            return;
        std::uint8_t* p = img_.pixel(x, y);
        cover = std::min(cover, 1.0f);
        for (int i = 0; i < 3; ++i) {
            // Colours are clamped because brightened grounds can pass 1: 0.97 * 1.08 is about
            // 1.05. As an example, 0.97 at cover 0.25 over black gives 0.2425, stored as 62.
            float v = p[i] / 255.0f * (1.0f - cover) + std::clamp(c[i], 0.0f, 1.0f) * cover;
            p[i] = static_cast<std::uint8_t>(std::lround(v * 255.0f));
        }
        p[3] = 255;
    }
    // Everything painted afterwards stays inside `r` (a design never spills onto its neighbour).
    void Clip(Rect r) { clip_ = r; }

    void Fill(Rect r, Rgb c) {
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) Blend(x, y, c, 1.0f);
    }
    void Gradient(Rect r, Rgb top, Rgb bottom) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            // Dividing by the height less one makes the last row exactly the bottom colour; a
            // single row takes the top colour and avoids a division by zero.
            Rgb c = glm::mix(top, bottom, r.h > 1 ? static_cast<float>(y - r.y) / (r.h - 1) : 0.0f);
            for (int x = r.x; x < r.x + r.w; ++x) Blend(x, y, c, 1.0f);
        }
    }
    void Frame(Rect r, int width, Rgb c) {
        Fill({r.x, r.y, r.w, width}, c);
        Fill({r.x, r.y + r.h - width, r.w, width}, c);
        Fill({r.x, r.y, width, r.h}, c);
        Fill({r.x + r.w - width, r.y, width, r.h}, c);
    }
    // Smooth-edged disc.
    void Disc(float cx, float cy, float radius, Rgb c) {
        // One pixel more than the radius on each side, so the soft rim is not cut off.
        for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y)
            for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x) {
                float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                // Distance is measured from the pixel's centre: half a pixel inside the rim covers
                // fully, on the rim by 0.5, half a pixel outside not at all.
                Blend(x, y, c, std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
            }
    }
    // Bands slanting up to the right, `period` apart, half of each painted.
    void Stripes(Rect r, int period, Rgb c) {
        // x + y is constant along a diagonal rising to the right. With period 36 a pixel is
        // painted when the remainder is below 18. The phase follows image coordinates, not r, so
        // two blocks need not start with the same band.
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                if (((x + y) % period) < period / 2) Blend(x, y, c, 1.0f);
    }
    // A racket seen flat: a round blade on a short handle, the handle pointing down-left.
    void Racket(float cx, float cy, float radius, Rgb blade) {
        const Rgb wood{0.55f, 0.36f, 0.20f};
        // The handle is a row of overlapping discs. For radius 34 their centres move about 0.4
        // pixels per step on each axis, so they merge into one stroke. The blade is painted
        // afterwards and covers the inner end.
        for (float t = 0.0f; t <= 1.0f; t += 0.02f)
            Disc(cx - (0.75f + 0.6f * t) * radius, cy + (0.75f + 0.6f * t) * radius, radius * 0.2f, wood);
        Disc(cx, cy, radius, blade);
    }

    // The text centred in `r`; without the game's typeface nothing is written.
    void Text(Rect r, const std::string& utf8, int pixelSize, Rgb c) {
        using engine::ui2d::Font;
        if (!Font::ready()) return;
        const std::u32string text = engine::ui2d::DecodeUtf8(utf8);
        float width = 0.0f;
        // Measured first to find the starting pen position. A character without a glyph is skipped
        // here and in the drawing loop alike, so the centring still holds.
        for (char32_t cp : text)
            if (const engine::ui2d::Glyph* g = Font::GetGlyph(cp, pixelSize)) width += g->advance;
        const engine::ui2d::FontMetrics m = Font::Metrics(pixelSize);
        // Text wider than r starts to the left of it and runs over both sides; only the clip cuts
        // it.
        float pen = r.x + (r.w - width) * 0.5f;
        // Capitals and CJK sit a little high on the ascender line: centre on ascender minus a bit.
        const float baseline = r.y + r.h * 0.5f + (m.ascender - m.descender) * 0.5f - pixelSize * 0.08f;
        for (char32_t cp : text) {
            const engine::ui2d::Glyph* g = Font::GetGlyph(cp, pixelSize);
            if (!g) continue;
            // A glyph without a page has nothing to draw and only moves the pen.
            if (g->page) {
                // The glyph's texture coordinates are turned back into page pixels, whose alpha
                // serves as the cover.
                const int px = static_cast<int>(std::lround(g->uvMin.x * g->page->width));
                const int py = static_cast<int>(std::lround(g->uvMin.y * g->page->height));
                const int ox = static_cast<int>(std::lround(pen)) + g->bearing.x;
                const int oy = static_cast<int>(std::lround(baseline)) - g->bearing.y;
                for (int y = 0; y < g->size.y; ++y)
                    for (int x = 0; x < g->size.x; ++x)
                        Blend(ox + x, oy + y, c, g->page->pixel(px + x, py + y)[3] / 255.0f);
            }
            pen += g->advance;
        }
    }

private:
    engine::Image& img_;
    Rect clip_{0, 0, kWidth, kHeight};
};

// A board: its ground, a thin light edge top and bottom as lit boards have, then the picture.
void Board(Painter& p, Design d, Rgb ground, Rgb edge) {
    const Rect r = PixelRect(d);
    // The clip stays on this board after the return, and the caller's picture and words rely on
    // that.
    p.Clip(r);
    p.Gradient(r, ground * 1.08f, ground * 0.86f);
    p.Fill({r.x, r.y, r.w, 6}, edge);
    p.Fill({r.x, r.y + r.h - 6, r.w, 6}, edge);
}

void PaintBoards(Painter& p) {
    Rect r = PixelRect(Design::BoardTitle);
    Board(p, Design::BoardTitle, kRed, kWhite);
    p.Text(r, "COURT HERO 3D", 70, kWhite);

    r = PixelRect(Design::BoardTable);
    Board(p, Design::BoardTable, kCourt, kWhite);
    p.Racket(r.x + 96.0f, r.y + 58.0f, 34.0f, kRed);
    p.Disc(r.x + 140.0f, r.y + 38.0f, 12.0f, kOrange);
    p.Racket(r.x + r.w - 80.0f, r.y + 58.0f, 34.0f, kRed);
    p.Disc(r.x + r.w - 124.0f, r.y + 38.0f, 12.0f, kOrange);
    p.Text({r.x + 150, r.y, r.w - 300, r.h}, "乒乓球", 78, kGold);

    r = PixelRect(Design::BoardBall);
    Board(p, Design::BoardBall, kWhite, kRed);
    p.Disc(r.x + 62.0f, r.y + 64.0f, 38.0f, kOrange);
    p.Disc(r.x + 50.0f, r.y + 52.0f, 10.0f, glm::mix(kOrange, kWhite, 0.6f));
    p.Text({r.x + 100, r.y, r.w - 100, r.h}, "COURT HERO", 72, kRed);

    r = PixelRect(Design::BoardStripes);
    Board(p, Design::BoardStripes, kGold, kBlue);
    // Two blocks of 150 leave 212 of the 512 pixels for the plain middle. The 6 pixels left out
    // above and below keep the board's edges visible.
    p.Stripes({r.x, r.y + 6, 150, r.h - 12}, 36, kBlue);
    p.Stripes({r.x + r.w - 150, r.y + 6, 150, r.h - 12}, 36, kBlue);
    p.Fill({r.x + 150, r.y + 6, r.w - 300, r.h - 12}, kBlue);
    p.Text({r.x + 150, r.y, r.w - 300, r.h}, "3D", 84, kGold);
}

void PaintScreen(Painter& p) {
    const Rect r = PixelRect(Design::Screen);
    p.Clip(r);
    p.Fill(r, kInk);
    p.Frame(r, 8, {0.62f, 0.65f, 0.72f});
    p.Gradient({r.x + 8, r.y + 8, r.w - 16, 64}, {0.16f, 0.20f, 0.32f}, {0.08f, 0.10f, 0.18f});
    p.Text({r.x, r.y + 8, r.w, 64}, "COURT HERO 3D", 44, kGold);
    // The two ends, red and blue, a ball between them.
    const int top = r.y + 92, h = r.h - 92 - 24, w = 190;
    // The panels are 140 high and span 24 to 214 and 298 to 488 within the screen. The ball, 20 in
    // radius around 256, has 22 pixels free on either side.
    p.Gradient({r.x + 24, top, w, h}, kRed * 1.05f, kRed * 0.7f);
    p.Gradient({r.x + r.w - 24 - w, top, w, h}, kBlue * 1.05f, kBlue * 0.7f);
    p.Racket(r.x + 24 + w * 0.55f, top + h * 0.42f, 40.0f, kWhite);
    p.Racket(r.x + r.w - 24 - w * 0.45f, top + h * 0.42f, 40.0f, kWhite);
    p.Disc(r.x + r.w * 0.5f, top + h * 0.5f, 20.0f, kOrange);
}

void PaintBanner(Painter& p, Design d, Rgb colour) {
    const Rect r = PixelRect(d);
    p.Clip(r);
    p.Gradient(r, colour * 1.05f, colour * 0.78f);
    p.Fill({r.x + 10, r.y, 8, r.h}, kGold);
    p.Fill({r.x + r.w - 18, r.y, 8, r.h}, kGold);
    p.Disc(r.x + r.w * 0.5f, r.y + 84.0f, 40.0f, kWhite);
    p.Racket(r.x + r.w * 0.5f + 6.0f, r.y + 78.0f, 22.0f, colour);
    p.Disc(r.x + r.w * 0.5f - 20.0f, r.y + 60.0f, 7.0f, kOrange);
    // A white chevron towards the foot.
    for (int i = 0; i < 3; ++i) {
        const int y0 = r.y + 160 + i * 26;
        for (int x = 0; x < r.w - 36; ++x) {
            // The banner leaves 92 columns between its gold strips. The lift is 15 at the left end
            // and 0 in the middle, so the chevron points down; the lowest ends at 242 of 256 rows.
            const int lift = std::abs(x - (r.w - 36) / 2) / 3;
            p.Fill({r.x + 18 + x, y0 - lift + 20, 1, 10}, kWhite);
        }
    }
}

engine::Image Paint() {
    // Starts white, so areas outside the designs stay white.
    engine::Image image(kWidth, kHeight, 0xffffffffu);
    Painter p(image);
    PaintBoards(p);
    PaintScreen(p);
    PaintBanner(p, Design::BannerRed, kRed);
    PaintBanner(p, Design::BannerBlue, kBlue);
    return image;
}
}  // namespace

glm::vec4 UvRect(Design design) {
    // Half a texel in from each edge, so filtering never takes a neighbour's colour.
    const Rect r = PixelRect(design);
    // Left, top, right, bottom. The red banner, 128 wide from 512, runs from 512.5 to 639.5 before
    // the division by the width.
    return {(r.x + 0.5f) / kWidth, (r.y + 0.5f) / kHeight, (r.x + r.w - 0.5f) / kWidth,
            (r.y + r.h - 0.5f) / kHeight};
}

std::shared_ptr<const engine::Image> Picture() {
    static std::shared_ptr<const engine::Image> picture;
    static bool written = false;
    // Painted again once the typeface opens, so a font opened late still gets its words.
    const bool canWrite = engine::ui2d::Font::ready();
    // Paints at most twice: once at first use, and once more if that was without words. A caller
    // holding the earlier picture keeps it alive and has to ask again to get the one with words.
    if (!picture || (canWrite && !written)) {
        auto painted = std::make_shared<engine::Image>(Paint());
        painted->remake = [words = canWrite](engine::Image& image) {
            // Painted again as it was: with its words only if it had them.
            if (words && !engine::ui2d::Font::ready()) return false;
            // Painted into a separate image first, so a refusal leaves the caller's pixels as they
            // were.
            engine::Image again = Paint();
            if (again.width != image.width || again.height != image.height) return false;
            image.rgba = std::move(again.rgba);
            return true;
        };
        picture = std::move(painted);
        written = canWrite;
    }
    return picture;
}

}  // namespace arena::hall_atlas
