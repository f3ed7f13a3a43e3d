// Anchors, pivots, scale and clipping: where widgets land on screens of different sizes.
#include <gtest/gtest.h>

#include "engine/ui2d/Grid.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/Sprite.h"
#include "tests/ui2d/UiFixture.h"

using namespace engine::ui2d;

namespace {
// Rectangles are x and y of the bottom-left corner, then width and height, in screen pixels with y
// pointing up.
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
    // The panel's scale applies to the child's offset as well as its size: the centre is at 640 +
    // 50 * 2 = 740, and 20×10 becomes 40×20.
    ExpectRect(child->screenRect(), {640 + 100 - 20, 360 - 10, 40, 20});
    // Opacity multiplies down the tree: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(child->layout().alpha, 0.25f);

    engine::DrawList2D list;
    canvas->BuildOverlay(list, {1280, 720});
    ASSERT_EQ(list.quads.size(), 1u);  // the panel draws no background
    EXPECT_FLOAT_EQ(list.quads[0].color.a, 0.25f);
    // The clip is the panel's scaled rectangle, 400×200 around the screen's centre, so it starts
    // at 640 - 200 and 360 - 100.
    ExpectRect(list.quads[0].clip, {440, 260, 400, 200});

    // A quarter turn of the panel carries the child round its centre.
    panel->transform().SetLocalEulerAngles({0, 0, 90});
    canvas->Layout({1280, 720});
    // The scale of 2 still holds, so the child's offset of 100 to the right turns counterclockwise
    // into 100 upwards.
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
    // Depth reorders siblings and carries the subtree with it, so the order becomes front, back,
    // childOfBack. Without it front would come after both.
    back->depth = 1;  // back and its child now over front
    auto* hidden = CreateWidget<Sprite>(canvas, "hidden");
    hidden->gameObject().SetActive(false);
    engine::DrawList2D list;
    canvas->BuildOverlay(list, {1280, 720});
    ASSERT_EQ(list.quads.size(), 3u);
    EXPECT_EQ(list.quads[0].color, front->color);
    // The widget list is in drawing order, so its last entry is the topmost one.
    EXPECT_EQ(canvas->widgets().back(), onTop);
}

TEST_F(UiTest, GridPlacesCellsAndTableSizesRowsByTheirLargestChild) {
    auto* grid = CreateWidget<Panel>(canvas, "grid");
    grid->SetAnchor(Anchor::TopLeft);
    // A zero-sized grid at the top-left anchor has its origin at {0, 720}, and cells run right and
    // down from there.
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
    // The second column starts after 100 plus the spacing of 10. In the first column the third
    // sprite, 80 wide, is centred with 10 on each side.
    ExpectRect(cells[1]->screenRect(), {110, 720 - 40, 50, 40});
    ExpectRect(cells[2]->screenRect(), {10, 720 - 40 - 5 - 30, 80, 30});
    // resizeToFit writes the total back into the grid: 100 + 10 + 50 wide and 40 + 5 + 30 high.
    EXPECT_EQ(grid->size, glm::vec2(160, 75));

    // A set cellSize replaces the sizes measured from the children, and a line limit of 0 means no
    // wrapping, so all three share the first row.
    layout->cellSize = {60, 60};
    layout->maxPerLine = 0;
    layout->Reposition();
    canvas->Layout({1280, 720});
    // Two cells of 60 and two gaps of 10 come before the third cell, whose centre is 30 further
    // on: 170.
    EXPECT_NEAR(cells[2]->screenCenter().x, 60 * 2 + 20 + 30, 0.01f);
    EXPECT_NEAR(cells[2]->screenCenter().y, 720 - 30, 0.01f);
}

// The tree's drawing order is kept between layouts: a change of depth, a new child, a child moved
// away or destroyed each show in the next layout.
TEST_F(UiTest, DrawingOrderFollowsEveryChangeOfDepthAndOfTheTree) {
    auto* a = CreateWidget<Sprite>(canvas, "a");
    auto* b = CreateWidget<Sprite>(canvas, "b");
    auto* c = CreateWidget<Sprite>(canvas, "c");
    auto order = [this] { return std::vector<Widget*>(canvas->widgets().begin(), canvas->widgets().end()); };
    Frame();
    EXPECT_EQ(order(), (std::vector<Widget*>{a, b, c}));
    a->depth = 2;
    Frame();
    EXPECT_EQ(order(), (std::vector<Widget*>{b, c, a}));
    auto* d = CreateWidget<Sprite>(canvas, "d");
    d->depth = 1;
    Frame();
    EXPECT_EQ(order(), (std::vector<Widget*>{b, c, d, a}));
    c->transform().SetParent(&d->transform(), false);
    Frame();
    EXPECT_EQ(order(), (std::vector<Widget*>{b, d, c, a}));
    engine::GameObject::Destroy(&b->gameObject());
    Frame();
    EXPECT_EQ(order(), (std::vector<Widget*>{d, c, a}));
    b = CreateWidget<Sprite>(canvas, "b again");
    engine::GameObject::Destroy(d);  // the widget alone: its object stays, as a plain group
    Frame();
    EXPECT_EQ(order(), (std::vector<Widget*>{c, b, a}));
}

