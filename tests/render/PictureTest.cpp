// The fast drawing path (a program per material feature set, back faces culled) against the plain
// one (one general program, every face drawn) on the real scenes with their textures: the two
// pictures must match within a small per-pixel tolerance. A face wound the wrong way, a variant
// that drops a texture or the light, or a mirrored transform culled from the wrong side all show
// as a patch of differing pixels. COURTHERO_KEEP_PICTURES=DIR keeps both pictures for a look.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/DrawingHooks.h"
#include "app/GameScenes.h"
#include "app/Showcase.h"
#include "app/WatchMatch.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/ui2d/Font.h"
#include "engine/window/Window.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
class PictureTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_TRUE(ui2d::Font::Initialize());
        drawing_hooks::Install();
        WindowConfig config;
        config.width = 640;
        config.height = 360;
        config.vsync = false;
        std::string error;
        ASSERT_TRUE(window.Open(config, error)) << error;
        scenes::RegisterAll();
    }
    void TearDown() override {
        World::Reset();
        window.Close();
        TestWorld::TearDown();
    }

    struct Difference {
        int pixels = 0;  // channels summed differ by more than the tolerance
        int worst = 0;
    };
    static Difference Compare(const Image& a, const Image& b, int tolerance) {
        Difference d;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                const std::uint8_t *p = a.pixel(x, y), *q = b.pixel(x, y);
                int diff = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
                d.worst = std::max(d.worst, diff);
                if (diff > tolerance) ++d.pixels;
            }
        return d;
    }

    void ExpectFastMatchesReference(const std::string& name) {
        window.SetReferenceRendering(false);
        Image fast = window.RenderNow();
        window.SetReferenceRendering(true);
        Image reference = window.RenderNow();
        window.SetReferenceRendering(false);
        ASSERT_EQ(fast.width, reference.width);
        ASSERT_EQ(fast.height, reference.height);
        if (const char* keep = std::getenv("COURTHERO_KEEP_PICTURES")) {
            fast.SavePng(std::filesystem::path(keep) / (name + "-fast.png"));
            reference.SavePng(std::filesystem::path(keep) / (name + "-reference.png"));
        }
        Difference d = Compare(fast, reference, 6);
        // A few hundredths of a percent: edge pixels where the rasteriser may round differently.
        EXPECT_LE(d.pixels, fast.width * fast.height / 2000) << name << ": worst difference " << d.worst;
    }

    Window window;
};

TEST_F(PictureTest, FastPathDrawsTheSamePictureAsThePlainPath) {
    ASSERT_TRUE(Scenes::LoadSceneNow(showcase::kSceneName));
    for (int i = 0; i < 3; ++i) window.Step(1.0 / 60.0);
    ExpectFastMatchesReference("showcase");

    // A match in play: players mid-stroke, the ball, its trail and shadows, the score boards.
    Random::Seed(7);
    ASSERT_TRUE(Scenes::LoadSceneNow(watch_match::kSceneName));
    for (int i = 0; i < 150; ++i) window.Step(1.0 / 60.0);
    ExpectFastMatchesReference("watch-match");
}
}  // namespace
