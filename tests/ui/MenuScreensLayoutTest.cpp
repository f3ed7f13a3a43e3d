// The shop, settings and rankings screens in every shape of window (LayoutShapes): every text fits
// its label, every label stays inside the widget it belongs to, nothing is cut by the screen's
// edge, no two buttons overlap, and the font draws every character they show.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/SampleAds.h"
#include "core/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/KeyBindings.h"
#include "engine/audio/AudioSettings.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Font.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/TextField.h"
#include "engine/ui2d/Utf8.h"
#include "engine/ui2d/Widget.h"
#include "match/GameMatchController.h"
#include "match/MatchController.h"
#include "match/SwipeCue.h"
#include "progression/CareerBackend.h"
#include "progression/profile/PlayerSettings.h"
#include "progression/profile/ProfileHooks.h"
#include "social/OnlineRankings.h"
#include "tests/support/LayoutProblems.h"
#include "tests/support/ProfileAccess.h"
#include "tests/ui/MenuScreensFixture.h"
#include "ui/GameSettingsDialog.h"
#include "ui/KeyBindingPage.h"
#include "ui/PlayerSettingsLayer.h"
#include "ui/RankingsLayer.h"
#include "ui/ShopLayer.h"
#include "ui/UITabController.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/UIDialog.h"

