// The pointer through the canvas: clicks, drags that are not clicks, tabs, scroll springs and
// the text field.
#include <gtest/gtest.h>

#include "engine/HeadlessRunner.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/ScrollView.h"
#include "engine/ui2d/Sprite.h"
#include "engine/ui2d/TextField.h"
#include "engine/ui2d/Toggle.h"
#include "tests/ui2d/UiFixture.h"

using namespace engine::ui2d;
using engine::HeadlessRunner;
using engine::TouchPhase;

namespace {
// Puts a 100×40 sprite at pos, measured from the parent's centre, and a Button on the same object.
// The listener keeps a reference to clicks, so the counter must outlive the button.
Button* MakeButton(engine::Component* parent, glm::vec2 pos, int& clicks) {
    auto* sprite = CreateWidget<Sprite>(parent, "button");
    sprite->size = {100, 40};
    sprite->SetPosition(pos);
    auto* b = sprite->gameObject().AddComponent<Button>();
    b->onClick.Add([&clicks] { ++clicks; });
    return b;
}
}  // namespace

TEST_F(UiTest, ButtonClicksOnReleaseOverItAndShowsItsStateColours) {
    int clicks = 0;
    Button* b = MakeButton(canvas, {0, 0}, clicks);
    b->pressedColor = {1, 0, 0, 1};
    auto* sprite = b->gameObject().GetComponent<Sprite>();
    Frame();
    // The screen is 1280×720, so a button at {0, 0} has its centre at {640, 360}.
    Frame(Touch({640, 360}, TouchPhase::Began));
    EXPECT_EQ(sprite->color, b->pressedColor);
    Frame(Touch({640, 360}, TouchPhase::Ended));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sprite->color, b->normalColor);

    Frame(Touch({640, 360}, TouchPhase::Began));  // slides off before letting go
    // 140 px above the centre, far outside the button's half height of 20. The press began on the
    // button, yet the release elsewhere must not count.
    Frame(Touch({645, 500}, TouchPhase::Moved));
    Frame(Touch({645, 500}, TouchPhase::Ended));
    Frame();
    Tap({100, 100});  // beside it
    b->SetEnabled(false);
    // The colour changes inside SetEnabled; no frame has run in between.
    EXPECT_EQ(sprite->color, b->disabledColor);
    Tap({640, 360});
    // Still the one click from the first press: the slide off, the tap beside it and the tap while
    // disabled add none.
    EXPECT_EQ(clicks, 1);

    // The mouse when no finger is down.
    b->SetEnabled(true);
    // The same state is passed to several frames, so the held, down and up flags have to be moved
    // on by hand between them.
    engine::Input::FrameState m;
    m.mousePresent = true;
    m.mousePosition = {640, 360};
    Frame(m);
    EXPECT_EQ(sprite->color, b->hoverColor);
    // On the frame of the press the button is both held and newly down.
    m.mouseButtons[0] = m.mouseDown[0] = true;
    Frame(m);
    // On the release both of those are cleared and the up flag alone is set, which is what
    // completes the click.
    m.mouseDown[0] = m.mouseButtons[0] = false;
    m.mouseUp[0] = true;
    Frame(m);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, TheFrontWidgetTakesThePressAndADestroyedButtonIsForgotten) {
    int under = 0, over = 0;
    // The first button spans x 590 to 690 and the second 610 to 710. So 650 lies on both, where
    // the later sibling is in front, and 595 lies on the first alone.
    Button* a = MakeButton(canvas, {0, 0}, under);
    MakeButton(canvas, {20, 0}, over);
    Tap({650, 360});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    Tap({595, 360});  // only the lower one is there
    EXPECT_EQ(under, 1);
    Frame(Touch({595, 360}, TouchPhase::Began));
    // The button goes away between press and release, while the canvas may still hold it as the
    // pressed widget. The remaining touch phases must neither reach it nor count a click.
    engine::GameObject::Destroy(&a->gameObject());
    Frame(Touch({595, 360}, TouchPhase::Moved));
    Frame(Touch({595, 360}, TouchPhase::Ended));
    EXPECT_EQ(under, 1);
}

