// The icon is drawn afresh at every size the icon theme asks for: the tile's corners stay clear,
// and the red paddle and the orange ball are where a glance finds them even at 16 pixels.
#include <gtest/gtest.h>

#include "engine/Image.h"
#include "tests/support/TestWorld.h"
#include "tools/assetgen/Icon.h"

namespace {
bool Reddish(const std::uint8_t* p) {
    return p[3] == 255 && p[0] > 150 && p[1] < 90 && p[2] < 110;
}
bool Orange(const std::uint8_t* p) {
    return p[3] == 255 && p[0] > 200 && p[1] > 110 && p[1] < 200 && p[2] < 90;
}
}  // namespace

TEST(IconTest, EverySizeIsDrawnAtItsOwnSize) {
    const std::vector<int> expected = {16, 24, 32, 48, 64, 128, 256, 512};
    ASSERT_EQ(assetgen::IconSizes(), expected);
    for (int size : assetgen::IconSizes()) {
        SCOPED_TRACE(size);
        engine::Image icon = assetgen::DrawIcon(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        EXPECT_EQ(icon.pixel(0, 0)[3], 0) << "the rounded corner is clear";
        EXPECT_EQ(icon.pixel(size / 2, size - 1 - size / 10)[3], 255) << "the tile is opaque";
        EXPECT_TRUE(Reddish(icon.pixel(size * 41 / 100, size * 43 / 100))) << "the paddle's blade";
        EXPECT_TRUE(Orange(icon.pixel(size * 73 / 100, size * 27 / 100))) << "the ball";
    }
    auto dir = testing_support::MakeTempDir();
    ASSERT_TRUE(assetgen::WriteIcons(dir));
    auto written = engine::Image::LoadPng(dir / "Icons" / "courthero-48.png");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->width, 48);
    std::filesystem::remove_all(dir);
}
