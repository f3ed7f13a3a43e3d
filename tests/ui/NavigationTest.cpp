#include <list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "progression/Tournament.h"
#include "progression/TournamentController.h"
#include "tests/support/TestWorld.h"
#include "ui/MainNavigationManager.h"
#include "ui/widgets/LoadingLayer.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/UILayer.h"

namespace {

// Counts entries and exits. The base methods still run first, so the layer keeps its normal
// behaviour, including the isEntered flag the tests read.
struct RecordingLayer : UILayer {
    int enters = 0, leaves = 0;
    void OnEnter() override {
        UILayer::OnEnter();
        ++enters;
    }
    void OnLeave() override {
        UILayer::OnLeave();
        ++leaves;
    }
};

class Navigation : public testing_support::TestWorld {
protected:
    // The scene registry is process-wide, so it is emptied before the counting loader goes in. The
    // start layer is set before the first frame, because that frame is when the manager pushes it.
    void SetUp() override {
        TestWorld::SetUp();
        engine::Scenes::ClearRegistry();
        engine::Scenes::Register("MenuScene", [this] { ++menuLoads; });
        manager = engine::GameObject::Create("Nav")->AddComponent<NavigationManager>();
        start = Layer("Start");
        manager->startLayer = &start->gameObject();
        Frame();
    }
    // The registered loader captures this fixture, so it must be gone before the fixture is.
    void TearDown() override {
        engine::Scenes::ClearRegistry();
        TestWorld::TearDown();
    }
    // Created inactive, so a layer becomes visible only when the manager, or the test itself,
    // activates it.
    RecordingLayer* Layer(const std::string& name) {
        auto* go = engine::GameObject::Create(name);
        go->SetActive(false);
        return go->AddComponent<RecordingLayer>();
    }
    // The back key is down for this one tick; the next call without the argument releases it.
    void Frame(bool back = false) {
        engine::Input::FrameState s;
        s.backKey = back;
        engine::Input::SetFrame(s);
        engine::World::Current().Tick(1.0 / 60.0);
    }
    NavigationManager* manager = nullptr;
    RecordingLayer* start = nullptr;
    int menuLoads = 0;
};

// Follows a stack of three screens down to the last. The second screen ends with two entries: one
// from its push and one when the third is popped off it.
TEST_F(Navigation, StartLayerIsPushedAndBackKeyPopsOneScreenPerPress) {
    EXPECT_EQ(manager->TopLayer(), &start->gameObject());
    EXPECT_TRUE(start->isEntered);
    RecordingLayer* second = Layer("Second");
    RecordingLayer* third = Layer("Third");
    int changes = 0;
    // The event is shared by all managers and the callback refers to a local variable, so it is
    // cleared at the end of the test.
    NavigationManager::onLayerChanged().Add([&] { ++changes; });
    manager->Push(&second->gameObject(), true);
    manager->Push(&second->gameObject(), true);  // already on top: nothing
    manager->Push(&third->gameObject(), true);
    // Three pushes but two changes, since pushing the screen that is already on top does not
    // count.
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(start->gameObject().activeSelf());
    EXPECT_FALSE(second->gameObject().activeSelf());
    EXPECT_EQ(second->leaves, 1);

    Frame(true);  // the revealed screen sees the same key press; only one screen goes
    EXPECT_EQ(manager->TopLayer(), &second->gameObject());
    EXPECT_FALSE(third->gameObject().activeSelf());
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_EQ(second->enters, 2);

    Frame(true);
    EXPECT_EQ(manager->TopLayer(), &start->gameObject());
    EXPECT_EQ(menuLoads, 0);
    Frame(true);  // the last screen: leaves for the menus instead of emptying the stack
    EXPECT_EQ(menuLoads, 1);
    NavigationManager::onLayerChanged().Clear();
}

// Unlike Push, PushModal leaves the screen below active and only marks it as left. Being visible
// and being entered are therefore separate states, and popping the dialog enters the start screen
// a second time.
TEST_F(Navigation, ModalPushKeepsTheScreenBelowAndPopReentersIt) {
    RecordingLayer* dialog = Layer("Dialog");
    engine::LogCapture log;
    manager->PushModal(&dialog->gameObject());
    EXPECT_TRUE(log.Contains("PushModal Dialog"));
    EXPECT_TRUE(start->gameObject().activeSelf());
    EXPECT_FALSE(start->isEntered);

    Frame(true);  // back on the dialog pops the dialog; the start screen has been left
    EXPECT_EQ(manager->TopLayer(), &start->gameObject());
    EXPECT_FALSE(dialog->gameObject().activeSelf());
    EXPECT_TRUE(start->isEntered);
    EXPECT_EQ(start->enters, 2);

    manager->PushModal(&dialog->gameObject());
    // Takes off the dialog; the start screen is then the last one.
    manager->Pop(true);
    manager->Pop(true);  // forced: the last screen goes too
    EXPECT_EQ(manager->TopLayer(), nullptr);
    manager->Pop(true);  // empty stack: leave for the menus
    // The request to leave is made by the pop, but the count is read after a tick so that the
    // scene load has had its chance to run.
    Frame();
    EXPECT_EQ(menuLoads, 1);
}

// The result tells whether the given screen was on top and the pop went ahead. On false nothing
// may change, which is why the enter count of the start screen is checked as well as the top.
TEST_F(Navigation, PopIfTopPopsOnlyTheTopScreen) {
    RecordingLayer* dialog = Layer("Dialog");
    manager->PushModal(&dialog->gameObject());
    // A close meant for the screen below the dialog leaves both where they are.
    EXPECT_FALSE(manager->PopIfTop(&start->gameObject(), true));
    EXPECT_EQ(manager->TopLayer(), &dialog->gameObject());
    EXPECT_TRUE(dialog->gameObject().activeSelf());
    EXPECT_EQ(start->enters, 1);

    EXPECT_TRUE(manager->PopIfTop(&dialog->gameObject(), true));
    EXPECT_EQ(manager->TopLayer(), &start->gameObject());
    EXPECT_FALSE(dialog->gameObject().activeSelf());
    EXPECT_EQ(start->enters, 2);
    // A late second answer of the same dialog must not take the start screen with it.
    EXPECT_FALSE(manager->PopIfTop(&dialog->gameObject(), true));
    EXPECT_EQ(manager->TopLayer(), &start->gameObject());

    // Unforced on the last screen it does what Pop does: leaves for the menus.
    EXPECT_TRUE(manager->PopIfTop(&start->gameObject(), false));
    Frame();
    EXPECT_EQ(menuLoads, 1);
}

// Two screens are active and neither may react to the key: the top one has escActivatesPop off,
// and the start screen is active but not entered. A reaction from either would change the top
// layer or load the menus.
TEST_F(Navigation, LeftScreenIgnoresBackKey) {
    RecordingLayer* other = Layer("Other");
    manager->Push(&other->gameObject(), true);
    start->gameObject().SetActive(true);  // shown by someone else, but not entered
    other->escActivatesPop = false;
    Frame(true);
    EXPECT_EQ(manager->TopLayer(), &other->gameObject());
    EXPECT_EQ(menuLoads, 0);
}

// The second fade begins one frame into the first and replaces its callback. Twenty frames, a
// third of a second, are enough for the fade to end, and the callback must not run again in the
// frames left over.
TEST_F(Navigation, CurtainFadeCallsOnlyTheLatestCallbackOnce) {
    auto* curtain = engine::GameObject::Create("Curtain")->AddComponent<LoadingLayer>();
    int first = 0, second = 0;
    curtain->FadeFromTo(
        0.0f, 1.0f, [&] { ++first; }, false);
    Frame();
    curtain->FadeFromTo(
        0.0f, 1.0f, [&] { ++second; }, true);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(curtain->gameObject().activeSelf());
}

}  // namespace