TEST_F(UiTest, ACanvasAboveShieldsTheButtonsUnderItsBackdrop) {
    // A dialog on a canvas of its own (the game-service screens): a press on its backdrop or
    // its card must not reach the menu drawn under it.
    int clicks = 0;
    MakeButton(canvas, {0, 0}, clicks);
    auto* upper = engine::GameObject::Create("Dialog")->AddComponent<Canvas>();
    upper->sortOrder = 600;
    auto* shade = CreateWidget<Panel>(upper, "shade");
    shade->SetAnchor(Anchor::Stretch);
    shade->raycastTarget = true;
    Tap({640, 360});
    EXPECT_EQ(clicks, 0);

    engine::Input::FrameState m;  // the mouse as well as the finger
    m.mousePresent = true;
    m.mousePosition = {640, 360};
    m.mouseButtons[0] = m.mouseDown[0] = true;
    Frame(m);
    m.mouseDown[0] = m.mouseButtons[0] = false;
    m.mouseUp[0] = true;
    Frame(m);
    Frame();
    EXPECT_EQ(clicks, 0);

    upper->sortOrder = canvas->sortOrder;  // canvases of one order share the pointer as before
    Tap({640, 360});
    EXPECT_EQ(clicks, 1);
    upper->sortOrder = 600;
    engine::GameObject::Destroy(&upper->gameObject());  // the dialog closed
    Frame();
    Tap({640, 360});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, AButtonsWideLabelDoesNotTakeTheNeighboursPress) {
    int left = 0, right = 0;
    Button* a = MakeButton(canvas, {-160, 0}, left);
    Button* b = MakeButton(canvas, {160, 0}, right);
    // Labels are laid out far wider than their buttons; the right one is drawn last, in front.
    for (Button* button : {a, b}) Label::Create(button->gameObject().GetComponent<Sprite>(), "同意", 34.0f);
    // This is the centre of the left button, 640 - 160. If labels took presses, the right button's
    // wide label in front would claim it.
    Tap({480, 360});
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0);
    Tap({800, 360});  // the press on a label still reaches its own button
    EXPECT_EQ(right, 1);
}

TEST_F(UiTest, TabGroupKeepsExactlyOneTabOnAndShowsItsPage) {
    auto* group = canvas->gameObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    std::vector<engine::GameObject*> pages;
    // The tabs sit at x -200, 0 and 200 and y 300 from the centre, which is 440, 640 and 840 at
    // height 660 on screen.
    for (int i = 0; i < 3; ++i) {
        auto* s = CreateWidget<Sprite>(canvas, "tab");
        s->size = {100, 50};
        s->SetPosition({-200.0f + 200 * i, 300});
        auto* t = s->gameObject().AddComponent<Toggle>();
        pages.push_back(engine::GameObject::Create("page"));
        t->page = pages.back();
        t->SetGroup(group);
        tabs.push_back(t);
    }
    Toggle* selected = nullptr;
    group->onSelected.Add([&](Toggle* t) { selected = t; });
    // Starts with another tab on, so the tap has to turn that one off and hide its page as well as
    // show the new one.
    tabs[0]->SetIsOn(true);
    Frame();
    Tap({640 + 200, 660});
    EXPECT_EQ(selected, tabs[2]);
    // In a group a tap on the selected tab is no toggle; otherwise no tab would be on and no page
    // shown.
    Tap({640 + 200, 660});  // a tab already on stays on
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs[i]->isOn(), i == 2);
        EXPECT_EQ(pages[i]->activeSelf(), i == 2);
    }
}

