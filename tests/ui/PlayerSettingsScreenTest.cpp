// The player settings screen: typing a name (keyboard and input-method text alike), refusing empty
// and over-long names, choosing the country on the flag strip, and both stored at once; and its
// game settings dialog, whose presses are stored at once.
#include <string>

#include <gtest/gtest.h>

#include "ads/Ads.h"
#include "ads/SampleAds.h"
#include "core/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/TextTable.h"
#include "engine/render/RenderScale.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/ScrollView.h"
#include "engine/ui2d/Sprite.h"
#include "engine/ui2d/TextField.h"
#include "engine/ui2d/Widget.h"
#include "match/GameMatchController.h"
#include "match/MatchController.h"
#include "match/SwipeCue.h"
#include "progression/CareerBackend.h"
#include "progression/LeagueController.h"
#include "tests/ui/MenuScreensFixture.h"
#include "ui/DisplaySettingsPage.h"
#include "ui/GameSettingsDialog.h"
#include "ui/PlayerSettingsLayer.h"
#include "ui/UITabController.h"
#include "ui/widgets/NavigationManager.h"

namespace {

using menu_screens_test::MenuScreens;

class Settings : public MenuScreens {
protected:
    void OpenSettings() {
        Open(&settings->gameObject());
        Frames(90);
    }
    // What the window's text input hands over in one frame: typed letters or a finished
    // input-method composition.
    void Type(const std::string& text) {
        engine::Input::FrameState f;
        f.textInput = text;
        Frames(1, f);
    }
    void Backspaces(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Input::FrameState f;
            f.backspace = true;
            Frames(1, f);
        }
    }
    void TapField() { Tap(settings->nameField->GetComponent<engine::ui2d::Widget>()); }
    void TapDone() { Tap(settings->doneButton->GetComponent<engine::ui2d::Widget>()); }
    GameSettingsDialog* OpenGameSettings() {
        Tap(settings->gameSettingsButton->GetComponent<engine::ui2d::Widget>());
        EXPECT_EQ(Top(), &settings->gameSettings->gameObject());
        return settings->gameSettings;
    }
    const PlayerSettingsLayer::FlagRow& RowOf(int flag) {
        for (const auto& row : settings->rows)
            if (row.flag == flag) return row;
        ADD_FAILURE() << "no row for flag " << flag;
        return settings->rows.front();
    }
};

TEST_F(Settings, ANewPlayerStartsAsTheDefaultNameWithAllCountries) {
    ASSERT_FALSE(CareerBackend::instance().isInitialized());
    OpenSettings();
    EXPECT_TRUE(CareerBackend::instance().isInitialized());
    EXPECT_EQ(settings->nameField->value(), "你");
    ASSERT_EQ(settings->rows.size(), 25u);
    EXPECT_EQ(RowOf(22).label->text(), "碧海雄鹰");
    EXPECT_EQ(RowOf(22).picture->spriteName(), "uk-flag");
    EXPECT_EQ(RowOf(22).widget->gameObject().name(), "碧海雄鹰");
    EXPECT_EQ(settings->CentredFlag(), 0);
}

// In English the default name reads "You" in the field too; kept as it is, it stays the default
// name, which each language shows its own way.
TEST_F(Settings, TheDefaultNameIsShownAndKeptInThePlayersLanguage) {
    engine::TextTable::SetLanguage(engine::Language::English);
    OpenSettings();
    EXPECT_EQ(settings->nameField->value(), "You");
    TapDone();
    EXPECT_EQ(CareerBackend::instance().Name(), CareerBackend::DefaultName);
    engine::TextTable::SetLanguage(engine::Language::Chinese);
    OpenSettings();
    EXPECT_EQ(settings->nameField->value(), "你");
}

