// The game settings' sections as a player uses them: the volumes heard at once and kept, the
// keys changed by pressing a row and then the key (a key in use refused, Escape giving up, the
// defaults back), fullscreen stored, and each section shown alone.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/KeyBindings.h"
#include "engine/Preferences.h"
#include "engine/WindowSettings.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Widget.h"
#include "tests/ui/MenuScreensFixture.h"
#include "ui/DisplaySettingsPage.h"
#include "ui/GameSettingsDialog.h"
#include "ui/KeyBindingPage.h"
#include "ui/PlayerSettingsLayer.h"
#include "ui/SoundSettingsPage.h"
#include "ui/UITabController.h"

namespace {

using engine::KeyAction;
using engine::KeyBindings;
using engine::SoundKind;
using menu_screens_test::MenuScreens;

// Reaches the dialog as a player does, through the settings screen and its button, so each test
// starts with the game settings open and d pointing at them.
class GameSettingsSections : public MenuScreens {
protected:
    void SetUp() override {
        MenuScreens::SetUp();
        // The mixer's volumes belong to the whole program, not to the world, so they are put back
        // to full before and after each test.
        ResetMixer();
        Open(&settings->gameObject());
        Frames(30);
        Tap(settings->gameSettingsButton->GetComponent<engine::ui2d::Widget>());
        d = settings->gameSettings;
    }
    void TearDown() override {
        ResetMixer();
        // Stops the looping tones before the world that holds their sources is taken down.
        engine::AudioMixer::StopAll();
        MenuScreens::TearDown();
    }
    // Covers the master, all three kinds and the mute, since any one left over would change the
    // levels measured here.
    static void ResetMixer() {
        engine::AudioMixer::SetMasterVolume(1.0f);
        for (SoundKind k : {SoundKind::Effects, SoundKind::Crowd, SoundKind::Music})
            engine::AudioMixer::SetKindVolume(k, 1.0f);
        engine::AudioMixer::SetMuted(false);
    }
    void Section(UITabButton* tab) { Tap(tab->GetComponent<engine::ui2d::Widget>()); }
    void Press(engine::Component* c) { Tap(c->GetComponent<engine::ui2d::Widget>()); }
    // One frame presses the key and a second, without it, lets it go, so that two calls in a row
    // count as two presses.
    void Key(const std::string& key) {
        engine::Input::FrameState s;
        s.keysDown = s.keysHeld = {key};
        // A real Escape is both a key and the back command, so both are set in the same frame; a
        // page waiting for a key has to deal with the two together.
        s.backKey = key == "escape";
        Frames(1, s);
        Frames(1);
    }
    // The level of an effect and the crowd playing at once, as the device's next mix has it.
    static float Level() {
        // The device is marked active only around this one mix, which is asked for by hand.
        engine::AudioMixer::SetDeviceActive(true);
        // Room for 32 frames of two channels. The rate given to the mix matches that of the tones.
        std::vector<float> out(2 * 32);
        engine::AudioMixer::Mix(out.data(), 32, 2, 22050);
        engine::AudioMixer::SetDeviceActive(false);
        return engine::AudioMixer::outputLevel();
    }
    GameSettingsDialog* d = nullptr;
};

// A constant value instead of a wave: whichever 32 frames are mixed, the level is the same, so it
// can be compared with a sum worked out by hand. The clip is one second long, mono.
std::shared_ptr<engine::AudioClip> Tone(float value) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = "tone";
    c->sampleRate = 22050;
    c->channels = 1;
    c->samples.assign(22050, static_cast<std::int16_t>(value * 32767.0f));
    return c;
}

TEST_F(GameSettingsSections, EachSectionShowsItsOwnPageAlone) {
    // Pairs each tab with the name of the page it opens. All five pages are checked after each
    // tap, so a page left on by the tab before is caught.
    const std::pair<UITabButton*, const char*> sections[] = {{d->displayTab, "DisplayPage"},
                                                             {d->soundTab, "SoundPage"},
                                                             {d->keysTab, "KeysPage"},
                                                             {d->languageTab, "LanguagePage"},
                                                             {d->gameTab, "GamePage"}};
    const char* pages[] = {"GamePage", "DisplayPage", "SoundPage", "KeysPage", "LanguagePage"};
    for (const auto& [tab, shown] : sections) {
        Section(tab);
        EXPECT_TRUE(tab->isActive());
        for (const char* page : pages)
            EXPECT_EQ(Child(d, page)->activeSelf(), std::string(page) == shown) << shown << ": " << page;
    }
    // It opens on the game's rows whichever section it was left on.
    Section(d->keysTab);
    // Closed with the keys section showing, so that opening on the game's page cannot be a
    // leftover of what was last seen.
    Press(d->closeButton);
    Tap(settings->gameSettingsButton->GetComponent<engine::ui2d::Widget>());
    EXPECT_TRUE(Child(d, "GamePage")->activeSelf());
}

