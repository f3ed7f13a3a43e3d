// The generated assets: every file the game names exists, flags are told apart at small size,
// and the sounds are real, loud enough and (the crowd) loop without a click.
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "tests/support/TestWorld.h"
#include "tools/assetgen/Flags.h"
#include "tools/assetgen/ShopPictures.h"
#include "tools/assetgen/Synth.h"
#include "tools/assetgen/Textures.h"

using namespace assetgen;

namespace {
// The picture averaged down to about the size of a 64-pixel-wide flag's colour blocks.
std::vector<float> Thumbnail(const engine::Image& img, int w = 16, int h = 11) {
    // The sums start at zero, three floats a cell for red, green and blue, row by row from the
    // top; alpha is left out. At the default 16 by 11 that is 528 values.
    std::vector<float> out(static_cast<std::size_t>(w) * h * 3, 0.0f);
    // Integer division picks the cell a pixel falls in: in a picture 64 wide and 44 high, pixel
    // (63, 43) goes to column 63 * 16 / 64 = 15 and row 43 * 11 / 44 = 10, the last cell and never
    // past it.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            for (int c = 0; c < 3; ++c)
                out[static_cast<std::size_t>((y * h / img.height) * w + x * w / img.width) * 3 + c] +=
                    img.pixel(x, y)[c];
    // The average number of pixels in a cell, 64 * 44 / 176 = 16 for that picture. Where the sides
    // don't divide evenly, cells collect slightly different numbers of pixels, but pictures of one
    // size are skewed alike and stay comparable.
    float cell = static_cast<float>(img.width * img.height) / (w * h);
    for (float& v : out) v /= cell;
    return out;
}
// The mean absolute difference over all values, on the 0 to 255 scale. Two pictures 30 levels
// apart in red alone score 10, since the two equal channels count too. Both vectors must have the
// same length, which thumbnails of one grid size do.
float MeanDifference(const std::vector<float>& a, const std::vector<float>& b) {
    float d = 0;
    for (std::size_t i = 0; i < a.size(); ++i) d += std::abs(a[i] - b[i]);
    return d / a.size();
}
// Shrinks each picture once, then compares every pair once, since j starts after i: 25 pictures
// make 300 comparisons. A difference equal to the limit fails, and a list of fewer than two
// pictures compares nothing.
void ExpectAllDistinct(const std::vector<engine::Image>& images, float minDifference) {
    std::vector<std::vector<float>> thumbs;
    for (auto& img : images) thumbs.push_back(Thumbnail(img));
    for (std::size_t i = 0; i < thumbs.size(); ++i)
        for (std::size_t j = i + 1; j < thumbs.size(); ++j)
            EXPECT_GT(MeanDifference(thumbs[i], thumbs[j]), minDifference) << i << " and " << j;
}
}  // namespace

TEST(AssetGenTest, TwentyFiveFlagsNamedAfterTheCountryTableAndDistinctAtSmallSize) {
    const auto& names = FlagSpriteNames();
    // The count is asserted, not just expected, because front(), back() and index 22 below rely on
    // it.
    ASSERT_EQ(names.size(), 25u);
    EXPECT_EQ(names.front(), "china-flag");
    // A place inside the list is checked as well as its ends, so a swap that leaves the first and
    // last names alone can still be noticed.
    EXPECT_EQ(names[22], "uk-flag");
    EXPECT_EQ(names.back(), "vietnam-flag");
    auto dir = testing_support::MakeTempDir();
    ASSERT_TRUE(WriteFlags(dir));
    std::vector<engine::Image> flags;
    for (const auto& n : names) {
        // The flags are read back from the written files, so a wrong file name or an unreadable
        // PNG fails here and not only a wrong drawing.
        auto img = engine::Image::LoadPng(dir / "Flags" / (n + ".png"));
        ASSERT_TRUE(img) << n;
        flags.push_back(std::move(*img));
    }
    // On average at least 10 levels of 255 apart in every colour block; the closest real pairs
    // (Indonesia and Poland, Austria and Indonesia) are far above that.
    ExpectAllDistinct(flags, 10.0f);
    std::filesystem::remove_all(dir);
}