// A frame in which nothing reads the layout lays nothing out; a read, a press or drawing does,
// once a frame, and sees where the widgets are now.
TEST_F(UiTest, TheLayoutIsMadeWhenReadAndOnceAFrame) {
    auto* w = CreateWidget<Sprite>(canvas, "w");
    w->raycastTarget = true;
    w->size = {100, 100};
    Frame();
    const std::uint64_t before = canvas->layoutCount();
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(canvas->layoutCount(), before);

    w->SetPosition({200, 0});
    Frame();
    EXPECT_NEAR(w->screenCenter().x, 640 + 200, 0.01f);
    EXPECT_TRUE(w->layout().valid);
    EXPECT_EQ(canvas->layoutCount(), before + 1);

    Frame(Touch({840, 360}, engine::TouchPhase::Began));
    EXPECT_EQ(canvas->layoutCount(), before + 2);
    EXPECT_EQ(canvas->Raycast({840, 360}), w);
    Frame(Touch({840, 360}, engine::TouchPhase::Ended));
    Frame();

    engine::DrawList2D list;
    const std::uint64_t drawn = canvas->layoutCount();
    canvas->BuildOverlay(list, {1280, 720});
    EXPECT_EQ(canvas->layoutCount(), drawn + 1);
}

// A widget placed at the next layout ends where SetScreenPosition would have put it, under a
// turned and scaled parent, with its children following it in the same layout; until then
// nothing is laid out, and a later placement replaces an earlier one.
TEST_F(UiTest, APlacementAtLayoutLandsWhereAnImmediateOneDoes) {
    auto make = [this](const std::string& name) {
        auto* parent = CreateWidget<Sprite>(canvas, name);
        parent->SetPosition({-150, 80});
        parent->transform().SetLocalEulerAngles({0, 0, 33});
        parent->transform().SetLocalScale({1.5f, 0.75f, 1});
        auto* w = CreateWidget<Sprite>(parent, name + "-w");
        w->pivot = {0.5f, 0.0f};
        w->size = {20, 180};
        auto* child = CreateWidget<Sprite>(w, name + "-child");
        child->SetPosition({0, 40});
        return std::pair{w, child};
    };
    auto [now, nowChild] = make("now");
    auto [later, laterChild] = make("later");
    Frame();
    ASSERT_TRUE(later->layout().valid);
    Frame();
    const std::uint64_t before = canvas->layoutCount();
    const glm::vec2 target{913.25f, 207.5f};
    later->SetScreenPositionAtLayout({10, 10});
    later->SetScreenPositionAtLayout(target);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(canvas->layoutCount(), before);

    canvas->LayoutNow();
    now->SetScreenPosition(target);
    canvas->LayoutNow();
    EXPECT_EQ(later->position(), now->position());
    EXPECT_EQ(later->layout().origin, now->layout().origin);
    EXPECT_NEAR(later->layout().origin.x, target.x, 1e-3f);
    EXPECT_NEAR(later->layout().origin.y, target.y, 1e-3f);
    EXPECT_EQ(laterChild->screenCenter(), nowChild->screenCenter());

    // Made once: the next layout leaves it where it is.
    later->SetPosition(later->position() + glm::vec2(5, 0));
    canvas->LayoutNow();
    EXPECT_GT(glm::length(later->layout().origin - target), 1.0f);
}

// A widget outlives the canvas that laid it out (moved away before the canvas went): reading it
// is safe and it finds its new canvas.
TEST_F(UiTest, AWidgetMovedToAnotherCanvasFindsIt) {
    auto* w = CreateWidget<Sprite>(canvas, "w");
    Frame();
    ASSERT_TRUE(w->layout().valid);
    auto* other = engine::GameObject::Create("Other")->AddComponent<Canvas>();
    other->referenceResolution = {640, 360};
    w->transform().SetParent(&other->transform(), false);
    engine::World::Current().DestroyImmediate(&canvas->gameObject());
    canvas = nullptr;
    Frame();
    EXPECT_EQ(w->canvas(), other);
    EXPECT_NEAR(w->layout().canvasScale, 2.0f, 1e-4f);
}
