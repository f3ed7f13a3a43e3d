/*
 * Paints 25 flags on a fixed canvas and saves each one as a PNG. WriteFlags walks the positions of
 * the name list, DrawFlag gives each position a fresh white canvas, and Draw picks the picture
 * from a switch on that number. The position is the only link between a name and its picture, so
 * the list and the case labels must keep the same order. Within a case the shapes are painted over
 * one another, so the order of the calls decides what stays visible.
 */
#include "tools/assetgen/Flags.h"

#include <cmath>
#include <iterator>
#include <numbers>
#include <vector>

#include "tools/assetgen/Raster.h"

namespace assetgen {
namespace {

// The literal coordinates in Draw are pixels on this canvas, with its centre at (96, 64); changing
// the size means reworking them.
constexpr int W = 192, H = 128;

// Equal stripes across the whole canvas. Each edge is computed as size * i / n, so one band ends
// at exactly the value where the next begins: three horizontal bands meet at 42.67 and 85.33. An
// empty list draws nothing and never divides by zero.
void Bands(Raster& r, std::initializer_list<std::uint32_t> colours, bool vertical) {
    int n = static_cast<int>(colours.size()), i = 0;
    for (std::uint32_t c : colours) {
        if (vertical)
            r.Rect(W * i / static_cast<float>(n), 0, W * (i + 1) / static_cast<float>(n), H, Hex(c));
        else
            r.Rect(0, H * i / static_cast<float>(n), W, H * (i + 1) / static_cast<float>(n), Hex(c));
        ++i;
    }
}

// Both bars are 24 pixels thick. The upright is centred on x = 68, left of the middle, and the
// level bar on y = 64.
void NordicCross(Raster& r, std::uint32_t field, std::uint32_t cross) {
    r.Rect(0, 0, W, H, Hex(field));
    r.Rect(56, 0, 80, H, Hex(cross));
    r.Rect(0, 52, W, 76, Hex(cross));
}

void UnionJack(Raster& r, float w, float h) {
    r.Rect(0, 0, w, h, Hex(0x012169));
    r.Line({0, 0}, {w, h}, h * 0.2f, Hex(0xFFFFFF));
    r.Line({w, 0}, {0, h}, h * 0.2f, Hex(0xFFFFFF));
    r.Line({0, 0}, {w, h}, h * 0.07f, Hex(0xC8102E));
    r.Line({w, 0}, {0, h}, h * 0.07f, Hex(0xC8102E));
    r.Rect(w / 2 - h * 0.17f, 0, w / 2 + h * 0.17f, h, Hex(0xFFFFFF));
    r.Rect(0, h * 0.33f, w, h * 0.67f, Hex(0xFFFFFF));
    r.Rect(w / 2 - h * 0.1f, 0, w / 2 + h * 0.1f, h, Hex(0xC8102E));
    r.Rect(0, h * 0.4f, w, h * 0.6f, Hex(0xC8102E));
}

// Keeps the samples inside one disc but outside a second, shifted right by `cut`, whose radius is
// the root of 0.8, about 0.89, of the first. With radius 26 and cut 9 the bite reaches 32.3 right
// of the centre, past the disc's edge, so the shape opens to the right. A cut below about a tenth
// of the radius would leave a closed ring.
void Crescent(Raster& r, float cx, float cy, float radius, float cut, Rgba colour) {
    r.Fill(
        [&](float x, float y) {
            float a = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            float b = (x - cx - cut) * (x - cx - cut) + (y - cy) * (y - cy);
            return a <= radius * radius && b > radius * radius * 0.8f;
        },
        colour, {cx - radius, cy - radius}, {cx + radius, cy + radius});
}

// The maple leaf of Canada's flag, `size` from its top point to the foot of its stem: a top lobe
// with two points a side, two side lobes of three points, two small lower lobes and the stem.
void MapleLeaf(Raster& r, float cx, float cy, float size, Rgba colour) {
    // The right half from the top point down to the stem, x across and y down, in leaf heights.
    static const glm::vec2 half[] = {{0.00f, -0.50f}, {0.07f, -0.35f}, {0.16f, -0.41f}, {0.13f, -0.12f},
                                     {0.33f, -0.24f}, {0.35f, -0.16f}, {0.48f, -0.19f}, {0.40f, -0.05f},
                                     {0.45f, -0.01f}, {0.22f, 0.14f},  {0.25f, 0.24f},  {0.03f, 0.20f},
                                     {0.03f, 0.46f}};
    std::vector<glm::vec2> outline;
    for (const glm::vec2& p : half) outline.push_back({cx + p.x * size, cy + p.y * size});
    // Walks the left half back up from the stem, so the outline stays one continuous path. Index 0
    // is left out because it lies on the axis and is already present: 13 points become 25.
    for (int i = static_cast<int>(std::size(half)) - 1; i > 0; --i)
        outline.push_back({cx - half[i].x * size, cy + half[i].y * size});
    r.Polygon(outline, colour);
}

// Case numbers are positions in FlagSpriteNames. A number without a case leaves the canvas as it
// came, with only the dark edge added.
void Draw(Raster& r, int i) {
    const Rgba white = Hex(0xFFFFFF), yellow = Hex(0xFFDE00);
    switch (i) {
        case 0:  // China
            r.Rect(0, 0, W, H, Hex(0xDE2910));
            r.Star(34, 34, 22, 9, 5, 0, yellow);
            // The first element names glm::vec2 and so fixes the list's type; the bare pairs after
            // it convert to it.
            for (auto p : {glm::vec2(66, 14), {78, 28}, {78, 46}, {66, 58}})
                r.Star(p.x, p.y, 7, 3, 5, 20, yellow);
            break;
        case 1:  // Australia
            r.Rect(0, 0, W, H, Hex(0x00008B));
            UnionJack(r, 96, 64);
            r.Star(48, 96, 16, 7, 7, 0, white);
            for (auto p : {glm::vec2(146, 28), {122, 62}, {168, 54}, {146, 104}})
                r.Star(p.x, p.y, 9, 4, 7, 0, white);
            break;
        case 2:
            Bands(r, {0xED2939, 0xFFFFFF, 0xED2939}, false);
            break;  // Austria
        case 3:     // Brazil
            r.Rect(0, 0, W, H, Hex(0x009C3B));
            r.Polygon({{96, 10}, {182, 64}, {96, 118}, {10, 64}}, yellow);
            r.Circle(96, 64, 30, Hex(0x002776));
            // Both ends stop about a pixel inside the disc of radius 30, so the band does not
            // spill onto the yellow.
            r.Line({68, 56}, {124, 70}, 6, white);
            break;
        case 4:  // Canada
            r.Rect(0, 0, W, H, white);
            r.Rect(0, 0, 48, H, Hex(0xD80621));
            r.Rect(144, 0, W, H, Hex(0xD80621));
            // At 92 high the leaf is about 88 wide, which fits the 96 pixels between the red bars
            // with some 4 to spare on each side.
            MapleLeaf(r, 96, 64, 92, Hex(0xD80621));
            break;
        case 5:
            NordicCross(r, 0xC8102E, 0xFFFFFF);
            break;  // Denmark
        case 6:
            Bands(r, {0x0055A4, 0xFFFFFF, 0xEF4135}, true);
            break;  // France
        case 7:
            Bands(r, {0x000000, 0xDD0000, 0xFFCE00}, false);
            break;  // Germany
        case 8:
            Bands(r, {0xCD2A3E, 0xFFFFFF, 0x436F4D}, false);
            break;  // Hungary
        case 9:     // India
            Bands(r, {0xFF9933, 0xFFFFFF, 0x138808}, false);
            r.Ring(96, 64, 14, 18, Hex(0x000080));
            // Twelve spokes, 30 degrees apart. Their length of 15 ends within the ring, which runs
            // from 14 to 18, so no gap shows.
            for (int k = 0; k < 12; ++k) {
                float a = k * std::numbers::pi_v<float> / 6;
                r.Line({96, 64}, {96 + 15 * std::cos(a), 64 + 15 * std::sin(a)}, 2, Hex(0x000080));
            }
            break;
        case 10:
            Bands(r, {0xCE1126, 0xFFFFFF}, false);
            break;  // Indonesia
        case 11:
            Bands(r, {0x009246, 0xFFFFFF, 0xCE2B37}, true);
            break;  // Italy
        case 12:    // Japan
            r.Rect(0, 0, W, H, white);
            r.Circle(96, 64, 38, Hex(0xBC002D));
            break;
        case 13:  // Malaysia
            for (int k = 0; k < 14; ++k)
                r.Rect(0, H * k / 14.0f, W, H * (k + 1) / 14.0f, Hex(k % 2 ? 0xFFFFFF : 0xCC0001));
            // Eight of the fourteen stripes are 73.1 pixels deep, so the canton ends on a stripe
            // boundary.
            r.Rect(0, 0, 96, 73, Hex(0x010066));
            Crescent(r, 40, 36, 26, 9, yellow);
            r.Star(70, 36, 16, 7, 14, 0, yellow);
            break;
        case 14:
            Bands(r, {0xFFFFFF, 0xDC143C}, false);
            break;  // Poland
        case 15:
            Bands(r, {0x002B7F, 0xFCD116, 0xCE1126}, true);
            break;  // Romania
        case 16:
            Bands(r, {0xFFFFFF, 0x0039A6, 0xD52B1E}, false);
            break;  // Russia
        case 17:    // Singapore
            Bands(r, {0xEF3340, 0xFFFFFF}, false);
            Crescent(r, 40, 32, 22, 8, white);
            for (int k = 0; k < 5; ++k) {
                // Starts straight up, as y grows downwards, and steps 72 degrees, which sets the
                // five stars on a regular pentagon.
                float a = glm::radians(-90.0f + 72.0f * k);
                r.Star(62 + 11 * std::cos(a), 32 + 11 * std::sin(a), 5, 2, 5, 0, white);
            }
            break;
        case 18: {  // Korea
            r.Rect(0, 0, W, H, white);
            r.Fill([](float x,
                      float y) { return (x - 96) * (x - 96) + (y - 64) * (y - 64) <= 32 * 32 && y < 64; },
                   Hex(0xCD2E3A), {64, 32}, {128, 64});
            r.Fill([](float x,
                      float y) { return (x - 96) * (x - 96) + (y - 64) * (y - 64) <= 32 * 32 && y >= 64; },
                   Hex(0x0047A0), {64, 64}, {128, 96});
            // The two half discs meet in a straight line. A red disc of half their radius on the
            // left and a blue one on the right bend it into an S, so these must be painted after
            // the halves.
            r.Circle(80, 64, 16, Hex(0xCD2E3A));
            r.Circle(112, 64, 16, Hex(0x0047A0));
            // Three bars in each corner, across the diagonal through the centre.
            for (auto c : {glm::vec2(36, 26), {156, 26}, {36, 102}, {156, 102}}) {
                // `dir` points from the centre to the corner mark and `along` is at right angles
                // to it. The bars are 26 long and 4 thick at steps of 7, which leaves gaps of 3.
                glm::vec2 dir = glm::normalize(c - glm::vec2(96, 64));
                glm::vec2 along = glm::vec2(-dir.y, dir.x) * 13.0f;
                for (int k = -1; k <= 1; ++k)
                    r.Line(c + dir * (7.0f * k) - along, c + dir * (7.0f * k) + along, 4, Hex(0x000000));
            }
            break;
        }
        case 19:  // Spain
            r.Rect(0, 0, W, H, Hex(0xAA151B));
            r.Rect(0, 32, W, 96, Hex(0xF1BF00));
            break;
        case 20:
            NordicCross(r, 0x006AA7, 0xFECC00);
            break;  // Sweden
        case 21:    // Czech
            Bands(r, {0xFFFFFF, 0xD7141A}, false);
            r.Polygon({{0, 0}, {96, 64}, {0, 128}}, Hex(0x11457E));
            break;
        case 22:
            UnionJack(r, W, H);
            break;  // UK
        case 23:    // US
            for (int k = 0; k < 13; ++k)
                r.Rect(0, H * k / 13.0f, W, H * (k + 1) / 13.0f, Hex(k % 2 ? 0xFFFFFF : 0xB22234));
            // Seven stripes deep, 68.9 pixels. The lowest star row is centred at 62.1 and the last
            // column at 77, so stars of radius 3.2 stay within the canton.
            r.Rect(0, 0, 84, H * 7 / 13.0f, Hex(0x3C3B6E));
            // Fifty stars: nine rows of six and five in turn.
            for (int row = 0; row < 9; ++row)
                for (int col = 0; col < (row % 2 ? 5 : 6); ++col)
                    r.Star(7 + col * 14.0f + (row % 2 ? 7.0f : 0.0f), 6.9f + row * 6.9f, 3.2f, 1.3f, 5, 0,
                           white);
            break;
        case 24:  // Vietnam
            r.Rect(0, 0, W, H, Hex(0xDA251D));
            // An upright five-pointed star reaches 40 above its centre but only about 32 below, so
            // a centre at 66 puts the figure close to the middle.
            r.Star(96, 66, 40, 16, 5, 0, yellow);
            break;
    }
    // A thin dark edge keeps white flags apart from a white panel.
    Rgba edge = Hex(0x333333);
    // Painted last, or the flag would cover it.
    r.Rect(0, 0, W, 2, edge);
    r.Rect(0, H - 2, W, H, edge);
    r.Rect(0, 0, 2, H, edge);
    r.Rect(W - 2, 0, W, H, edge);
}

}  // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const std::vector<std::string>& FlagSpriteNames() {
    static const std::vector<std::string> names = [] {
        const char* values[] = {"China",     "Australia", "Austria",   "Brazil",   "Canada",
                                "Denmark",   "France",    "Germany",   "Hungary",  "India",
                                "Indonesia", "Italy",     "Japan",     "Malaysia", "Poland",
                                "Romania",   "Russia",    "Singapore", "Korea",    "Spain",
                                "Sweden",    "Czech",     "UK",        "US",       "Vietnam"};
        std::vector<std::string> out;
        for (const char* v : values) {
            std::string s = v;
            // std::tolower is undefined for negative values, hence the cast to unsigned char
            // first.
            for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            out.push_back(s + "-flag");
        }
        return out;
    }();
    return names;
}

engine::Image DrawFlag(int index) {
    Raster r(W, H, Hex(0xFFFFFF));
    Draw(r, index);
    return r.image();
}

// This form of create_directories throws if the folder cannot be made; only a failed save is
// reported through the result.
bool WriteFlags(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "Flags");
    bool ok = true;
    // `ok` stands after the save on purpose: placed first, one failure would short-circuit the
    // rest and later flags would not be written.
    for (int i = 0; i < static_cast<int>(FlagSpriteNames().size()); ++i)
        ok = DrawFlag(i).SavePng(dir / "Flags" / (FlagSpriteNames()[static_cast<std::size_t>(i)] + ".png")) &&
             ok;
    return ok;
}

}  // namespace assetgen
