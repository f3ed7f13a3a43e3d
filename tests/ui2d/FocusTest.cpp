// The focus ring: reading order for Tab, the nearest widget for the arrows and the d-pad, a press
// by Enter, Space or A that nothing else sees, dialogs that take the focus and give it back,
// strips that scroll to the focus, and a ring only keyboard and controller players see.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/FocusNavigator.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/ScrollView.h"
#include "engine/ui2d/Sprite.h"
#include "engine/ui2d/TextField.h"
#include "tests/ui2d/UiFixture.h"

using namespace engine::ui2d;
using engine::Input;

namespace {

class FocusTest : public UiTest {
protected:
    Button* Add(engine::Component* parent, const std::string& name, glm::vec2 pos,
                glm::vec2 size = {120, 60}) {
        auto* sprite = CreateWidget<Sprite>(parent, name);
        sprite->size = size;
        sprite->SetPosition(pos);
        auto* b = sprite->gameObject().AddComponent<Button>();
        b->onClick.Add([this, name] { clicked += name + ";"; });
        return b;
    }
    static Input::FrameState Keys(std::vector<std::string> keys) {
        Input::FrameState s;
        s.keysDown = s.keysHeld = std::move(keys);
        return s;
    }
    static void Key(const std::string& key) {
        Frame(Keys({key}));
        Frame();
    }
    static std::string Focused() {
        Widget* w = FocusNavigator::instance().focused();
        return w ? w->gameObject().name() : "";
    }
    std::string clicked;
};

TEST_F(FocusTest, TabWalksInReadingOrderWithBackButtonsLastAndArrowsGoToTheNearestWidget) {
    // Made out of order; the screen reads: Back, then A B C, then D E below.
    Add(canvas, "E", {100, -100});
    Add(canvas, "C", {250, 0});
    Add(canvas, "A", {-250, 0});
    Button* back = Add(canvas, "Back", {-560, 300});
    back->focusLast = true;
    Add(canvas, "D", {-100, -100});
    Add(canvas, "B", {0, 10});  // a little higher than its row: still of it
    Frame();

    Key("tab");  // the first key shows where the focus is
    EXPECT_TRUE(FocusNavigator::instance().ringShown());
    EXPECT_EQ(Focused(), "A") << "a back button is never focused first";
    std::string walk = Focused();
    for (int i = 0; i < 6; ++i) {
        Key("tab");
        walk += Focused();
    }
    EXPECT_EQ(walk, "ABCDEBackA");
    // A screen may say where its focus starts; Tab still reads in order from there.
    engine::GameObject::Find("D")->GetComponent<Button>()->focusFirst = true;
    FocusNavigator::instance().Focus(nullptr);
    Key("tab");  // the focus gone, a key puts it on the screen's first control and Tab moves on
    EXPECT_EQ(Focused(), "E");
    Input::FrameState shift;
    shift.keysDown = {"tab"};
    shift.keysHeld = {"tab", "right shift"};
    Frame(shift);
    EXPECT_EQ(Focused(), "D");
    FocusNavigator::instance().Focus(engine::GameObject::Find("A")->GetComponent<Widget>());
    Input::FrameState shiftTab = Keys({"tab"});
    shiftTab.keysHeld.push_back("left shift");
    Frame(shiftTab);
    EXPECT_EQ(Focused(), "Back");

    struct Case {
        const char* from;
        const char* key;
        const char* to;
    };
    const Case moves[] = {
        {"A", "right", "B"}, {"B", "right", "C"}, {"C", "right", "C"},  // no wrapping at the edge
        {"C", "down", "E"},  {"E", "left", "D"},  {"D", "up", "B"},
        {"A", "up", "Back"}, {"A", "down", "D"},  // neither is straight below: the one less far across
        {"D", "up", "B"},                         // B overlaps D's column, A does not
    };
    for (const Case& c : moves) {
        FocusNavigator::instance().Focus(engine::GameObject::Find(c.from)->GetComponent<Widget>());
        Key(c.key);
        EXPECT_EQ(Focused(), c.to) << c.from << " " << c.key;
    }
    EXPECT_EQ(clicked, "") << "moving presses nothing";
}

TEST_F(FocusTest, EnterSpaceAndAPressTheFocusedButtonAndNothingElseSeesThePress) {
    Add(canvas, "Play", {0, 0});
    Button* off = Add(canvas, "Locked", {0, -100});
    off->SetEnabled(false);
    Button* hud = Add(canvas, "Pause", {0, 100});
    hud->navigable = false;
    Frame();
    Key("return");  // shows the ring on the only control it can reach
    EXPECT_EQ(Focused(), "Play");
    EXPECT_EQ(clicked, "");
    Key("down");
    Key("up");
    EXPECT_EQ(Focused(), "Play") << "neither a disabled button nor the match's own is reached";

    Frame(Keys({"space"}));
    EXPECT_EQ(clicked, "Play;");
    EXPECT_FALSE(Input::GetKeyDown("space")) << "the press was the button's";
    Input::FrameState held;
    held.keysHeld = {"space"};
    Frame(held);
    EXPECT_FALSE(Input::GetKey("space")) << "...until it is let go";
    Frame();
    Key("return");
    engine::Gamepad pad;
    pad.held[0] = pad.down[0] = true;
    Input::FrameState a;
    a.gamepads = {pad};
    Frame(a);
    Frame();
    EXPECT_EQ(clicked, "Play;Play;Play;");
}

TEST_F(FocusTest, TheRingShowsForKeysAndControllersAndHidesWhenThePointerMoves) {
    Add(canvas, "One", {-100, 0});
    Add(canvas, "Two", {100, 0});
    Frame();
    engine::DrawList2D list;
    auto ringQuads = [&list] {
        list.Clear();
        FocusNavigator::instance().BuildOverlay(list, {1280, 720});
        return list.quads.size();
    };
    EXPECT_EQ(ringQuads(), 0u);
    Key("right");
    ASSERT_GT(ringQuads(), 0u);
    // The ring goes round the focused button: its quads lie just outside it.
    const glm::vec4 r = engine::GameObject::Find("One")->GetComponent<Widget>()->screenRect();
    for (const engine::Quad2D& q : list.quads) {
        EXPECT_GE(q.max.x, r.x - 10);
        EXPECT_LE(q.min.x, r.x + r.z + 10);
    }
    Input::FrameState mouse;
    mouse.mousePresent = true;
    mouse.mousePosition = {10, 10};
    Frame(mouse);
    mouse.mousePosition = {200, 10};
    Frame(mouse);
    EXPECT_FALSE(FocusNavigator::instance().ringShown());
    EXPECT_EQ(ringQuads(), 0u);
    // A controller's d-pad shows it again where it was, and then moves it.
    engine::Gamepad pad;
    pad.held[static_cast<int>(engine::PadButton::DPadRight)] = true;
    Input::FrameState right;
    right.gamepads = {pad};
    Frame(right);
    EXPECT_EQ(Focused(), "One");
    Frame();
    Frame(right);
    EXPECT_EQ(Focused(), "Two");
}

TEST_F(FocusTest, AHeldDirectionRepeatsAfterAPause) {
    for (int i = 0; i < 6; ++i) Add(canvas, "B" + std::to_string(i), {-500.0f + 200.0f * i, 0});
    Frame();
    Key("left");
    ASSERT_EQ(Focused(), "B0");
    engine::Gamepad pad;
    pad.leftStick = {0.9f, 0.1f};
    Input::FrameState stick;
    stick.gamepads = {pad};
    Frame(stick);
    EXPECT_EQ(Focused(), "B1");
    for (int i = 0; i < 20; ++i) Frame(stick);  // a third of a second: the pause before repeating
    EXPECT_EQ(Focused(), "B1");
    for (int i = 0; i < 20; ++i) Frame(stick);
    EXPECT_GE(Focused(), "B3");
}

TEST_F(FocusTest, ADialogTakesTheFocusAndGivesItBackToWhatOpenedIt) {
    Add(canvas, "First", {-200, 0});
    Add(canvas, "Opener", {200, 0});
    // A dialog over the screen: a backdrop that takes every press, and its own buttons.
    auto* backdrop = CreateWidget<Panel>(canvas, "Backdrop");
    backdrop->SetAnchor(Anchor::Stretch);
    backdrop->raycastTarget = true;
    Add(backdrop, "Yes", {-100, 0});
    Add(backdrop, "No", {100, 0});
    backdrop->gameObject().SetActive(false);
    Frame();
    Key("right");
    Key("right");
    ASSERT_EQ(Focused(), "Opener");

    backdrop->gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(Focused(), "Yes");
    Key("return");
    EXPECT_EQ(clicked, "") << "a dialog that came up by itself takes no press at once";
    Key("right");
    EXPECT_EQ(Focused(), "No");
    Key("left");
    Key("left");
    EXPECT_EQ(Focused(), "Yes") << "nothing behind the backdrop is reached";
    Key("return");
    EXPECT_EQ(clicked, "Yes;");

    backdrop->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(Focused(), "Opener");
    engine::GameObject::Destroy(engine::GameObject::Find("Opener"));
    Frame();
    Frame();
    EXPECT_EQ(Focused(), "First") << "a focused widget destroyed leaves the focus on the screen";
}

TEST_F(FocusTest, AStripScrollsToTheFocusedRow) {
    auto* view = CreateWidget<Panel>(canvas, "View");
    view->size = {400, 100};
    view->clip = true;
    view->raycastTarget = true;
    auto* scroll = view->gameObject().AddComponent<ScrollView>();
    scroll->vertical = false;
    auto* content = CreateWidget<Panel>(view, "Content");
    content->size = {1200, 100};
    content->anchorMin = content->anchorMax = content->pivot = {0.0f, 0.5f};
    scroll->content = content;
    for (int i = 0; i < 10; ++i) {
        Button* b = Add(content, "Row" + std::to_string(i), {60.0f + 120.0f * i, 0}, {100, 80});
        b->gameObject().GetComponent<Widget>()->anchorMin = {0.0f, 0.5f};
        b->gameObject().GetComponent<Widget>()->anchorMax = {0.0f, 0.5f};
    }
    Frame();
    Key("right");
    ASSERT_EQ(Focused(), "Row0");
    for (int i = 0; i < 9; ++i) {
        Key("right");
        for (int f = 0; f < 30; ++f) Frame();  // the strip's spring settles
    }
    EXPECT_EQ(Focused(), "Row9") << "rows scrolled out of view are reached by scrolling";
    const glm::vec4 row = engine::GameObject::Find("Row9")->GetComponent<Widget>()->screenRect();
    const glm::vec4 shown = view->screenRect();
    EXPECT_GE(row.x, shown.x - 1);
    EXPECT_LE(row.x + row.z, shown.x + shown.z + 1);
}

TEST_F(FocusTest, AFieldBeingTypedIntoKeepsItsKeysUntilTabLeavesIt) {
    auto* box = CreateWidget<Sprite>(canvas, "Name");
    box->size = {300, 60};
    auto* field = box->gameObject().AddComponent<TextField>();
    field->label = Label::Create(box, "", 24);
    Add(canvas, "Done", {0, -120});
    Frame();
    Key("tab");
    ASSERT_EQ(Focused(), "Name");
    Key("return");
    ASSERT_TRUE(field->focused()) << "Enter starts typing";
    Key("down");
    Key("space");
    EXPECT_EQ(Focused(), "Name");
    EXPECT_EQ(clicked, "");
    Key("tab");
    EXPECT_EQ(Focused(), "Done");
}

}  // namespace
