#include "tools/assetgen/Textures.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "tools/assetgen/Raster.h"

namespace assetgen {
namespace {

// Fine grain so a big table does not look like flat plastic.
void Grain(Raster& r, unsigned seed, float amount) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-amount, amount);
    r.Shade([&](int, int, Rgba c) {
        // One value for the three channels changes the brightness and not the tint. An amount of
        // 0.025 is about 6 of 255 levels either way; Shade clamps the result.
        float n = u(rng);
        return Rgba(c.r + n, c.g + n, c.b + n, c.a);
    });
}

bool SaveAll(const std::filesystem::path& dir, const std::string& folder, const std::string& stem, int count,
             engine::Image (*draw)(int)) {
    std::filesystem::create_directories(dir / folder);
    bool ok = true;
    for (int i = 0; i < count; ++i)
        ok = draw(i).SavePng(dir / folder / (stem + std::to_string(i) + ".png")) && ok;
    return ok;
}

}  // namespace

const Kit& KitForLook(int index) {
    static const Kit kits[] = {{0xF2F2F2, 0x1565C0, 0x1E293B, 0}, {0xC62828, 0xFFFFFF, 0x1B1B1B, 1},
                               {0x1565C0, 0xFACC15, 0xFFFFFF, 2}, {0x212121, 0xF9A825, 0x111111, 0},
                               {0xF9A825, 0x7A5A00, 0x3B2A00, 1}, {0x6A1B9A, 0xF9A825, 0x2E1065, 2}};
    return kits[((index % 6) + 6) % 6];
}

std::uint32_t CourtSurface(int index) {
    // The classic deep blue, the "蓝色球台" a clear bright blue, the night court, the champion's.
    static const std::uint32_t surfaces[] = {0x1F4E8C, 0x1E88E5, 0x8E3B2E, 0x3A2F6B};
    return surfaces[index & 3];
}

engine::Image DrawCourt(int index) {
    // The picture covers the table-top: long side down the image (5 across, 11.76 along).
    const int w = 256, h = 512;
    Raster r(w, h, Hex(CourtSurface(index)));
    Grain(r, 100u + static_cast<unsigned>(index), 0.025f);
    Rgba line = Hex(0xF4F4F4);
    float edge = 10.0f;
    r.Rect(0, 0, w, edge, line);
    r.Rect(0, h - edge, w, h, line);
    r.Rect(0, 0, edge, h, line);
    r.Rect(w - edge, 0, w, h, line);
    r.Rect(w / 2.0f - 2, 0, w / 2.0f + 2, h, line);  // the doubles centre line
    // Each court has its own accent: none, a darker half per side, a centre emblem, corner marks.
    switch (index & 3) {
        case 1:
            r.Rect(edge, h / 2.0f - 1, w - edge, h / 2.0f + 1, Hex(0xFFFFFF, 0.5f));
            break;
        case 2:
            r.Ring(w / 2.0f, h / 2.0f, 34, 40, Hex(0xF4F4F4, 0.8f));
            break;
        case 3:
            for (float y : {edge + 30.0f, h - edge - 30.0f})
                r.Rect(edge, y - 2, w - edge, y + 2, Hex(0xF4F4F4, 0.6f));
            break;
        default:
            break;
    }
    return r.image();
}

// The chest game's chest, seen from the front: a wooden box under a rounded lid, bound in gold.
engine::Image DrawChest() {
    Raster r(256, 208);
    const Rgba outline = Hex(0x3B2412), wood = Hex(0x9A5B2A), woodDark = Hex(0x7A4420);
    const Rgba gold = Hex(0xF2C14E), goldDark = Hex(0xA97A1C);
    // The lid: a half-round top over the box, outlined, its planks and sheen inside it.
    auto lid = [](float rx, float ry) {
        return [rx, ry](float x, float y) {
            return (x - 128) * (x - 128) / (rx * rx) + (y - 100) * (y - 100) / (ry * ry) <= 1.0f && y <= 100;
        };
    };
    r.Fill(lid(120.0f, 84.0f), outline, {8, 16}, {248, 100});
    r.Fill(lid(112.0f, 77.0f), wood, {16, 23}, {240, 100});
    const auto inside = lid(110.0f, 75.0f);
    for (float y : {50.0f, 75.0f})
        r.Fill([&inside, y](float x, float py) { return py >= y && py < y + 3 && inside(x, py); }, woodDark,
               {16, y}, {240, y + 3});
    r.Fill([&inside](float x, float y) { return y >= 34 && y < 44 && x < 120 && inside(x, y); },
           Hex(0xFFFFFF, 0.18f), {16, 34}, {120, 44});
    r.RoundedRect(8, 92, 248, 204, 10, outline);
    r.RoundedRect(16, 100, 240, 196, 6, wood);
    for (float y : {130.0f, 162.0f}) r.Rect(16, y, 240, y + 4, woodDark);  // box planks
    // Gold bands over the lid and down the box, corner plates, and the lock.
    for (float x : {46.0f, 194.0f}) {
        r.Fill(
            [&inside, x](float px, float py) { return std::abs(px - x) <= 9 && (py > 96 || inside(px, py)); },
            goldDark, {x - 9, 20}, {x + 9, 200});
        r.Fill(
            [&inside, x](float px, float py) { return std::abs(px - x) <= 6 && (py > 96 || inside(px, py)); },
            gold, {x - 6, 24}, {x + 6, 198});
    }
    r.Rect(8, 90, 248, 104, goldDark);
    r.Rect(10, 92, 246, 101, gold);
    r.RoundedRect(104, 84, 152, 140, 8, goldDark);
    r.RoundedRect(108, 88, 148, 136, 6, gold);
    r.Circle(128, 106, 7, outline);
    r.Polygon({{124, 108}, {132, 108}, {135, 126}, {121, 126}}, outline);
    return r.image();
}

