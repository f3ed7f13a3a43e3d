// Sprite pictures: atlas descriptions (also downloaded ones) and the lookup by bare name.
#include <fstream>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/ui2d/Sprite.h"
#include "engine/ui2d/SpriteAtlas.h"
#include "tests/ui2d/UiFixture.h"

using namespace engine::ui2d;

TEST(SpriteAtlasTest, KeepsGoodEntriesAndDropsMalformedOrOutOfImageOnes) {
    auto image = std::make_shared<const engine::Image>(128, 64, 0xFF0000FFu);
    // The capture has to be in place before Parse runs, as the skipped entries are counted from
    // the log.
    engine::LogCapture log;
    // One entry is good and five are not: "wide" ends at x = 164 in an image 128 wide, and the
    // others have a path for a name, a negative x, a string for a number, or are no object at all.
    // Each costs only itself and one log line.
    auto atlas = SpriteAtlas::Parse(R"({"sprites": [
        {"name": "icon", "x": 64, "y": 0, "w": 64, "h": 32, "border": [4, 4, 4, 4]},
        {"name": "wide", "x": 100, "y": 0, "w": 64, "h": 32},
        {"name": "../escape", "x": 0, "y": 0, "w": 8, "h": 8},
        {"name": "neg", "x": -1, "y": 0, "w": 8, "h": 8},
        {"name": "text", "x": "0", "y": 0, "w": 8, "h": 8},
        42]})",
                                    image, "ads.txt");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->names(), std::vector<std::string>{"icon"});
    const SpriteFrame* f = atlas->Find("icon");
    // Pixels divided by the image size: x runs from 64/128 to 128/128 and y from 0/64 to 32/64.
    EXPECT_EQ(f->uvMin, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(f->uvMax, glm::vec2(1.0f, 0.5f));
    EXPECT_EQ(f->border, glm::vec4(4));
    EXPECT_EQ(log.Count("skipped"), 5);
    // When the description as a whole is unusable, the result is null and not an empty atlas. The
    // same holds for a good description without an image.
    for (const char* bad : {"", "not json", "[]", R"({"sprites": 3})"})
        EXPECT_FALSE(SpriteAtlas::Parse(bad, image)) << bad;
    EXPECT_FALSE(SpriteAtlas::Parse(R"({"sprites": []})", nullptr));
}

TEST_F(UiTest, SpritesFindRegisteredAtlasesAndImageFilesAndDrawSlicesUpright) {
    auto root = dataDir() / "assets";
    std::filesystem::create_directories(root / "Flags");
    engine::Image flag(64, 32, 0xFF0000FFu);
    ASSERT_TRUE(flag.SavePng(root / "Flags" / "test-flag.png"));
    engine::Paths::OverrideDataRoots({root});
    // Clearing after the roots change keeps a texture loaded earlier from answering for a file
    // under the new root.
    engine::Textures::Clear();

    auto* s = CreateWidget<Sprite>(canvas, "flag");
    s->SetSprite("test-flag");
    // The size comes from the picture found, so 64 by 32 proves that the bare name led to the file
    // in the Flags folder.
    s->MakePixelPerfect();
    EXPECT_EQ(s->size, glm::vec2(64, 32));
    auto* missing = CreateWidget<Sprite>(canvas, "none");
    missing->SetSprite("no-such-flag");
    auto* escape = CreateWidget<Sprite>(canvas, "escape");
    // Followed from inside the Flags folder, this path would lead to the file just saved, so
    // having no picture means the name itself was refused.
    escape->SetSprite("../Flags/test-flag");
    EXPECT_FALSE(escape->hasPicture());

    auto atlasImage = std::make_shared<const engine::Image>(32, 32, 0xFFFFFFFFu);
    auto atlas = SpriteAtlas::Parse(
        R"({"sprites":[{"name":"panel","x":0,"y":0,"w":32,"h":32,"border":[8,8,8,8]}]})", atlasImage);
    // The atlas must be registered before SetSprite asks for "panel" by its bare name.
    SpriteAtlas::Register("test", std::make_shared<const SpriteAtlas>(*atlas));
    auto* panel = CreateWidget<Sprite>(canvas, "panel");
    panel->SetSprite("panel");
    panel->type = Sprite::Type::Sliced;
    panel->size = {200, 100};
    engine::DrawList2D list;
    canvas->BuildOverlay(list, {1280, 720});
    // The cleanup comes before the checks because a failed ASSERT leaves the test at once and
    // would leave the atlas registered for later tests.
    SpriteAtlas::Unregister("test");
    engine::Textures::Clear();
    ASSERT_EQ(list.quads.size(), 1u + 9u);  // the flag, nothing for the missing ones, nine slices
    EXPECT_EQ(list.quads[0].texture->width, 64);
    // The bottom-left slice: 8×8 on screen, the picture's bottom-left corner (uv of its top-left
    // corner at v = 24/32, its bottom-right at v = 1).
    const engine::Quad2D& bl = list.quads[1];
    EXPECT_EQ(bl.max - bl.min, glm::vec2(8, 8));
    EXPECT_EQ(bl.uvMin, glm::vec2(0.0f, 0.75f));
    EXPECT_EQ(bl.uvMax, glm::vec2(0.25f, 1.0f));
    // The slices follow the flag at indices 1 to 9, so index 5 is the middle one. It takes what
    // the 8-pixel borders leave: 200 - 16 = 184 by 100 - 16 = 84.
    const engine::Quad2D& centre = list.quads[5];
    EXPECT_EQ(centre.max - centre.min, glm::vec2(184, 84));
}