TEST_F(GameSettingsSections, VolumesAreHeardAtOnceStoredAndBackAfterARestart) {
    Section(d->soundTab);
    SoundSettingsPage* page = d->sound;
    auto* effects = engine::GameObject::Create("Effects")->AddComponent<engine::AudioSource>();
    auto* crowd = engine::GameObject::Create("Crowd")->AddComponent<engine::AudioSource>();
    // Only the crowd's kind is set; the other source keeps its default, which must be the kind
    // that the effects volume controls.
    crowd->kind = SoundKind::Crowd;
    for (engine::AudioSource* s : {effects, crowd}) {
        s->clip = Tone(0.25f);
        // Looping keeps both tones sounding through the frames that the taps below use up.
        s->SetLoop(true);
        s->Play();
    }
    // Two tones of 0.25 add up to 0.5, the starting point for the sums that follow.
    ASSERT_NEAR(Level(), 0.5f, 1e-3f);
    EXPECT_EQ(page->effects.value->text(), "100%");

    // Each press takes off ten percent, so five bring 100 down to 50, and the level becomes 0.125
    // + 0.25 = 0.375.
    for (int i = 0; i < 5; ++i) Press(page->effects.down);
    EXPECT_EQ(page->effects.value->text(), "50%");
    EXPECT_NEAR(Level(), 0.375f, 1e-3f) << "the effects at half, the crowd as it was";
    Press(page->crowd.down);
    Press(page->master.down);
    // The crowd at 90 percent gives 0.225 beside the effects' 0.125, and the master at 90 percent
    // scales their sum: 0.9 * 0.35 = 0.315.
    EXPECT_NEAR(Level(), 0.9f * (0.125f + 0.225f), 1e-3f);
    // The first press brings the master from 90 back to 100; the other two must change nothing.
    for (int i = 0; i < 3; ++i) Press(page->master.up);  // stops at full
    EXPECT_EQ(page->master.value->text(), "100%");
    Press(page->mute.button);
    EXPECT_EQ(page->mute.label->text(), GameSettingsDialog::kOn);
    EXPECT_EQ(Level(), 0.0f);

    RestartWorld();
    // Wipes the mixer after the restart, so the values found after Apply can only have come from
    // what was stored.
    ResetMixer();
    engine::AudioSettings::Apply();  // as the program does at start-up
    EXPECT_TRUE(engine::AudioMixer::muted());
    EXPECT_NEAR(engine::AudioMixer::kindVolume(SoundKind::Effects), 0.5f, 1e-6f);
    EXPECT_NEAR(engine::AudioMixer::kindVolume(SoundKind::Crowd), 0.9f, 1e-6f);
    EXPECT_NEAR(engine::AudioMixer::masterVolume(), 1.0f, 1e-6f);
}

