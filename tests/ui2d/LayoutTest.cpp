// Anchors, pivots, scale and clipping: where widgets land on screens of different sizes.
#include <gtest/gtest.h>

#include "engine/ui2d/Grid.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/Sprite.h"
#include "tests/ui2d/UiFixture.h"

using namespace engine::ui2d;

namespace {
void ExpectRect(const glm::vec4& r, const glm::vec4& want) {
    EXPECT_NEAR(r.x, want.x, 0.01f);
    EXPECT_NEAR(r.y, want.y, 0.01f);
    EXPECT_NEAR(r.z, want.z, 0.01f);
    EXPECT_NEAR(r.w, want.w, 0.01f);
}
}  // namespace

TEST_F(UiTest, AnchorsFollowTheScreenEdgesOnScreensOfEveryShape) {
    auto* corner = CreateWidget<Sprite>(canvas, "corner");
    corner->SetAnchor(Anchor::TopRight, {-20, -20});
    corner->size = {100, 50};
    auto* bottom = CreateWidget<Panel>(canvas, "bar");
    bottom->SetAnchor(Anchor::Stretch);
    bottom->anchorMax = {1, 0};
    bottom->size = {-40, 80};  // full width less 20 on each side, 80 high
    bottom->pivot = {0.5f, 0};
    bottom->SetPosition({0, 10});
    auto* inner = CreateWidget<Sprite>(bottom, "inner");
    inner->SetAnchor(Anchor::Left, {5, 0});
    inner->size = {30, 30};

    struct Case {
        glm::ivec2 screen;
        float scale;
        glm::vec4 corner, bottom, inner;
    };
    // Same aspect: everything scales by 1.5. Another shape: the scale is the smaller of the two
    // axes' factors, so the whole reference rectangle stays in view; the corner stays in the
    // corner and the bar stretches across the extra room.
    const float tall = 480.0f / 1280.0f;
    const Case cases[] = {
        {{1920, 1080},
         1.5f,
         {1920 - 30 - 150, 1080 - 30 - 75, 150, 75},
         {30, 15, 1860, 120},
         {37.5f, 52.5f, 45, 45}},
        {{2560, 1080},
         1.5f,
         {2560 - 120 * 1.5f, 1080 - 70 * 1.5f, 100 * 1.5f, 50 * 1.5f},
         {20 * 1.5f, 10 * 1.5f, 2560 - 40 * 1.5f, 80 * 1.5f},
         {25 * 1.5f, 35 * 1.5f, 30 * 1.5f, 30 * 1.5f}},
        {{480, 800},
         tall,
         {480 - 120 * tall, 800 - 70 * tall, 100 * tall, 50 * tall},
         {20 * tall, 10 * tall, 480 - 40 * tall, 80 * tall},
         {25 * tall, 35 * tall, 30 * tall, 30 * tall}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.x);
        canvas->Layout(c.screen);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        ExpectRect(corner->screenRect(), c.corner);
        ExpectRect(bottom->screenRect(), c.bottom);
        ExpectRect(inner->screenRect(), c.inner);
    }
}

TEST_F(UiTest, ParentScaleRotationAndAlphaReachChildrenAndClipping) {
    auto* panel = CreateWidget<Panel>(canvas, "panel");
    panel->size = {200, 100};
    panel->alpha = 0.5f;
    panel->clip = true;
    panel->transform().SetLocalScale({2, 2, 1});
    auto* child = CreateWidget<Sprite>(panel, "child");
    child->size = {20, 10};
    child->SetPosition({50, 0});
    child->alpha = 0.5f;
    canvas->Layout({1280, 720});
    ExpectRect(child->screenRect(), {640 + 100 - 20, 360 - 10, 40, 20});
    EXPECT_FLOAT_EQ(child->layout().alpha, 0.25f);

    engine::DrawList2D list;
    canvas->BuildOverlay(list, {1280, 720});
    ASSERT_EQ(list.quads.size(), 1u);  // the panel draws no background
    EXPECT_FLOAT_EQ(list.quads[0].color.a, 0.25f);
    ExpectRect(list.quads[0].clip, {440, 260, 400, 200});

    // A quarter turn of the panel carries the child round its centre.
    panel->transform().SetLocalEulerAngles({0, 0, 90});
    canvas->Layout({1280, 720});
    glm::vec2 c = child->screenCenter();
    EXPECT_NEAR(c.x, 640, 0.01f);
    EXPECT_NEAR(c.y, 460, 0.01f);
    EXPECT_TRUE(child->ContainsScreenPoint({640, 460}));
}

TEST_F(UiTest, DrawOrderIsTreeOrderThenDepthAndHiddenWidgetsDrawNothing) {
    auto* back = CreateWidget<Sprite>(canvas, "back");
    auto* front = CreateWidget<Sprite>(canvas, "front");
    auto* onTop = CreateWidget<Sprite>(back, "childOfBack");
    front->color = {1, 0, 0, 1};
    back->depth = 1;  // back and its child now over front
    auto* hidden = CreateWidget<Sprite>(canvas, "hidden");
    hidden->gameObject().SetActive(false);
    engine::DrawList2D list;
    canvas->BuildOverlay(list, {1280, 720});
    ASSERT_EQ(list.quads.size(), 3u);
    EXPECT_EQ(list.quads[0].color, front->color);
    EXPECT_EQ(canvas->widgets().back(), onTop);
}

TEST_F(UiTest, GridPlacesCellsAndTableSizesRowsByTheirLargestChild) {
    auto* grid = CreateWidget<Panel>(canvas, "grid");
    grid->SetAnchor(Anchor::TopLeft);
    grid->size = {0, 0};
    auto* layout = grid->gameObject().AddComponent<Grid>();
    layout->maxPerLine = 2;
    layout->spacing = {10, 5};
    layout->resizeToFit = true;
    glm::vec2 sizes[] = {{100, 20}, {50, 40}, {80, 30}};
    std::vector<Sprite*> cells;
    for (auto s : sizes) {
        cells.push_back(CreateWidget<Sprite>(grid, "c"));
        cells.back()->size = s;
    }
    layout->Reposition();
    canvas->Layout({1280, 720});
    // Columns 100 and 50 wide, rows 40 and 30 high; each child centred in its cell.
    ExpectRect(cells[0]->screenRect(), {0, 720 - 30, 100, 20});
    ExpectRect(cells[1]->screenRect(), {110, 720 - 40, 50, 40});
    ExpectRect(cells[2]->screenRect(), {10, 720 - 40 - 5 - 30, 80, 30});
    EXPECT_EQ(grid->size, glm::vec2(160, 75));

    layout->cellSize = {60, 60};
    layout->maxPerLine = 0;
    layout->Reposition();
    canvas->Layout({1280, 720});
    EXPECT_NEAR(cells[2]->screenCenter().x, 60 * 2 + 20 + 30, 0.01f);
    EXPECT_NEAR(cells[2]->screenCenter().y, 720 - 30, 0.01f);
}
