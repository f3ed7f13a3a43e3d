// The keyboard player's keys: the defaults, a binding stored and back after a restart, conflicts
// and reserved keys refused, damaged stored bindings put right; and the input's key capture and
// swallowed presses that the binding page and the focus ring rely on.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/KeyBindings.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class KeyBindingsTest : public testing_support::TestWorld {
protected:
    void TearDown() override {
        Input::CaptureNextKey(false);
        Input::SetFrame({});
        TestWorld::TearDown();
    }
    static void Frame(std::vector<std::string> down, std::vector<std::string> held = {}) {
        Input::FrameState s;
        s.keysDown = down;
        s.keysHeld = held.empty() ? down : held;
        Input::SetFrame(s);
    }
};

TEST_F(KeyBindingsTest, DefaultsAreTheKeysTheGameAlwaysUsed) {
    EXPECT_EQ(KeyBindings::Key(KeyAction::Swipe), "space");
    EXPECT_EQ(KeyBindings::Key(KeyAction::AimLeft), "left");
    EXPECT_EQ(KeyBindings::Key(KeyAction::Pause), "escape");
    EXPECT_EQ(KeyBindings::Key(KeyAction::Replay), "r");
    EXPECT_EQ(KeyBindings::Key(KeyAction::Readout), "f3");
    EXPECT_EQ(KeyBindings::Key(KeyAction::Fullscreen), "f11");
    // Every action on a key of its own.
    for (KeyAction a : KeyBindings::All()) EXPECT_EQ(KeyBindings::ActionFor(KeyBindings::Key(a)), a);
    Frame({"space"});
    EXPECT_TRUE(KeyBindings::Down(KeyAction::Swipe));
    EXPECT_FALSE(KeyBindings::Down(KeyAction::Replay));
}

TEST_F(KeyBindingsTest, ABindingIsStoredAtOnceAndComesBackAfterARestart) {
    ASSERT_EQ(KeyBindings::Bind(KeyAction::Swipe, "j").result, KeyBindings::Result::Bound);
    EXPECT_EQ(KeyBindings::Bind(KeyAction::Swipe, "j").result, KeyBindings::Result::Unchanged);
    Frame({"j"});
    EXPECT_TRUE(KeyBindings::Held(KeyAction::Swipe));
    Frame({"space"});
    EXPECT_FALSE(KeyBindings::Down(KeyAction::Swipe)) << "the old key does nothing now";
    // The space bar is free again for another action.
    EXPECT_EQ(KeyBindings::Bind(KeyAction::Replay, "space").result, KeyBindings::Result::Bound);

    Restart();
    EXPECT_EQ(KeyBindings::Key(KeyAction::Swipe), "j");
    EXPECT_EQ(KeyBindings::Key(KeyAction::Replay), "space");
    KeyBindings::ResetToDefaults();
    Restart();
    EXPECT_EQ(KeyBindings::Key(KeyAction::Swipe), "space");
    EXPECT_EQ(KeyBindings::Key(KeyAction::Replay), "r");
}

TEST_F(KeyBindingsTest, KeysInUseAndTheBackKeyAreRefused) {
    struct Case {
        KeyAction action;
        const char* key;
        KeyBindings::Result result;
        KeyAction holder;
    };
    const Case cases[] = {
        {KeyAction::Swipe, "r", KeyBindings::Result::Taken, KeyAction::Replay},
        {KeyAction::AimUp, "down", KeyBindings::Result::Taken, KeyAction::AimDown},
        {KeyAction::Replay, "escape", KeyBindings::Result::Reserved, KeyAction::Count},
        {KeyAction::Swipe, "", KeyBindings::Result::NotAKey, KeyAction::Count},
        {KeyAction::Swipe, "Space", KeyBindings::Result::NotAKey, KeyAction::Count},
        {KeyAction::Swipe, "a\nb", KeyBindings::Result::NotAKey, KeyAction::Count},
        {KeyAction::Swipe, "\xff\xfe", KeyBindings::Result::NotAKey, KeyAction::Count},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const KeyBindings::Outcome o = KeyBindings::Bind(c.action, c.key);
        EXPECT_EQ(o.result, c.result);
        if (c.result == KeyBindings::Result::Taken) {
            EXPECT_EQ(o.other, c.holder);
        }
    }
    // Nothing refused changed anything.
    for (KeyAction a : KeyBindings::All()) EXPECT_EQ(KeyBindings::Key(a), KeyBindings::DefaultKey(a));
    // Pause may leave Escape and come back to it; Escape stays the back key either way.
    EXPECT_EQ(KeyBindings::Bind(KeyAction::Pause, "p").result, KeyBindings::Result::Bound);
    EXPECT_EQ(KeyBindings::Bind(KeyAction::Pause, "escape").result, KeyBindings::Result::Bound);
    // A key with another alphabet's letter on it is a key.
    EXPECT_EQ(KeyBindings::Bind(KeyAction::Replay, "ö").result, KeyBindings::Result::Bound);
}