engine::Image DrawBody(int index) {
    const Kit& k = KitForLook(index);
    const int s = 256;
    Raster r(s, s, Hex(k.shirt));
    // Top 60 %: shirt; below: shorts; the rig maps body parts into these bands.
    if (k.pattern == 1)
        for (int x = 0; x < s; x += 32) r.Rect(static_cast<float>(x), 0, x + 12.0f, s * 0.6f, Hex(k.trim));
    if (k.pattern == 2) r.Line({0, 0}, {s, s * 0.6f}, 36, Hex(k.trim));
    if (k.pattern == 3) r.Rect(s / 2.0f, 0, s, s * 0.6f, Hex(k.trim));
    r.Rect(0, 0, s, 14, Hex(k.trim));                   // collar
    r.Rect(0, s * 0.6f - 8, s, s * 0.6f, Hex(k.trim));  // hem
    r.Rect(0, s * 0.6f, s, s, Hex(k.shorts));
    r.Rect(0, s - 16, s, s, Hex(k.trim));
    Grain(r, 200u + static_cast<unsigned>(index), 0.02f);
    return r.image();
}

const std::vector<std::string>& UiSpriteNames() {
    static const std::vector<std::string> names = {
        "btn-green",    "btn-red",      "btn-yellow",   "star-full", "star-empty", "medal-gold",
        "medal-silver", "medal-bronze", "ball-icon",    "panel",     "panel-dark", "white",
        "hand",         "hand-dot",     "prize-league", "ring",      "chest"};
    return names;
}