TEST(AssetGenTest, CourtsAndBodiesDifferAndButtonsHaveRoundedTransparentCorners) {
    std::vector<engine::Image> courts, bodies;
    // Four courts and six bodies, numbered from zero; court3 and body5, looked for below, are the
    // last of each.
    for (int i = 0; i < 4; ++i) courts.push_back(DrawCourt(i));
    for (int i = 0; i < 6; ++i) bodies.push_back(DrawBody(i));
    ExpectAllDistinct(courts, 5.0f);
    ExpectAllDistinct(bodies, 5.0f);
    // The dialog boxes ("panel-dark") must hide what is behind them, inside and along the border.
    for (const char* name : {"btn-green", "btn-red", "btn-yellow", "panel", "panel-dark"}) {
        engine::Image b = DrawUiSprite(name);
        // The corner pixel must be fully clear, while the centre and the second row at mid-width
        // must be fully opaque, which covers the border as well as the filling.
        EXPECT_EQ(b.pixel(0, 0)[3], 0) << name;
        EXPECT_EQ(b.pixel(b.width / 2, b.height / 2)[3], 255) << name;
        EXPECT_EQ(b.pixel(b.width / 2, 1)[3], 255) << name;
    }
    auto dir = testing_support::MakeTempDir();
    ASSERT_TRUE(WriteCourts(dir) && WriteBodies(dir) && WriteUiSprites(dir));
    for (const char* f : {"Court/court3.png", "Characters/body5.png", "UI/star-full.png",
                          "UI/medal-bronze.png", "UI/ball-icon.png"})
        EXPECT_TRUE(std::filesystem::exists(dir / f)) << f;
    std::filesystem::remove_all(dir);
}

TEST(AssetGenTest, SoundsAreShortAudibleWavesAndTheCrowdLoopsWithoutAClick) {
    auto dir = testing_support::MakeTempDir();
    ASSERT_TRUE(WriteSounds(dir));
    for (const auto& n : SoundNames()) {
        SCOPED_TRACE(n);
        // Binary mode keeps line-ending translation from altering the sample bytes. A file that
        // cannot be opened gives an empty string, so it is left to the parsing step to notice.
        auto bytes = std::ifstream(dir / "Sounds" / (n + ".wav"), std::ios::binary);
        std::string data((std::istreambuf_iterator<char>(bytes)), {});
        auto clip = engine::AudioClip::ParseWav(data, n);
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 0.1f);
        EXPECT_LT(clip->length(), 3.5f);
        int peak = 0;
        // Widened to int before abs, because the negative of -32768 does not fit in 16 bits. The
        // peak asked for, above 10000, is about 30 percent of full scale.
        for (auto s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 10000);
    }
    engine::AudioClip crowd = SynthesizeSound("crowd-loop");
    // When the clip repeats, the first sample follows the last, so this difference is the step
    // heard at the seam.
    int jump = std::abs(crowd.samples.back() - crowd.samples.front());
    // Holds the largest step between neighbouring samples, not an average one.
    int typicalStep = 0;
    for (std::size_t i = 1; i < crowd.samples.size(); ++i)
        typicalStep = std::max(typicalStep, std::abs(crowd.samples[i] - crowd.samples[i - 1]));
    EXPECT_LE(jump, typicalStep);  // the seam is no bigger than any step inside the loop
    std::filesystem::remove_all(dir);
}