TEST_F(KeyBindingsTest, DamagedStoredBindingsGoBackToTheirDefaultsWithALogLine) {
    Preferences::SetString(KeyBindings::kPreferencePrefix + "swipe", "");
    Preferences::SetString(KeyBindings::kPreferencePrefix + "replay", "escape");
    // Two actions stored on one key: the later one yields.
    Preferences::SetString(KeyBindings::kPreferencePrefix + "aim-up", "w");
    Preferences::SetString(KeyBindings::kPreferencePrefix + "aim-down", "w");
    // A default restored may meet a stored key of a third action: that one yields too.
    Preferences::SetString(KeyBindings::kPreferencePrefix + "readout", "f11");
    Preferences::SetString(KeyBindings::kPreferencePrefix + "fullscreen", "\x01");
    LogCapture log;
    KeyBindings::Reload();
    EXPECT_EQ(KeyBindings::Key(KeyAction::Swipe), "space");
    EXPECT_EQ(KeyBindings::Key(KeyAction::Replay), "r");
    EXPECT_EQ(KeyBindings::Key(KeyAction::AimUp), "w");
    EXPECT_EQ(KeyBindings::Key(KeyAction::AimDown), "down");
    EXPECT_EQ(KeyBindings::Key(KeyAction::Fullscreen), "f11");
    EXPECT_EQ(KeyBindings::Key(KeyAction::Readout), "f3");
    for (KeyAction a : KeyBindings::All()) EXPECT_EQ(KeyBindings::ActionFor(KeyBindings::Key(a)), a);
    EXPECT_GE(log.Count("[input]"), 4);
}

TEST_F(KeyBindingsTest, KeysAreWrittenAsAPersonReadsThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"space", "空格"}, {"escape", "Esc"}, {"up", "↑"},
        {"f3", "F3"},      {"r", "R"},        {"left shift", "Left Shift"},
    };
    for (const auto& [key, shown] : cases) EXPECT_EQ(KeyBindings::DisplayName(key).str(), shown) << key;
}

TEST_F(KeyBindingsTest, ACapturedKeyGoesToTheCapturerAlone) {
    Input::CaptureNextKey(true);
    Frame({});
    EXPECT_FALSE(Input::TakeCapturedKey());
    EXPECT_TRUE(Input::capturingKey());
    Input::FrameState s;
    s.keysDown = s.keysHeld = {"escape"};
    s.backKey = true;
    Input::SetFrame(s);
    EXPECT_EQ(Input::TakeCapturedKey(), "escape");
    EXPECT_FALSE(Input::backKeyDown()) << "the screen behind does not go back";
    EXPECT_FALSE(Input::GetKeyDown("escape"));
    EXPECT_FALSE(Input::capturingKey());
    EXPECT_FALSE(Input::TakeCapturedKey()) << "taken once";
}

TEST_F(KeyBindingsTest, ASwallowedPressStaysUnseenUntilItIsLetGo) {
    Input::FrameState s;
    s.keysDown = s.keysHeld = {"space"};
    s.enter = false;
    Gamepad pad;
    pad.id = 3;
    pad.held[0] = pad.down[0] = true;
    s.gamepads = {pad};
    Input::SetFrame(s);
    Input::Swallow("space");
    Input::SwallowPad(PadButton::A);
    EXPECT_FALSE(Input::GetKeyDown("space"));
    EXPECT_FALSE(Input::AnyPadDown(PadButton::A));
    // Still held in the next frames: still nobody's.
    s.keysDown.clear();
    s.gamepads[0].down[0] = false;
    Input::SetFrame(s);
    EXPECT_FALSE(Input::GetKey("space"));
    EXPECT_FALSE(Input::gamepads()[0].Held(PadButton::A));
    // Let go, then pressed again: an ordinary press.
    Input::SetFrame({});
    s.keysDown = {"space"};
    s.gamepads[0].down[0] = true;
    Input::SetFrame(s);
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::AnyPadDown(PadButton::A));
}

}  // namespace