TEST_F(Settings, ARenamedPlayerKeepsTheNameAfterARestart) {
    OpenSettings();
    TapField();
    EXPECT_TRUE(engine::Input::textInputActive());
    Backspaces(1);
    Type("Li");
    Type("明");  // an input method hands over the finished characters
    EXPECT_EQ(settings->nameField->value(), "Li明");
    EXPECT_EQ(settings->message(), "");
    TapDone();
    EXPECT_EQ(Top(), home);
    EXPECT_FALSE(engine::Input::textInputActive());
    EXPECT_EQ(CareerBackend::instance().Name(), "Li明");

    RestartWorld();
    EXPECT_EQ(CareerBackend::instance().Name(), "Li明");
    OpenSettings();
    EXPECT_EQ(settings->nameField->value(), "Li明");
}

TEST_F(Settings, EmptyAndOverLongNamesAreRefusedWithAMessage) {
    CareerBackend::instance().CreateNewCarrer(3, "阿明");
    OpenSettings();
    TapField();
    Backspaces(2);
    EXPECT_EQ(settings->nameField->value(), "");
    EXPECT_EQ(settings->message(), PlayerSettingsLayer::kEmptyName.str());
    Type("   ");  // blanks are no name either
    EXPECT_EQ(settings->message(), PlayerSettingsLayer::kEmptyName.str());
    TapDone();
    EXPECT_EQ(CareerBackend::instance().Name(), "你");

    OpenSettings();
    TapField();
    Backspaces(1);
    const std::string twelve = "一二三四五六七八九十甲乙";
    Type(twelve);
    EXPECT_EQ(settings->message(), "");
    Type("丙丁");  // past the limit: kept out, and said so
    EXPECT_EQ(settings->nameField->value(), twelve);
    EXPECT_EQ(settings->message(), "名字最多 12 个字");
    Backspaces(1);
    EXPECT_EQ(settings->message(), "");
    Type("乙");
    TapDone();
    EXPECT_EQ(Top(), home);
    EXPECT_EQ(CareerBackend::instance().Name(), twelve);
}

TEST_F(Settings, TheCountryOnTheStripIsStoredAndTheLeagueSeasonFollows) {
    CareerBackend::instance().CreateNewCarrer(21, "阿明");
    LeagueController::instance().CreateLeagueWithFlag(21, "阿明", 0);
    OpenSettings();
    EXPECT_EQ(settings->CentredFlag(), 21);  // opens on the player's own country
    Tap(RowOf(22).widget);
    Frames(90);
    EXPECT_EQ(settings->CentredFlag(), 22);
    TapField();
    Type("队长");
    TapDone();
    EXPECT_EQ(CareerBackend::instance().Flag(), 22);

    RestartWorld();
    EXPECT_EQ(CareerBackend::instance().Flag(), 22);
    const MyLeagueMemberDAO* human = LeagueController::instance().HumanPlayer();
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(human->flag, 22);
    EXPECT_EQ(human->name, "阿明队长");
}

TEST_F(Settings, TheBackKeyLeavesWithoutStoring) {
    CareerBackend::instance().CreateNewCarrer(4, "阿明");
    OpenSettings();
    TapField();
    Type("X");
    TapField();  // a second press keeps the focus; the back key then leaves
    engine::Input::FrameState back;
    back.backKey = true;
    Frames(1, back);
    Frames(2);
    EXPECT_EQ(Top(), home);
    EXPECT_EQ(CareerBackend::instance().Name(), "阿明");
    EXPECT_FALSE(engine::Input::textInputActive());
}

using Layout = GameMatchController::SplitScreenLayout;

