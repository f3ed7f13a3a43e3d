// Where a screen of widgets changed from one frame to the next: the rectangle the window redraws.
#include <functional>

#include <gtest/gtest.h>

#include "engine/window/OverlayDamage.h"

using namespace engine;

namespace {
Quad2D Rect(glm::vec2 min, glm::vec2 max, const Image* texture = nullptr) {
    Quad2D q;
    q.min = min;
    q.max = max;
    q.texture = texture;
    return q;
}

// Reads both lists' picture versions at the time of the call, so a picture redrawn in between
// would not show here. The loop below takes the earlier versions itself.
glm::ivec4 Changed(const DrawList2D& a, const DrawList2D& b) {
    return ChangedRect(a, TexturesOf(a), b, TexturesOf(b), {1280, 720});
}

// Each expected rectangle is x, y, width, height: the old and new places joined, grown by one
// pixel on each side and cut to the screen. The quad moved down by 4 covers 500 to 520 by 500 to
// 514, which gives {499, 499, 22, 16}.
TEST(OverlayDamage, TheRectangleCoversWhatMovedCameOrWentAndNothingElse) {
    Image page(4, 4);
    DrawList2D shown;
    shown.quads = {Rect({0, 0}, {1280, 720}), Rect({100, 100}, {200, 150}, &page),
                   Rect({500, 500}, {520, 510}), Rect({900, 50}, {950, 60})};
    struct Case {
        const char* what;
        std::function<void(DrawList2D&)> change;
        glm::ivec4 rect;
    };
    const Case cases[] = {
        {"nothing", [](DrawList2D&) {}, {0, 0, 0, 0}},
        {"moved", [](DrawList2D& l) { l.quads[2].min.y += 4, l.quads[2].max.y += 4; }, {499, 499, 22, 16}},
        {"recoloured", [](DrawList2D& l) { l.quads[3].color.a = 0.5f; }, {899, 49, 52, 12}},
        {"gone", [](DrawList2D& l) { l.quads.erase(l.quads.begin() + 3); }, {899, 49, 52, 12}},
        {"came",
         [](DrawList2D& l) {
             // The insertion shifts the later quads' indices, yet they must not count as changed.
             l.quads.insert(l.quads.begin() + 2, Rect({10, 10}, {20, 20}));
         },
         {9, 9, 12, 12}},
        {"two apart",
         [](DrawList2D& l) { l.quads[2].color.r = 0.5f, l.quads[3].color.r = 0.5f; },
         {499, 49, 452, 462}},
        {"turned",
         [](DrawList2D& l) {
             // A quarter turn about the centre reaches y 495 to 515, while the old place still
             // spans x 500 to 520.
             l.quads[2].rotation = 1.5707964f, l.quads[2].pivot = {510, 505};
         },
         {499, 494, 22, 22}},
        {"clipped away",
         [](DrawList2D& l) {
             l.quads[3].clip = {0, 0, 10, 10};
         },
         {899, 49, 52, 12}},
        {"off screen",
         [](DrawList2D& l) { l.quads[3].min.x = 1270, l.quads[3].max.x = 1400; },
         {899, 49, 381, 12}},
        {"the picture redrawn", [&page](DrawList2D&) { ++page.version; }, {99, 99, 102, 52}},
    };
    for (const Case& c : cases) {
        // Must come before the change: a redrawn picture leaves the list equal and differs only in
        // its version.
        const TextureVersions before = TexturesOf(shown);
        DrawList2D now = shown;
        c.change(now);
        const glm::ivec4 r = ChangedRect(shown, before, now, TexturesOf(now), {1280, 720});
        if (c.rect.z == 0)
            EXPECT_TRUE(r.z <= 0 || r.w <= 0) << c.what;
        else
            EXPECT_EQ(r, c.rect) << c.what;
        // The list is copied for each case, but the picture is shared.
        page.version = 1;
    }
    // The whole screen's background changed: everything over it is drawn again.
    DrawList2D dimmed = shown;
    dimmed.quads[0].color = {0.5f, 0.5f, 0.5f, 1.0f};
    EXPECT_EQ(Changed(shown, dimmed), glm::ivec4(0, 0, 1280, 720));
}
}  // namespace