namespace {

// A bare world without a manager, because the test builds its own twice to act out two visits to
// the menus.
class MenuReturn : public testing_support::TestWorld {};

// The tournament to reopen is handed over in static parameters that outlive a manager. The first
// manager must use it up, so that a second one starts normally.
TEST_F(MenuReturn, TournamentToReopenIsShownAboveStartScreenOnce) {
    auto* start = engine::GameObject::Create("Start");
    auto* select = engine::GameObject::Create("TournamentSelect");
    start->SetActive(false);
    select->SetActive(false);
    Tournament* cup = TournamentController::instance().TournamentForType(TournamentController::Olympics);
    // A shared pointer with no owner: it points at the cup but never deletes it, as the cup
    // belongs to the controller.
    MainNavigationManager::InitParameters().loadTournament =
        std::shared_ptr<Tournament>(std::shared_ptr<Tournament>{}, cup);

    // Kept inactive until both screens are assigned, so the manager never starts with half its
    // fields set.
    auto build = [&] {
        auto* go = engine::GameObject::Create("Nav");
        go->SetActive(false);
        auto* m = go->AddComponent<MainNavigationManager>();
        m->startLayer = start;
        m->tournamentSelect = select;
        go->SetActive(true);
        return m;
    };
    // Declared before the manager's callback, which appends to it by reference.
    std::vector<Tournament*> asked;
    MainNavigationManager* manager = build();
    // Set after activation but before the first tick, which is when the manager calls it.
    manager->tournamentLayer = [&](const std::shared_ptr<Tournament>& t) { asked.push_back(t.get()); };
    engine::World::Current().Tick(0.02);
    EXPECT_EQ(asked, std::vector<Tournament*>{cup});
    // The front of the list is the bottom of the stack, so the tournament screen lies above the
    // start screen.
    EXPECT_EQ(manager->history, (std::list<engine::GameObject*>{start, select}));
    EXPECT_FALSE(start->activeSelf());  // the tournament screen shows itself
    // Cleared once used; otherwise the second manager would reopen the same tournament.
    EXPECT_EQ(MainNavigationManager::InitParameters().loadTournament, nullptr);

    engine::GameObject::Destroy(&manager->gameObject());
    // Gives the destroyed manager a tick to go away before the next one is built.
    engine::World::Current().Tick(0.02);
    MainNavigationManager* next = build();  // the next visit starts on the start screen
    engine::World::Current().Tick(0.02);
    EXPECT_EQ(next->TopLayer(), start);
    EXPECT_TRUE(start->activeSelf());
    // Still the single request from the first visit. The second manager has no callback of its
    // own, so the start screen being on top is the stronger proof.
    EXPECT_EQ(asked.size(), 1u);
}

}  // namespace