TEST_F(Settings, GameSettingsShowWhatIsStoredAndStoreEachPressAtOnce) {
    // A new player: replays on, the desktop layout, nothing stored yet.
    ASSERT_FALSE(engine::Preferences::HasKey(MatchController::kAutomaticReplayPreference));
    OpenSettings();
    GameSettingsDialog* d = OpenGameSettings();
    EXPECT_EQ(d->replayLabel->text(), GameSettingsDialog::kOn);
    EXPECT_TRUE(d->desktopButton->isActive());
    EXPECT_FALSE(d->tabletButton->isActive());

    // Each press is stored before the dialog closes: a match started from anywhere sees it. The
    // layout is stored once chosen ("" until then: the desktop default).
    struct Press {
        engine::Component* control;
        bool replayOn;
        const char* layout;
    };
    for (Press p : {Press{d->replayToggle, false, ""}, Press{d->tabletButton, false, "tablet"},
                    Press{d->tabletButton, false, "tablet"}, Press{d->replayToggle, true, "tablet"},
                    Press{d->replayToggle, false, "tablet"}, Press{d->desktopButton, false, "desktop"},
                    Press{d->tabletButton, false, "tablet"}}) {
        Tap(p.control->GetComponent<engine::ui2d::Widget>());
        const std::string at = p.control->gameObject().name();
        EXPECT_EQ(MatchController::AutomaticReplayOn(), p.replayOn) << at;
        EXPECT_EQ(engine::Preferences::GetInt(MatchController::kAutomaticReplayPreference, -1),
                  p.replayOn ? 1 : 0)
            << at;
        EXPECT_EQ(engine::Preferences::GetString(GameMatchController::kSplitScreenLayoutPreference, ""),
                  p.layout)
            << at;
        EXPECT_EQ(d->replayLabel->text(), p.replayOn ? GameSettingsDialog::kOn : GameSettingsDialog::kOff)
            << at;
        EXPECT_EQ(d->tabletButton->isActive(), std::string(p.layout) == "tablet") << at;
        EXPECT_NE(d->desktopButton->isActive(), d->tabletButton->isActive()) << at;
    }
    Tap(d->closeButton->GetComponent<engine::ui2d::Widget>());
    EXPECT_EQ(Top(), &settings->gameObject());

    // After a restart the rows open on the stored values, not on the defaults.
    RestartWorld();
    EXPECT_FALSE(MatchController::AutomaticReplayOn());
    EXPECT_EQ(GameMatchController::splitScreenLayout(), Layout::Tablet);
    OpenSettings();
    d = OpenGameSettings();
    EXPECT_EQ(d->replayLabel->text(), GameSettingsDialog::kOff);
    EXPECT_TRUE(d->tabletButton->isActive());
    EXPECT_FALSE(d->desktopButton->isActive());

    // Changed elsewhere (a test, another build) while the dialog was closed: it opens on the change.
    Tap(d->closeButton->GetComponent<engine::ui2d::Widget>());
    MatchController::SetAutomaticReplay(true);
    GameMatchController::SetSplitScreenLayout(Layout::Desktop);
    d = OpenGameSettings();
    EXPECT_EQ(d->replayLabel->text(), GameSettingsDialog::kOn);
    EXPECT_TRUE(d->desktopButton->isActive());
}

TEST_F(Settings, SwipeCueAndSampleAdsRowsStoreTheirChoiceAndPutItInForce) {
    OpenSettings();
    GameSettingsDialog* d = OpenGameSettings();
    // A new player learns with the cue, and plays the edition without ads.
    EXPECT_TRUE(d->cueNewcomerButton->isActive());
    EXPECT_EQ(d->adsLabel->text(), GameSettingsDialog::kOff);
    ConfigBase::Unload();  // the build's configuration, as the program starts with it
    ASSERT_NE(ConfigBase::instance(), nullptr);
    const bool buildPro = ConfigBase::instance()->isProVersion;
    sample_ads::Apply(false);
    EXPECT_FALSE(Ads::instance().shouldShowAds());
    struct Press {
        engine::Component* control;
        swipe_cue::Mode cue;
        bool ads;
    };
    for (Press p : {Press{d->cueAlwaysButton, swipe_cue::Mode::Always, false},
                    Press{d->cueOffButton, swipe_cue::Mode::Off, false},
                    Press{d->adsToggle, swipe_cue::Mode::Off, true},
                    Press{d->cueNewcomerButton, swipe_cue::Mode::Newcomer, true},
                    Press{d->adsToggle, swipe_cue::Mode::Newcomer, false}}) {
        Tap(p.control->GetComponent<engine::ui2d::Widget>());
        const std::string at = p.control->gameObject().name();
        EXPECT_EQ(swipe_cue::mode(), p.cue) << at;
        EXPECT_EQ(d->cueNewcomerButton->isActive(), p.cue == swipe_cue::Mode::Newcomer) << at;
        EXPECT_EQ(d->cueAlwaysButton->isActive(), p.cue == swipe_cue::Mode::Always) << at;
        EXPECT_EQ(d->cueOffButton->isActive(), p.cue == swipe_cue::Mode::Off) << at;
        EXPECT_EQ(engine::Preferences::GetInt(sample_ads::kPreference, 0), p.ads ? 1 : 0) << at;
        EXPECT_EQ(d->adsLabel->text(), p.ads ? GameSettingsDialog::kOn : GameSettingsDialog::kOff) << at;
        // The ads follow the row at once, without a restart (a build that is the professional
        // edition by its configuration stays without them).
        EXPECT_EQ(Ads::instance().shouldShowAds(), p.ads && !buildPro) << at;
    }
    ConfigBase::Unload();
}