namespace {

using engine::ui2d::Widget;
using menu_screens_test::MenuScreens;

class MenuScreensLayout : public MenuScreens {
protected:
    // Uses ADD_FAILURE, so a problem in one state does not stop the later ones from being checked;
    // the state text tells which one failed. The callback gives the helper two ticks to let the
    // scene catch up.
    void Expect(engine::GameObject& screen, const std::string& state) {
        for (const std::string& p :
             testing_support::ProblemsInEveryLanguage(*canvas, screen, [this] { Frames(2); }))
            ADD_FAILURE() << state << ": " << p;
    }
};

// One long walk through the shop, the settings and the rankings. Each part relies on the state the
// one before it left, so a new step has to restore the wallet, the bindings and the navigation
// stack that later steps expect.
TEST_F(MenuScreensLayout, NoLabelRunsOutIsCutOrOverlapsInAnyWindow) {
    ASSERT_TRUE(engine::ui2d::Font::Initialize());
    {
        // The longest country name, a wallet in the tens of thousands, a full-length name.
        CareerBackend::instance().CreateNewCarrer(9, "一二三四五六七八九十甲乙");
        ProfileTestAccess::Edit().coins = 123456;

        Open(&shop->gameObject());
        for (std::size_t i = 0; i < shop->itemTabButtons.size(); ++i) {
            Tap(shop->itemTabButtons[i]->GetComponent<Widget>());
            // One simulated second, so the newly chosen tab has settled before it is measured.
            Frames(60);
            Expect(shop->gameObject(), "shop tab " + std::to_string(i));
        }
        // The dearest racket: asked to confirm, then (with an empty wallet) told to get balls.
        ShopItemTab* rackets = shop->TabFor(ItemType::Racket);
        // The loop above ended on the last tab, so go back to the first.
        Tap(shop->itemTabButtons[0]->GetComponent<Widget>());
        Frames(5);
        for (int wallet : {123456, 0}) {
            ProfileTestAccess::Edit().coins = wallet;
            // Takes the last row, so the tab must have at least one.
            rackets->SetActiveItem(rackets->rows.back()->item);
            rackets->OnButton();
            Frames(1);
            // Stops the test here, because measuring a dialog that is not up would prove nothing.
            ASSERT_TRUE(DialogShown()) << wallet;
            Expect(dialog->gameObject(), "shop dialog with " + std::to_string(wallet) + " balls");
            // Cancelled, not accepted, so the second pass asks for the same racket with 0 balls.
            dialog->OnCancel();
            Frames(5);
        }
        // The loop left the wallet at 0; the balls tab is to be measured with a six-digit number.
        ProfileTestAccess::Edit().coins = 123456;
        Tap(shop->shopTab->GetComponent<Widget>());
        Frames(5);
        Expect(shop->gameObject(), "balls tab");
        // Home is still below the shop, so this unforced pop returns to it, and the settings open
        // from there.
        manager->Pop(false);

        Open(&settings->gameObject());
        Frames(60);
        Expect(settings->gameObject(), "settings");
        // Both names must be refused: the empty one, and one of thirteen characters, one more than
        // the twelve-character career name used above.
        for (const std::string& typed : {std::string(), std::string("一二三四五六七八九十甲乙丙")}) {
            settings->nameField->SetValue(typed);
            // Without a message the layout check below would pass over the very text it is meant
            // to measure.
            EXPECT_FALSE(settings->message().empty());
            Expect(settings->gameObject(), "settings saying " + settings->message());
        }
        // Every section of the game settings, its rows in both states (a toggle's text changes with
        // it), the key page waiting for a key and saying a key is taken.
        GameSettingsDialog* game = settings->gameSettings;
        // Two passes over five sections give ten states. The values are set before the dialog is
        // opened, so it opens with them already in force.
        for (bool on : {true, false}) {
            MatchController::SetAutomaticReplay(on);
            GameMatchController::SetSplitScreenLayout(on ? GameMatchController::SplitScreenLayout::Desktop
                                                         : GameMatchController::SplitScreenLayout::Tablet);
            swipe_cue::SetMode(on ? swipe_cue::Mode::Newcomer : swipe_cue::Mode::Off);
            sample_ads::Set(on);
            engine::AudioSettings::SetMuted(on);
            Tap(settings->gameSettingsButton->GetComponent<Widget>());
            ASSERT_EQ(manager->TopLayer(), &game->gameObject());
            for (UITabButton* section :
                 {game->gameTab, game->displayTab, game->soundTab, game->keysTab, game->languageTab}) {
                Tap(section->GetComponent<Widget>());
                Expect(game->gameObject(),
                       "game settings " + section->gameObject().name() + (on ? " on" : " off"));
            }
            // Closed in each pass because the next one opens it again by tapping the button on the
            // settings screen beneath.
            game->Close();
        }
        Tap(settings->gameSettingsButton->GetComponent<Widget>());
        Tap(game->keysTab->GetComponent<Widget>());
        game->keys->Listen(engine::KeyAction::Readout);
        Expect(game->gameObject(), "the key page waiting for a key");
        engine::Input::FrameState taken;
        // The key counts as both newly pressed and held, as in the first frame of a real key
        // press.
        taken.keysDown = taken.keysHeld = {"left shift"};
        game->keys->Listen(engine::KeyAction::Swipe);
        // Binds the key to another action while the page listens for Swipe, so the press below
        // meets a conflict whatever the default bindings are.
        engine::KeyBindings::Bind(engine::KeyAction::Readout, "left shift");
        Frames(1, taken);
        EXPECT_FALSE(game->keys->status->text().empty());
        Expect(game->gameObject(), "the key page saying a key is taken");
        // Bindings and the mute switch are process-wide, so they are put back before other tests
        // run.
        engine::KeyBindings::ResetToDefaults();
        engine::AudioSettings::SetMuted(false);
        game->Close();
        ConfigBase::Unload();  // the sample-ads row changed the edition
        manager->Pop(false);

        // The rankings part runs as if online; the hook is set to offline again at the end of the
        // test.
        ProfileHooks::instance().hasNetworkConnection = [] { return true; };
        OnlineRankings& ledger = *OnlineRankings::instance();
        ledger.countryPoints(123456);
        Open(&rankings->gameObject());
        // Measured before any rows exist, so the empty screen is covered too.
        Expect(rankings->gameObject(), "rankings without lists");
        Rankings& lists = ledger.rankings;
        // Points fall from 1000000 to 999976 over 25 rows, so the first row has seven digits and
        // the others six.
        for (int i = 0; i < 25; ++i) lists.national.push_back({i, 1000000 - i, i});
        lists.prevNational = {{9, 1, 0}, {9, 1, 1}, {9, 1, 2}};
        lists.byCountry = {{9, "一二三四五六七八九十甲乙", 999999, "a"}};
        lists.prevByCountry = {{9, "一二三四五六七八九十甲乙", 1, "b"}};
        lists.nationalEnd = lists.playerEnd = 1;
        // Raised by hand in place of a finished request. The lists are a reference into the
        // ledger, so the rows are already there when the listeners run.
        ledger.onSuccess.Raise(ledger);
        Frames(3);
        Expect(rankings->gameObject(), "country rankings");
        ledger.countryPoints(123456);
        rankings->OnButton();
        // The button's request gets its answer the same way, by raising the event, before the
        // changed screen is measured.
        ledger.onSuccess.Raise(ledger);
        Frames(3);
        Expect(rankings->gameObject(), "country points added");
        // Switches from the country list to the player list by a real touch, so the button must be
        // on screen and active.
        Tap(rankings->myRank->GetComponent<Widget>());
        Frames(3);
        Expect(rankings->gameObject(), "player rankings");
        ProfileHooks::instance().hasNetworkConnection = [] { return false; };
    }
}

}  // namespace