TEST(AssetGenTest, EveryShopItemHasItsOwnPicture) {
    const auto catalogue = engine::Resources::LoadJson("ShopItems_d1");
    ASSERT_TRUE(catalogue);
    const auto& drawn = ShopPictureNames();
    // Pictures are compared only within their own kind, so a shoe and a racket may look alike
    // without failing.
    for (const char* kind : {"shoes", "rackets", "courts", "looks"}) {
        SCOPED_TRACE(kind);
        std::vector<engine::Image> pictures;
        for (const auto& item : (*catalogue)[kind]) {
            // An item without a sprite name becomes an empty string and is looked up among the
            // drawn names like any other.
            const std::string sprite = item.value("spriteName", "");
            EXPECT_NE(std::find(drawn.begin(), drawn.end(), sprite), drawn.end()) << sprite;
            pictures.push_back(DrawShopPicture(sprite));
        }
        // The limit is far lower than for the flags: pictures of one kind need only average more
        // than 2 levels apart.
        ExpectAllDistinct(pictures, 2.0f);
    }
    auto dir = testing_support::MakeTempDir();
    ASSERT_TRUE(WriteShopPictures(dir));
    // Walks all the drawn names, including any that no catalogue item uses.
    for (const std::string& n : drawn) EXPECT_TRUE(std::filesystem::exists(dir / "UI" / (n + ".png"))) << n;
    std::filesystem::remove_all(dir);
}

// What the shop shows is what is played with, and in the colour its name says: a look's picture
// has the shirt of the body texture the match paints, a court's picture the court's surface.
TEST(AssetGenTest, ShopPicturesShowTheItemAsItIsPlayedAndAsItIsNamed) {
    const auto catalogue = engine::Resources::LoadJson("ShopItems_d1");
    ASSERT_TRUE(catalogue);
    using Rgb = std::array<int, 3>;
    auto at = [](const engine::Image& image, int x, int y) {
        const auto* p = image.pixel(x, y);
        return Rgb{p[0], p[1], p[2]};
    };
    // The three channel differences are added up: (200, 40, 40) and (215, 50, 50) are 15 + 10 + 10
    // = 35 apart and count as near, while a sum of 40 does not.
    auto near = [](const Rgb& a, const Rgb& b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 40;
    };
    // Judges a colour by the first of red, blue, black and gold found in the name, so the order of
    // the tests decides for a name with two of them. Red at (200, 60, 60) passes, being over 120.
    // Blue needs to lead green by only 20, which lets a lighter blue like (40, 120, 200) through.
    auto named = [](const std::string& name, const Rgb& c) {
        const int r = c[0], g = c[1], b = c[2];
        if (name.find("红") != std::string::npos) return r > g + 60 && r > b + 60;
        if (name.find("蓝") != std::string::npos) return b > r + 60 && b > g + 20;
        if (name.find("黑") != std::string::npos) return r < 70 && g < 70 && b < 70;
        if (name.find("金") != std::string::npos) return r > 180 && g > 120 && b < 90;
        return true;  // no colour in the name
    };
    for (const auto& item : (*catalogue)["looks"]) {
        const std::string name = item.value("name", "");
        const int look = item.value("lookIndex", 0);
        SCOPED_TRACE(name);
        // The two points must lie on the shirt in each drawing; if either layout moves, its
        // coordinates here must move with it.
        const Rgb shirt = at(DrawShopPicture(item.value("spriteName", "")), 70, 110);
        const Rgb body = at(DrawBody(look), 20, 60);
        EXPECT_TRUE(near(shirt, body)) << "the shop's shirt is not the one played in";
        EXPECT_TRUE(named(name, shirt));
    }
    // A court is matched by its place in the catalogue, not by a field of its own: entry i must
    // show the surface of DrawCourt(i), so reordering the entries breaks the match.
    for (std::size_t i = 0; i < (*catalogue)["courts"].size(); ++i) {
        const auto& item = (*catalogue)["courts"][i];
        const std::string name = item.value("name", "");
        SCOPED_TRACE(name);
        const Rgb surface = at(DrawShopPicture(item.value("spriteName", "")), 40, 60);
        EXPECT_TRUE(near(surface, at(DrawCourt(static_cast<int>(i)), 60, 100)));
        EXPECT_TRUE(named(name, surface));
    }
}