TEST_F(GameSettingsSections, AKeyIsChangedByItsRowAndAKeyInUseIsRefused) {
    Section(d->keysTab);
    KeyBindingPage* page = d->keys;
    // Rows stand in the order of the actions' enum values, so the action itself is the index. The
    // row is returned as a copy, but its pointers lead to the live widgets.
    auto row = [page](KeyAction a) { return page->rows[static_cast<std::size_t>(a)]; };
    EXPECT_EQ(row(KeyAction::Swipe).key->text(), "空格");

    Press(row(KeyAction::Swipe).button);
    EXPECT_TRUE(page->listening());
    EXPECT_EQ(row(KeyAction::Swipe).key->text(), KeyBindingPage::kPressKey);
    Key("r");  // the replay's
    // A refused key leaves the old binding in place, names the action that holds it, and puts the
    // old key's name back on the row.
    EXPECT_EQ(KeyBindings::Key(KeyAction::Swipe), "space");
    EXPECT_EQ(page->status->text(), "R 已用于“回放”，请换一个键");
    EXPECT_EQ(row(KeyAction::Swipe).key->text(), "空格");

    Press(row(KeyAction::Swipe).button);
    Key("j");
    EXPECT_EQ(KeyBindings::Key(KeyAction::Swipe), "j");
    EXPECT_EQ(row(KeyAction::Swipe).key->text(), "J");
    // The choice is stored as soon as it is made, under the common prefix and the action's name.
    EXPECT_EQ(engine::Preferences::GetString(KeyBindings::kPreferencePrefix + "swipe"), "j");

    // Escape gives the change up, and only that: the screen stays.
    Press(row(KeyAction::Replay).button);
    Key("escape");
    EXPECT_FALSE(page->listening());
    EXPECT_EQ(KeyBindings::Key(KeyAction::Replay), "r");
    // The same frame also carried the back command, so the dialog still being on top shows that it
    // did not act as back too.
    EXPECT_EQ(Top(), &d->gameObject());
    // ...but the pause may have Escape back.
    Press(row(KeyAction::Pause).button);
    // Pause is moved away first, so that the Escape below is a real change of key. For this action
    // Escape counts as a choice, where the replay's row took it as giving up.
    Key("p");
    EXPECT_EQ(KeyBindings::Key(KeyAction::Pause), "p");
    Press(row(KeyAction::Pause).button);
    Key("escape");
    EXPECT_EQ(KeyBindings::Key(KeyAction::Pause), "escape");

    // Leaving the screen while it waits gives the wait up: the next key is an ordinary one.
    Press(row(KeyAction::AimUp).button);
    // Only the back command is set, with no key named, so there is nothing for the waiting row to
    // take, and the dialog closes instead.
    Frames(1, [] {
        engine::Input::FrameState s;
        s.backKey = true;  // a controller's B
        return s;
    }());
    Frames(2);
    EXPECT_EQ(Top(), &settings->gameObject());
    // Were the capture still on, the next key pressed on another screen would be swallowed as a
    // binding.
    EXPECT_FALSE(engine::Input::capturingKey());
    EXPECT_EQ(KeyBindings::Key(KeyAction::AimUp), "up");

    Tap(settings->gameSettingsButton->GetComponent<engine::ui2d::Widget>());
    Section(d->keysTab);
    Press(page->resetButton);
    EXPECT_EQ(KeyBindings::Key(KeyAction::Swipe), "space");
    EXPECT_EQ(row(KeyAction::Swipe).key->text(), "空格");
    // Going back to the defaults removes the stored entry instead of writing the default key into
    // it.
    EXPECT_FALSE(engine::Preferences::HasKey(KeyBindings::kPreferencePrefix + "swipe"));
}

TEST_F(GameSettingsSections, FullscreenIsStoredAndTheWindowAskedToFollow) {
    Section(d->displayTab);
    std::vector<bool> asked;
    // Stands in for the window and agrees to every request. It refers to a local list, so it must
    // be taken away before the test ends.
    engine::WindowSettings::SetFullscreenHandler([&asked](bool on) {
        asked.push_back(on);
        return true;
    });
    EXPECT_EQ(d->display->fullscreenHint->text(), "F11 或 Alt+Enter 也可切换");
    Press(d->display->fullscreen.button);
    EXPECT_TRUE(engine::WindowSettings::fullscreen());
    EXPECT_EQ(d->display->fullscreen.label->text(), GameSettingsDialog::kOn);
    EXPECT_EQ(d->display->sizeLabel->text(), DisplaySettingsPage::kWhileFullscreen);
    // A window that cannot switch keeps the choice as it was.
    engine::WindowSettings::SetFullscreenHandler([](bool) { return false; });
    // The second handler refuses, so the setting stays on. It records nothing, which is why the
    // list below still holds only the first request.
    Press(d->display->fullscreen.button);
    EXPECT_TRUE(engine::WindowSettings::fullscreen());
    EXPECT_EQ(asked, std::vector<bool>{true});
    engine::WindowSettings::SetFullscreenHandler(nullptr);
    // The next run's window opens as it was left.
    RestartWorld();
    EXPECT_TRUE(engine::WindowSettings::fullscreen());
}

}  // namespace