// The 3D resolution: 100 % until the player or the first start's measurement chooses, each press
// stored at once and shown lit after a restart.
TEST_F(Settings, TheThreeDResolutionIsStoredAtOnceAndShownLit) {
    OpenSettings();
    GameSettingsDialog* d = OpenGameSettings();
    Tap(d->displayTab->GetComponent<engine::ui2d::Widget>());
    auto lit = [&d] {
        std::vector<int> on;
        for (std::size_t i = 0; i < d->display->scaleButtons.size(); ++i)
            if (d->display->scaleButtons[i]->isActive()) on.push_back(engine::RenderScale::kChoices[i]);
        return on;
    };
    EXPECT_EQ(lit(), std::vector<int>{100});
    EXPECT_FALSE(engine::RenderScale::chosen());
    for (int i : {1, 2, 0, 2}) {
        Tap(d->display->scaleButtons[static_cast<std::size_t>(i)]->GetComponent<engine::ui2d::Widget>());
        const int percent = engine::RenderScale::kChoices[static_cast<std::size_t>(i)];
        EXPECT_EQ(engine::Preferences::GetInt(engine::RenderScale::kPreference, -1), percent);
        EXPECT_EQ(lit(), std::vector<int>{percent});
    }
    Tap(d->closeButton->GetComponent<engine::ui2d::Widget>());
    RestartWorld();
    OpenSettings();
    d = OpenGameSettings();
    Tap(d->displayTab->GetComponent<engine::ui2d::Widget>());
    EXPECT_EQ(lit(), std::vector<int>{50});
}

TEST_F(Settings, TheGameSettingsDialogClosesOverTheUnsavedName) {
    CareerBackend::instance().CreateNewCarrer(21, "阿明");
    OpenSettings();
    TapField();
    Type("X");
    OpenGameSettings();
    EXPECT_FALSE(engine::Input::textInputActive());  // typing goes nowhere behind the dialog
    // The back key closes the dialog only; a second one leaves the screen.
    engine::Input::FrameState back;
    back.backKey = true;
    Frames(1, back);
    Frames(2);
    EXPECT_EQ(Top(), &settings->gameObject());
    EXPECT_EQ(settings->nameField->value(), "阿明X");
    EXPECT_EQ(settings->CentredFlag(), 21);
    OpenGameSettings();
    Tap(settings->gameSettings->closeButton->GetComponent<engine::ui2d::Widget>());
    EXPECT_EQ(settings->nameField->value(), "阿明X");
    TapDone();
    EXPECT_EQ(Top(), home);
    EXPECT_EQ(CareerBackend::instance().Name(), "阿明X");
    EXPECT_EQ(manager->history.size(), 1u);  // nothing of the dialog left on the stack
    EXPECT_FALSE(settings->gameSettings->gameObject().activeSelf());
}

}  // namespace