TEST_F(UiTest, ScrollViewDragsWithoutClickingAndSpringsAChildToTheCentre) {
    auto* view = CreateWidget<Panel>(canvas, "view");
    view->size = {400, 100};
    view->clip = true;
    auto* scroll = view->gameObject().AddComponent<ScrollView>();
    scroll->vertical = false;
    scroll->centerOnDragEnd = true;
    auto* content = CreateWidget<Panel>(view, "content");
    // The content has no size of its own, so item i lies 120 * i to the right of the view's centre
    // while the content is at rest.
    content->size = {0, 0};
    scroll->content = content;
    int clicks = 0;
    std::vector<Button*> items;
    for (int i = 0; i < 8; ++i) items.push_back(MakeButton(content, {120.0f * i, 0}, clicks));
    Frame();
    // Drag left by 250 px: a drag, not a click.
    Frame(Touch({640, 360}, TouchPhase::Began));
    // Five moves of 50 px carry the finger from 640 to 390. The press began on an item, so that
    // item has to give it up to the scroll view.
    for (int k = 1; k <= 5; ++k) Frame(Touch({640.0f - 50 * k, 360}, TouchPhase::Moved));
    Frame(Touch({390, 360}, TouchPhase::Ended));
    EXPECT_EQ(clicks, 0);
    // The target is chosen at the release, before the spring has moved anything: item 2 lies at
    // 240, item 3 at 360.
    EXPECT_EQ(scroll->centeredObject(), &items[2]->gameObject());  // 250 is nearer 240 than 360
    // The spring has no fixed length, so the test waits for it to settle, with 600 frames as the
    // limit.
    ASSERT_TRUE(HeadlessRunner::RunUntil([&] { return !scroll->springing(); }, 600));
    EXPECT_NEAR(items[2]->gameObject().GetComponent<Sprite>()->screenCenter().x, 640, 0.6f);
    EXPECT_FLOAT_EQ(content->position().y, 0.0f);  // a horizontal strip never moves up or down

    // The content rests at about -240, so item 6 starts at 720 - 240 = 480 px right of the centre.
    // The checks on halfway place it between there and the middle.
    scroll->CenterOn(items[6]->gameObject().GetComponent<Sprite>());
    HeadlessRunner::RunFrames(20);
    float halfway = items[6]->gameObject().GetComponent<Sprite>()->screenCenter().x;
    EXPECT_GT(halfway, 640.0f);  // a spring, not a jump
    EXPECT_LT(halfway, 640.0f + 480.0f);
    ASSERT_TRUE(HeadlessRunner::RunUntil([&] { return !scroll->springing(); }, 600));
    // Screen positions come from the last layout, so one more pass makes them match where the
    // spring left the content.
    canvas->Layout({1280, 720});
    EXPECT_NEAR(items[6]->gameObject().GetComponent<Sprite>()->screenCenter().x, 640, 0.6f);
}

TEST_F(UiTest, ScrollViewSpringsBackInsideItsBoundsAfterAnOverDrag) {
    auto* view = CreateWidget<Panel>(canvas, "view");
    view->size = {300, 200};
    auto* scroll = view->gameObject().AddComponent<ScrollView>();
    scroll->horizontal = false;
    auto* content = CreateWidget<Sprite>(view, "content");
    // With anchors and pivot at the top middle, y = 0 means that the content's top edge meets the
    // view's. The content is 600 high in a view of 200, so its resting range begins at 0 and a
    // negative y is an over-drag.
    content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1.0f};
    content->size = {300, 600};
    scroll->content = content;
    Frame();
    Frame(Touch({640, 400}, TouchPhase::Began));
    Frame(Touch({640, 300}, TouchPhase::Moved));  // pulls the top of the content down into view
    Frame(Touch({640, 300}, TouchPhase::Ended));
    // The content may trail the 100 px pull, but it has to follow for more than half of it, so
    // there is something to spring back from.
    EXPECT_LT(content->position().y, -50.0f);
    HeadlessRunner::RunFrames(120);
    EXPECT_NEAR(content->position().y, 0.0f, 0.6f);
}

TEST_F(UiTest, TextFieldTakesTypedTextWholeCharactersAndSubmitsOnEnter) {
    auto* box = CreateWidget<Sprite>(canvas, "field");
    box->size = {300, 50};
    auto* field = box->gameObject().AddComponent<TextField>();
    field->label = Label::Create(box, "", 32);
    // The limit counts characters, not bytes: the four kept below take ten bytes in UTF-8.
    field->maxLength = 4;
    std::string submitted;
    field->onSubmit.Add([&](const std::string& s) { submitted = s; });
    Frame();
    Tap({640, 360});
    ASSERT_TRUE(field->focused());
    EXPECT_TRUE(engine::Input::textInputActive());
    // The input method's candidates go beside the field being typed into.
    EXPECT_EQ(engine::Input::textInputRect(), box->screenRect());
    engine::Input::FrameState typing;
    // Without the control character six remain, 李小龙abc, and the first four are kept.
    typing.textInput = "李\x01小龙abc";  // a control character is dropped, the rest cut at 4
    Frame(typing);
    EXPECT_EQ(field->value(), "李小龙a");
    engine::Input::FrameState back;
    back.backspace = true;
    // Each of the two frames removes one whole character: first the one-byte a, then 龙 with all
    // three of its bytes.
    Frame(back);
    Frame(back);
    EXPECT_EQ(field->value(), "李小");
    engine::Input::FrameState enter;
    enter.enter = true;
    // Enter hands over the value, drops the focus and switches text input off, all in one frame.
    Frame(enter);
    EXPECT_EQ(submitted, "李小");
    EXPECT_FALSE(field->focused());
    EXPECT_FALSE(engine::Input::textInputActive());
    EXPECT_EQ(field->label->text(), "李小");

    Tap({640, 360});
    Tap({100, 100});  // a press elsewhere ends the editing
    EXPECT_FALSE(field->focused());
}
