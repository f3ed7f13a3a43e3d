/*
 * Drives the dialogs, tabs, navigation buttons, blinking label, cross-fade and world notification
 * by calling them directly and stepping the world by fixed times, so the results do not depend on
 * a real clock. The dialog tests share a fixture holding a canvas, a start screen, a navigation
 * manager and one dialog, and they judge a press by which layer is on top afterwards and by what
 * the callback received. Several components are added to switched-off objects, because their
 * fields must be filled in before they are first enabled.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "progression/profile/PlayerSettings.h"
#include "tests/support/ProfileAccess.h"
#include "tests/support/TestWorld.h"
#include "ui/Blink.h"
#include "ui/CrossFade.h"
#include "ui/NavigationButton.h"
#include "ui/UIDelegateButton.h"
#include "ui/UITabController.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/PublisherServices.h"
#include "ui/widgets/UIDialog.h"
#include "ui/widgets/UINotification.h"

namespace {

// Builds the smallest world a dialog needs. The fixture counts requests for the store page in
// ratePages instead of opening one.
class Dialogs : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The services are shared by the whole program, so they are emptied before the hook goes
        // in and again in TearDown; the hook holds a pointer to this fixture and must not outlive
        // it.
        PublisherServices::instance() = {};
        PublisherServices::instance().showRateApp = [this](const std::string&) { ++ratePages; };
        canvas = engine::GameObject::Create("UI")->AddComponent<engine::ui2d::Canvas>();
        screen = engine::GameObject::Create("Screen");
        manager = engine::GameObject::Create("Nav")->AddComponent<NavigationManager>();
        // The start layer is set before the first frame, so that the manager has it as its top
        // layer once that frame has run.
        manager->startLayer = screen;
        dialog = UIDialog::Create(canvas);
        engine::World::Current().Tick(0.02);
    }
    void TearDown() override {
        PublisherServices::instance() = {};
        TestWorld::TearDown();
    }
    // Calls the button's handler directly, without a pointer or a hit test, so it works on a
    // hidden button too. The object must carry a Button.
    static void Press(engine::GameObject* button) { button->GetComponent<engine::ui2d::Button>()->OnClick(); }
    engine::ui2d::Canvas* canvas = nullptr;
    engine::GameObject* screen = nullptr;
    NavigationManager* manager = nullptr;
    UIDialog* dialog = nullptr;
    int ratePages = 0;
};

TEST_F(Dialogs, VariantsShowTheirButtonsAndAnswerOncePerQuestion) {
    ASSERT_EQ(UIDialog::instance(), dialog);
    // Collects every answer in order, so an answer given twice shows up as an extra entry.
    std::vector<bool> answers;
    dialog->ShowYesNo("退出", "确定吗？", "是", "否", [&](bool yes) { answers.push_back(yes); });
    EXPECT_EQ(manager->TopLayer(), &dialog->gameObject());
    EXPECT_TRUE(screen->activeSelf());  // modal: the screen stays visible below
    EXPECT_TRUE(dialog->yesObject->activeSelf());
    EXPECT_TRUE(dialog->noObject->activeSelf());
    EXPECT_FALSE(dialog->okObject->activeSelf());
    EXPECT_EQ(dialog->textLabel->text(), "确定吗？");
    EXPECT_EQ(dialog->yesLabel->text(), "是");
    Press(dialog->noObject);
    EXPECT_EQ(manager->TopLayer(), &dialog->gameObject());  // the caller closes what it answered
    // A second tap before the caller closed it finds the question answered and only closes it.
    Press(dialog->noObject);
    // By now the dialog is closed and its question answered, so even the other button must add
    // nothing: the list still holds the single false from the first press.
    Press(dialog->yesObject);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(manager->TopLayer(), screen);

    // The same dialog object is used for a new question, which must hide the Yes button of the
    // last one and accept an answer again.
    dialog->ShowOk("提示", "好了", "好", [&](bool ok) { answers.push_back(ok); });
    EXPECT_FALSE(dialog->yesObject->activeSelf());
    EXPECT_TRUE(dialog->okObject->activeSelf());
    Press(dialog->okObject);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));

    // There is no callback this time, so no caller is there to close the dialog, and a single
    // press of No has to do it.
    dialog->ShowSignIn("登录", "请登录", "以后", nullptr);
    EXPECT_TRUE(dialog->signInObject->activeSelf());
    EXPECT_TRUE(dialog->noObject->activeSelf());
    EXPECT_FALSE(dialog->okObject->activeSelf());
    Press(dialog->noObject);
    EXPECT_EQ(manager->TopLayer(), screen);
    EXPECT_FALSE(dialog->gameObject().activeSelf());
}

TEST_F(Dialogs, RateDialogDrawsEveryTextClosesItselfAndOpensStoreOnYes) {
    // A fixed seed makes the same texts come up on every run, so whether 40 draws reach them all
    // does not vary from run to run.
    engine::Random::Seed(11);
    std::set<std::string> seen;
    int laterAnswers = 0;
    for (int i = 0; i < 40; ++i) {
        // Counts only the refusals: a yes adds 0 and a no adds 1.
        dialog->ShowRate([&](bool yes) { laterAnswers += yes ? 0 : 1; });
        EXPECT_EQ(dialog->headerLabel->text(), "你的支持很重要！");
        EXPECT_EQ(dialog->yesLabel->text(), "评分");
        EXPECT_EQ(dialog->noLabel->text(), "稍后");
        seen.insert(dialog->textLabel->text());
        // Even rounds press No and odd rounds Yes, 20 of each. Unlike a plain question, the rate
        // dialog must be gone after the press, which the next line insists on before another is
        // shown.
        Press(i % 2 ? dialog->yesObject : dialog->noObject);
        ASSERT_EQ(manager->TopLayer(), screen);
    }
    std::set<std::string> all;
    for (const engine::Text& text : UIDialog::rateTexts) all.insert(text.str());
    // Equal sets mean both that every text was drawn and that none came from outside the list.
    EXPECT_EQ(seen, all);
    // The 20 presses of Yes each asked for the store page, and the 20 of No did not.
    EXPECT_EQ(ratePages, 20);
    EXPECT_EQ(laterAnswers, 20);
}

TEST_F(Dialogs, TabsSelectRememberedTabOnFirstEnableAndShowOnlyItsPanel) {
    auto* controllerObject = engine::GameObject::Create("Tabs");
    // Kept off while its tabs are filled in, so the controller's first enable finds the whole list
    // and the tab chosen beforehand.
    controllerObject->SetActive(false);
    auto* tabs = controllerObject->AddComponent<UITabController>();
    std::vector<UITabButton*> buttons;
    std::vector<engine::GameObject*> panels;
    for (const char* name : {"A", "B", "C"}) {
        auto* b = engine::GameObject::Create(name);
        buttons.push_back(b->AddComponent<UITabButton>());
        panels.push_back(engine::GameObject::Create(std::string("Panel") + name));
        tabs->tabs.push_back({buttons.back(), panels.back()});
    }
    tabs->SelectTab(buttons[1]);  // before the controller has started
    controllerObject->SetActive(true);
    engine::World::Current().Tick(0.02);
    // Writes two characters a tab: 1 or 0 for its panel being on, then a or a dash for its button
    // being active. So \"0-1a0-\" means that B alone is selected, and one comparison covers both
    // the chosen tab and the others.
    auto shown = [&] {
        std::string s;
        for (std::size_t i = 0; i < panels.size(); ++i)
            s += std::string(panels[i]->activeSelf() ? "1" : "0") + (buttons[i]->isActive() ? "a" : "-");
        return s;
    };
    EXPECT_EQ(shown(), "0-1a0-");
    UITabButton* reported = nullptr;
    // The listener keeps the button it is handed, which shows that the event names the tab that
    // was clicked.
    buttons[2]->onSelected.Add([&](UITabButton* b) { reported = b; });
    buttons[2]->OnClick();
    EXPECT_EQ(shown(), "0-0-1a");
    EXPECT_EQ(reported, buttons[2]);
}

TEST_F(Dialogs, NavigationAndDelegateButtonsActOnlyWhileEnabled) {
    auto* next = engine::GameObject::Create("Next");
    // Switched off at first, so that its being active after the push is the manager's doing.
    next->SetActive(false);
    auto* push = engine::GameObject::Create("PushButton")->AddComponent<NavigationButton>();
    push->pushLayer = next;
    // A click while navigation is off must be ignored, not kept for later: the top layer is still
    // the screen, and only the next click pushes.
    push->SetNavigationEnabled(false);
    push->OnClick();
    EXPECT_EQ(manager->TopLayer(), screen);
    push->SetNavigationEnabled(true);
    push->OnClick();
    EXPECT_EQ(manager->TopLayer(), next);
    EXPECT_TRUE(next->activeSelf());
    auto* back = engine::GameObject::Create("BackButton")->AddComponent<NavigationButton>();
    back->navigationType = NavigationType::PopLayer;
    back->OnClick();
    EXPECT_EQ(manager->TopLayer(), screen);

    // A tinted back button keeps its colour under the mouse (its label is white) and darkens
    // when pressed, after the navigation switches it on again.
    auto* panel = engine::ui2d::CreateWidget<engine::ui2d::Panel>(canvas, "Back");
    auto* tinted = panel->gameObject().AddComponent<NavigationButton>();
    const glm::vec4 blue{0.2f, 0.45f, 0.8f, 1.0f};
    tinted->normalColor = blue;
    tinted->SetNavigationEnabled(true);
    tinted->OnHover(true);
    EXPECT_EQ(panel->color, blue);
    // The pressed colour must be a darker shade of the button's own blue, below 0.8 but not black.
    tinted->OnPointerDown(glm::vec2(0.0f));
    EXPECT_LT(panel->color.b, blue.b);
    EXPECT_GT(panel->color.b, 0.0f);

    auto* delegate = engine::GameObject::Create("Delegate")->AddComponent<UIDelegateButton>();
    int clicks = 0;
    delegate->onClickDelegate.Add([&] { ++clicks; });
    // The capture covers both clicks, and the single \"OnClick\" entry shows that the click on the
    // disabled button is not even logged.
    engine::LogCapture log;
    delegate->OnClick();
    delegate->SetEnabled(false);
    delegate->OnClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.Count("OnClick"), 1);
}

}  // namespace

namespace {

class Display : public testing_support::TestWorld {};

TEST_F(Display, BlinkTurnsAtBothEndsAndCrossFadeShowsExperience) {
    auto* canvas = engine::GameObject::Create("UI")->AddComponent<engine::ui2d::Canvas>();
    engine::ui2d::Label* hint = engine::ui2d::Label::Create(canvas, "点击");
    hint->gameObject().AddComponent<Blink>();
    // Alpha moves by 0.25 each half second between 0.5 and 1. The five values climb to the top,
    // come down to the bottom and start up again, so both turning points are crossed.
    const float expected[] = {0.75f, 1.0f, 0.75f, 0.5f, 0.75f};  // half a second per step
    for (float alpha : expected) {
        engine::World::Current().Tick(0.25);
        engine::World::Current().Tick(0.25);
        EXPECT_NEAR(hint->alpha, alpha, 1e-4f);
    }

    // The score is set before the cross-fade is enabled, because the label is filled in at that
    // moment.
    ProfileTestAccess::Edit().score = 1234;
    auto* picture = engine::GameObject::Create("Stars");
    auto* fadeObject = engine::GameObject::Create("CrossFade");
    fadeObject->SetActive(false);
    auto* fade = fadeObject->AddComponent<CrossFade>();
    fade->fadeIn = picture;
    fade->labelText = hint;
    // No frame runs between this and the checks, so hiding the picture and writing the label must
    // both happen on being enabled.
    fadeObject->SetActive(true);
    EXPECT_FALSE(picture->activeSelf());
    EXPECT_EQ(hint->text(), "1234 经验");
}

}  // namespace

namespace {

class Notification : public testing_support::TestWorld {};

TEST_F(Notification, HangsTowardsTheCentreAndHonoursItsDuration) {
    engine::Input::SetScreenSize(1280, 720);
    // The camera stands ten units back on the z axis, so world points at z = 0 with a positive and
    // a negative x land on opposite sides of the screen.
    auto* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* canvas = engine::GameObject::Create("UI")->AddComponent<engine::ui2d::Canvas>();
    auto* panel = engine::ui2d::CreateWidget<engine::ui2d::Panel>(canvas, "Note");
    panel->size = {200.0f, 60.0f};
    auto* note = panel->gameObject().AddComponent<UINotification>();
    note->camera = camera;
    note->text = engine::ui2d::Label::Create(panel, "");
    engine::World::Current().Tick(0.02);

    // A world point and the side its note should hang to: a point right of the centre has its note
    // on the left, so that the note lies towards the middle.
    struct Case {
        glm::vec3 world;
        bool hangsLeft;
    };
    for (const Case& c : {Case{{4.0f, 0.0f, 0.0f}, true}, Case{{-4.0f, 0.0f, 0.0f}, false}}) {
        note->ShowOnWorld(c.world, "好球");
        engine::World::Current().Tick(0.02);
        // The expected place comes from the same camera the note uses, so the test does not depend
        // on the field of view.
        const float pointX = camera->WorldToScreenPoint(c.world).x;
        // The rectangle holds x, y, width and height, in that order.
        const glm::vec4 r = panel->screenRect();
        // A tenth of its width away from the point, on the side towards the centre.
        if (c.hangsLeft) {
            // The right edge is what is measured here: a note drawn 200 wide ends 20 short of the
            // point. In the other case the left edge starts 20 past it.
            EXPECT_NEAR(r.x + r.z, pointX - 0.1f * r.z, 1.0f);
        } else {
            EXPECT_NEAR(r.x, pointX + 0.1f * r.z, 1.0f);
        }
        EXPECT_EQ(note->text->text(), "好球");
    }
    note->ShowOnWorld({0.0f, 100.0f, 0.0f}, "高");  // far above the screen: lowered to its top
    engine::World::Current().Tick(0.02);
    // Screen y grows upwards, so the bottom edge plus the height is the top edge, which must meet
    // the top of the 720-high screen.
    EXPECT_NEAR(panel->screenRect().y + panel->screenRect().w, 720.0f, 1.0f);

    auto* ball = engine::GameObject::Create("Ball");
    // A duration of zero means the note stays: 30 frames of 0.1 are three seconds, and it is still
    // there.
    note->ShowOnTransform(&ball->transform(), {0.0f, 0.5f, 0.0f}, "快", 0.0f);
    for (int i = 0; i < 30; ++i) engine::World::Current().Tick(0.1);
    EXPECT_TRUE(panel->gameObject().activeSelf());  // no limit
    // Showing it again starts a new count, although three seconds have already passed. With a
    // limit of one second it is still up after 0.8 and gone after 1.2.
    note->ShowOnTransform(&ball->transform(), {0.0f, 0.5f, 0.0f}, "快", 1.0f);
    for (int i = 0; i < 8; ++i) engine::World::Current().Tick(0.1);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    for (int i = 0; i < 4; ++i) engine::World::Current().Tick(0.1);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

}  // namespace
