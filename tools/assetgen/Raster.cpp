/*
 * Paints antialiased shapes into an image of four 8-bit channels. Each shape comes down to a
 * yes-or-no test for a point, which Fill samples inside a bounding box before handing the covered
 * share of each pixel to Blend. Star and Line build outlines and go through Polygon. Shade works
 * apart from this path and overwrites pixels directly. The image is the only state, so later calls
 * paint over earlier ones.
 */
#include "tools/assetgen/Raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

// Reads red, green and blue from the low three bytes and ignores the top one: 0xFF9F1C gives about
// (1, 0.62, 0.11).
Rgba Hex(std::uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

Raster::Raster(int w, int h, Rgba bg) : image_(w, h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Blend(x, y, bg, 1.0f);
}

// Source-over blending with colour kept unmultiplied by alpha; coverage scales the paint's alpha.
// Red at coverage 0.25 on an empty pixel stores full red with alpha 64, so soft edges do not
// darken. Pixels outside the image are ignored.
void Raster::Blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
    std::uint8_t* p = image_.pixel(x, y);
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    float da = p[3] / 255.0f;
    float outA = a + da * (1.0f - a);
    for (int i = 0; i < 3; ++i) {
        float src = std::clamp(c[i], 0.0f, 1.0f), dst = p[i] / 255.0f;
        // Dividing by the resulting alpha undoes the weighting; the test avoids 0/0 where both
        // layers are empty.
        float v = outA > 0.0f ? (src * a + dst * da * (1.0f - a)) / outA : 0.0f;
        p[i] = static_cast<std::uint8_t>(std::lround(v * 255.0f));
    }
    p[3] = static_cast<std::uint8_t>(std::lround(outA * 255.0f));
}

// Takes 16 samples a pixel, at offsets 0.125 to 0.875, so 8 hits give half coverage. The box is
// widened to whole pixels and clipped to the image. It must enclose the shape, because nothing
// beyond it is tested.
void Raster::Fill(const std::function<bool(float, float)>& inside, Rgba color, glm::vec2 lo, glm::vec2 hi) {
    int x0 = std::max(0, static_cast<int>(std::floor(lo.x))),
        y0 = std::max(0, static_cast<int>(std::floor(lo.y)));
    int x1 = std::min(width() - 1, static_cast<int>(std::ceil(hi.x))),
        y1 = std::min(height() - 1, static_cast<int>(std::ceil(hi.y)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f)) ++hits;
            if (hits) Blend(x, y, color, hits / 16.0f);
        }
}

// The right and bottom edges are exclusive, so rectangles sharing an edge never both claim a
// sample.
void Raster::Rect(float x0, float y0, float x1, float y1, Rgba c) {
    Fill([&](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, c, {x0, y0}, {x1, y1});
}

void Raster::Circle(float cx, float cy, float r, Rgba c) {
    Fill([&](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, c,
         {cx - r, cy - r}, {cx + r, cy + r});
}

void Raster::Ring(float cx, float cy, float r0, float r1, Rgba c) {
    Fill(
        [&](float x, float y) {
            float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            return d >= r0 * r0 && d <= r1 * r1;
        },
        c, {cx - r1, cy - r1}, {cx + r1, cy + r1});
}

void Raster::Polygon(const std::vector<glm::vec2>& pts, Rgba c) {
    if (pts.size() < 3) return;
    glm::vec2 lo = pts[0], hi = pts[0];
    for (auto& p : pts) lo = glm::min(lo, p), hi = glm::max(hi, p);
    Fill(
        [&](float x, float y) {
            bool in = false;  // even-odd rule
            // Pairs each point with the one before it, starting from the last, so the outline
            // closes itself. The test on y skips level edges, which keeps the division from
            // meeting zero.
            for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
                if ((pts[i].y > y) != (pts[j].y > y) &&
                    x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                    in = !in;
            return in;
        },
        c, lo, hi);
}

void Raster::Star(float cx, float cy, float outer, float inner, int points, float turn, Rgba c) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner points alternate, 36 degrees apart for five points. The -90 sets the
        // first one upright.
        float a = glm::radians(turn - 90.0f) + i * std::numbers::pi_v<float> / points;
        float r = i % 2 == 0 ? outer : inner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    Polygon(pts, c);
}

void Raster::RoundedRect(float x0, float y0, float x1, float y1, float r, Rgba c) {
    Fill(
        [&](float x, float y) {
            // How far the sample lies beyond the corner centres, zero in between, so the radius
            // test cuts only the corners. With x0 = y0 = 0 and r = 8, point (2, 2) gives 36 + 36 >
            // 64 and is outside.
            float qx = std::max({x0 + r - x, 0.0f, x - (x1 - r)});
            float qy = std::max({y0 + r - y, 0.0f, y - (y1 - r)});
            return x >= x0 && x <= x1 && y >= y0 && y <= y1 && qx * qx + qy * qy <= r * r;
        },
        c, {x0, y0}, {x1, y1});
}

void Raster::Line(glm::vec2 a, glm::vec2 b, float w, Rgba c) {
    glm::vec2 d = b - a;
    float len = glm::length(d);
    // A line without length has no direction, and the division below would fail.
    if (len <= 0.0f) return;
    glm::vec2 n = glm::vec2(-d.y, d.x) / len * (w * 0.5f);
    Polygon({a + n, b + n, b - n, a - n}, c);
}

// Replaces each pixel, alpha included, with the clamped result. Empty pixels are passed too, so
// the callback must return them unchanged if they are to stay empty.
void Raster::Shade(const std::function<Rgba(int, int, Rgba)>& fn) {
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) {
            std::uint8_t* p = image_.pixel(x, y);
            Rgba cur{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
            Rgba v = glm::clamp(fn(x, y, cur), Rgba(0.0f), Rgba(1.0f));
            for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(std::lround(v[i] * 255.0f));
        }
}

}  // namespace assetgen