engine::Image DrawUiSprite(const std::string& name) {
    auto button = [](std::uint32_t top, std::uint32_t bottom, std::uint32_t border) {
        Raster r(256, 96);
        r.RoundedRect(0, 0, 256, 96, 28, Hex(border));
        // The face: a top-to-bottom gradient, one pixel row at a time inside the rounded shape.
        for (int y = 5; y < 91; ++y) {
            Rgba c = glm::mix(Hex(top), Hex(bottom), (y - 5) / 86.0f);
            r.Fill(
                [y](float px, float py) {
                    if (py < y || py >= y + 1) return false;
                    float qx = std::max({5 + 23 - px, 0.0f, px - (251 - 23)});
                    float qy = std::max({5 + 23 - py, 0.0f, py - (91 - 23)});
                    return px >= 5 && px <= 251 && qx * qx + qy * qy <= 23 * 23;
                },
                c, {0, static_cast<float>(y)}, {256, static_cast<float>(y + 1)});
        }
        r.RoundedRect(16, 9, 240, 40, 14, Hex(0xFFFFFF, 0.22f));  // gloss
        return r.image();
    };
    auto medal = [](std::uint32_t metal, std::uint32_t dark) {
        Raster r(128, 128);
        r.Polygon({{34, 0}, {58, 0}, {74, 56}, {50, 56}}, Hex(0x1D4ED8));
        r.Polygon({{94, 0}, {70, 0}, {54, 56}, {78, 56}}, Hex(0xDC2626));
        r.Circle(64, 84, 42, Hex(dark));
        r.Circle(64, 84, 35, Hex(metal));
        r.Star(64, 86, 20, 9, 5, 0, Hex(dark, 0.8f));
        return r.image();
    };
    if (name == "btn-green") return button(0x6EE07A, 0x1E9E3A, 0x125C22);
    if (name == "btn-red") return button(0xF0726B, 0xC02A22, 0x6E1410);
    if (name == "btn-yellow") return button(0xFFE27A, 0xE0A810, 0x7A5A00);
    if (name == "star-full" || name == "star-empty") {
        Raster r(128, 128);
        bool full = name == "star-full";
        r.Star(64, 68, 62, 27, 5, 0, Hex(full ? 0x8A5A00 : 0x3A3A3A));
        r.Star(64, 68, 52, 22, 5, 0, Hex(full ? 0xFFD23F : 0x9CA3AF, full ? 1.0f : 0.5f));
        if (full) r.Star(58, 58, 20, 8, 5, 0, Hex(0xFFF3B0, 0.6f));
        return r.image();
    }
    if (name == "medal-gold") return medal(0xFFC83D, 0x9A6A00);
    if (name == "medal-silver") return medal(0xD9DEE5, 0x6B7280);
    if (name == "medal-bronze") return medal(0xD08A4E, 0x7A4419);
    if (name == "ball-icon") {
        Raster r(128, 128);
        r.Circle(64, 64, 60, Hex(0xC2410C));
        r.Circle(64, 64, 55, Hex(0xFB923C));
        r.Circle(46, 44, 18, Hex(0xFFFFFF, 0.55f));
        return r.image();
    }
    if (name == "panel" || name == "panel-dark") {
        bool dark = name == "panel-dark";
        Raster r(128, 128);
        // Dialog boxes are drawn with the dark one: see-through, the screen behind showed in them.
        r.RoundedRect(0, 0, 128, 128, 24, Hex(dark ? 0x0B1220 : 0x94A3B8));
        r.RoundedRect(4, 4, 124, 124, 20, Hex(dark ? 0x1E293B : 0xF8FAFC));
        return r.image();
    }
    if (name == "hand") {
        // A pointing hand seen from above, fingertip at the top middle: the picture's pivot.
        Raster r(128, 160);
        const Rgba outline = Hex(0x3F2A1D), skin = Hex(0xFFE0BD);
        r.RoundedRect(46, 0, 82, 96, 18, outline);
        r.RoundedRect(26, 64, 112, 156, 28, outline);
        r.RoundedRect(4, 78, 40, 126, 18, outline);
        r.RoundedRect(51, 5, 77, 96, 13, skin);
        r.RoundedRect(31, 69, 107, 151, 24, skin);
        r.RoundedRect(9, 83, 35, 121, 13, skin);
        r.Circle(64, 14, 6, Hex(0xFFFFFF, 0.5f));
        return r.image();
    }
    if (name == "prize-league") {
        // The league's prize card: a cup.
        Raster r(128, 128);
        const Rgba dark = Hex(0x9A6A00), gold = Hex(0xFFC83D);
        r.Circle(24, 40, 18, dark);
        r.Circle(104, 40, 18, dark);
        r.Polygon({{20, 14}, {108, 14}, {92, 76}, {36, 76}}, dark);
        r.Polygon({{27, 19}, {101, 19}, {87, 71}, {41, 71}}, gold);
        r.Rect(56, 76, 72, 100, dark);
        r.RoundedRect(34, 100, 94, 120, 6, dark);
        r.RoundedRect(38, 104, 90, 116, 4, gold);
        r.Star(64, 44, 16, 7, 5, 0, Hex(0xFFF3B0, 0.8f));
        return r.image();
    }
    if (name == "ring") {
        // The swipe cue: white, so the display tints it; a dark rim keeps it apart from a light hall.
        Raster r(128, 128);
        r.Ring(64, 64, 50, 62, Hex(0x0B1220, 0.55f));
        r.Ring(64, 64, 53, 59, Hex(0xFFFFFF));
        return r.image();
    }
    if (name == "chest") return DrawChest();
    if (name == "hand-dot") {
        Raster r(64, 64);
        r.Circle(32, 32, 30, Hex(0xFFFFFF, 0.9f));
        r.Circle(32, 32, 22, Hex(0xFFFFFF));
        return r.image();
    }
    return Raster(8, 8, Hex(0xFFFFFF)).image();  // "white": tinted rectangles and bars
}

bool WriteCourts(const std::filesystem::path& dir) {
    return SaveAll(dir, "Court", "court", 4, DrawCourt);
}
bool WriteBodies(const std::filesystem::path& dir) {
    return SaveAll(dir, "Characters", "body", 6, DrawBody);
}

bool WriteUiSprites(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "UI");
    bool ok = true;
    for (const auto& n : UiSpriteNames()) ok = DrawUiSprite(n).SavePng(dir / "UI" / (n + ".png")) && ok;
    return ok;
}

}  // namespace assetgen
