/*
 * Draws the shop's pictures and saves them as PNGs. DrawShopPicture chooses a painter by the start
 * of the name and turns the digits after it into the tier or index. Rackets and shoes take their
 * colour from the tier table here, while courts and looks ask CourtSurface and KitForLook. Each
 * painter starts a canvas of its own and works from back to front.
 */
#include "tools/assetgen/ShopPictures.h"

#include "tools/assetgen/Raster.h"
#include "tools/assetgen/Textures.h"

namespace assetgen {
namespace {

constexpr int kWidth = 192, kHeight = 160;

// Tiers from the starter item to the champion's: plain, club, pro, gold.
constexpr std::uint32_t kTierColour[] = {0xC62828, 0x1565C0, 0x212121, 0xF9A825};

// The tier indexes kTierColour and must be 0 to 3. The handle is drawn first because its top, at y
// = 104, lies under the blade, which reaches down to 114. Tier 2 adds a ring, and tier 3 has the
// ring, a star and a golden rim.
engine::Image Racket(int tier) {
    Raster r(kWidth, kHeight);
    r.Line({96, 150}, {96, 104}, 16, Hex(0x8D5A2B));  // handle
    r.Line({96, 150}, {96, 112}, 8, Hex(0xB07A45, 0.8f));
    r.Circle(96, 62, 52, Hex(tier == 3 ? 0x7A5A00 : 0x111111));  // rim
    r.Circle(96, 62, 47, Hex(kTierColour[tier]));
    r.Circle(80, 44, 16, Hex(0xFFFFFF, 0.18f));
    if (tier >= 2) r.Ring(96, 62, 36, 39, Hex(0xFFFFFF, 0.35f));
    if (tier == 3) r.Star(96, 62, 18, 8, 5, 0, Hex(0xFFF3B0));
    return r.image();
}

engine::Image Shoe(int tier) {
    Raster r(kWidth, kHeight);
    const Rgba body = Hex(kTierColour[tier]);
    r.Polygon({{26, 112}, {40, 60}, {92, 56}, {112, 86}, {170, 96}, {176, 122}, {26, 122}}, body);
    // Painted after the body to cover its lowest 4 rows; the grey strip then covers the sole's own
    // last 4 and adds 2 below.
    r.Rect(22, 118, 178, 134, Hex(0xF5F5F5));  // sole
    r.Rect(22, 130, 178, 136, Hex(0x9E9E9E));
    for (int i = 0; i < 3; ++i)
        r.Line({60.0f + i * 14, 66}, {72.0f + i * 14, 84}, 4, Hex(0xFFFFFF, 0.8f));  // laces
    r.Line({112, 104}, {170, 110}, 5, Hex(0xFFFFFF, tier >= 2 ? 0.9f : 0.5f));
    return r.image();
}

engine::Image Court(int index) {
    Raster r(kWidth, kHeight);
    r.RoundedRect(8, 26, 184, 134, 8, Hex(0x0B1220));
    r.Rect(14, 32, 178, 128, Hex(CourtSurface(index)));
    const Rgba line = Hex(0xF4F4F4);
    // The border lines lie inside the surface, 4 pixels thick, so the dark panel keeps its 6 pixel
    // margin around them.
    r.Rect(14, 32, 178, 36, line);
    r.Rect(14, 124, 178, 128, line);
    r.Rect(14, 32, 18, 128, line);
    r.Rect(174, 32, 178, 128, line);
    r.Rect(14, 79, 178, 81, Hex(0xFFFFFF, 0.6f));
    // Runs 10 pixels past the surface at both ends.
    r.Rect(95, 22, 97, 138, Hex(0xE0E0E0));  // net
    if (index == 2) r.Ring(96, 80, 14, 17, Hex(0xF4F4F4, 0.8f));
    if (index == 3) r.Star(96, 80, 16, 7, 5, 0, Hex(0xFFD23F));
    return r.image();
}

engine::Image Look(int index) {
    // The kit the match paints on the player, pattern included.
    const Kit& kit = KitForLook(index);
    Raster r(kWidth, kHeight);
    const Rgba shirt = Hex(kit.shirt), trim = Hex(kit.trim);
    // Body and sleeves are one outline, walked clockwise from the left shoulder.
    r.Polygon({{56, 20},
               {80, 14},
               {112, 14},
               {136, 20},
               {176, 46},
               {160, 76},
               {140, 66},
               {140, 148},
               {52, 148},
               {52, 66},
               {32, 76},
               {16, 46}},
              shirt);
    // The kit's pattern on the front, as the body texture has it.
    if (kit.pattern == 1)
        for (float x = 60; x < 136; x += 20) r.Rect(x, 36, x + 8, 136, trim);
    // Pattern 2 is a diagonal sash and pattern 3 fills the right half from the centre line. Any
    // value other than 1 to 3 leaves the shirt plain.
    if (kit.pattern == 2) r.Line({56, 40}, {136, 132}, 16, trim);
    if (kit.pattern == 3) r.Rect(96, 24, 140, 136, trim);
    // Translucent black darkens whatever is beneath, so it has to follow the pattern.
    r.Polygon({{80, 14}, {112, 14}, {96, 34}}, Hex(0x000000, 0.35f));  // collar
    r.Rect(52, 136, 140, 148, trim);
    r.Line({30, 66}, {48, 52}, 5, trim);
    r.Line({162, 66}, {144, 52}, 5, trim);
    if (index == 5) r.Star(96, 80, 20, 9, 5, 0, trim);
    return r.image();
}

}  // namespace

// The prefixes must match those DrawShopPicture tests for, and the digits are what it parses.
const std::vector<std::string>& ShopPictureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int i = 0; i < 4; ++i) n.push_back("racket" + std::to_string(i));
        for (int i = 0; i < 4; ++i) n.push_back("shoe" + std::to_string(i));
        for (int i = 0; i < 4; ++i) n.push_back("court" + std::to_string(i));
        for (int i = 0; i < 6; ++i) n.push_back("look" + std::to_string(i));
        return n;
    }();
    return names;
}

engine::Image DrawShopPicture(const std::string& name) {
    // `prefix` is the length of the word before the digits. std::stoi throws if no number follows.
    const auto number = [&name](std::size_t prefix) { return std::stoi(name.substr(prefix)); };
    // rfind with position 0 tests only the start of the name. The mask keeps the number within the
    // four tiers: "racket5" would draw tier 1. Looks pass their number on unmasked.
    if (name.rfind("racket", 0) == 0) return Racket(number(6) & 3);
    if (name.rfind("shoe", 0) == 0) return Shoe(number(4) & 3);
    if (name.rfind("court", 0) == 0) return Court(number(5) & 3);
    if (name.rfind("look", 0) == 0) return Look(number(4));
    // An unknown name yields a small white square instead of an error.
    return Raster(8, 8, Hex(0xFFFFFF)).image();
}

bool WriteShopPictures(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "UI");
    bool ok = true;
    // The save comes before `ok`, so one failure does not stop the remaining pictures.
    for (const std::string& n : ShopPictureNames())
        ok = DrawShopPicture(n).SavePng(dir / "UI" / (n + ".png")) && ok;
    return ok;
}

}  // namespace assetgen
