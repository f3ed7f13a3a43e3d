// How the dialog opens and closes: the OK button and its one call, the ad gate and the shield,
// the share and leaderboard buttons, and the cross-fade after the experience count.
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/ConfigBase.h"
#include "engine/ui2d/Button.h"
#include "progression/CareerBackend.h"
#include "social/OnlineRankings.h"
#include "social/Social.h"
#include "tests/win_dialog/WinDialogFixture.h"

using namespace win_dialog_test;

TEST_F(WinDialogTest, OkHidesTheDialogAndCallsTheHandlerOnce) {
    EXPECT_FALSE(Active(dialog->dialog)) << "built hidden";
    ShowCareer(Career(2));
    EXPECT_TRUE(Active(dialog->dialog));
    // The count of a career win runs from 0.5 s to 1.0 s, so OK arrives here before the dialog has
    // finished its own show.
    engine::HeadlessRunner::RunGameSeconds(0.4);  // mid-animation
    dialog->okButton->OnClick();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Active(dialog->dialog));
    EXPECT_FALSE(dialog->isShown());
    // The handler was spent by the first OK. Neither a direct OnOk, a click on the hidden button
    // nor two more seconds of animation may call it again.
    dialog->OnOk();
    dialog->okButton->OnClick();
    engine::HeadlessRunner::RunGameSeconds(2.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(WinDialogTest, TapGateHoldsTheLayoutAndTheOkRowUntilItCloses) {
    // Keeps each callback the dialog hands to its gate, so the test decides when a gate closes and
    // can close it twice or out of order.
    std::vector<std::function<void()>> closers;
    dialog->tapGate = [&](std::function<void()> onClosed) { closers.push_back(std::move(onClosed)); };
    ShowCareer(Career(1));
    ASSERT_EQ(closers.size(), 1u);
    EXPECT_TRUE(Active(dialog->dialog));
    EXPECT_FALSE(Active(dialog->winDialogCareer));
    EXPECT_FALSE(Active(dialog->okRow));
    dialog->okButton->OnClick();
    EXPECT_EQ(completions, 0) << "no OK while the gate is up";

    // The animations wait for the layout, so a player held at the gate still sees them.
    engine::HeadlessRunner::RunGameSeconds(2.0);
    // 1000 is the startingScore from Career. Had the count started with the showing, two seconds
    // would have taken it to 1170.
    EXPECT_EQ(ShownExperience(), 1000);
    EXPECT_FLOAT_EQ(Scale(dialog->stars[0]), 1.0f);

    closers[0]();
    EXPECT_TRUE(Active(dialog->winDialogCareer));
    EXPECT_TRUE(Active(dialog->okRow));
    // Time now runs from the closing of the gate; at 0.33 s the first star is in its pop, drawn
    // larger than its resting scale of 1.
    engine::HeadlessRunner::RunGameSeconds(0.33);
    EXPECT_GT(Scale(dialog->stars[0]), 1.0f);
    closers[0]();  // a gate that reports twice changes nothing
    // This makes 1.83 s since the gate first closed, past the end of the count: 1000 + 170 = 1170.
    engine::HeadlessRunner::RunGameSeconds(1.5);
    EXPECT_EQ(dialog->leadScore->text(), "1170 经验");
    dialog->okButton->OnClick();
    EXPECT_EQ(completions, 1);
}

// A gate callback belongs to the showing that asked for it. A late one must neither reveal the
// layout of a newer showing nor reopen a closed dialog.
TEST_F(WinDialogTest, GateOfAnEarlierShowingDoesNotOpenTheNextOne) {
    std::vector<std::function<void()>> closers;
    dialog->tapGate = [&](std::function<void()> onClosed) { closers.push_back(std::move(onClosed)); };
    ShowCareer(Career(1));
    // OnOk called directly ends the showing even with the gate up, and calls the handler. Together
    // with the OK further down that gives the two completions, whereas a click on okButton is
    // ignored while the gate holds the row.
    dialog->OnOk();
    ShowCareer(Career(2));
    ASSERT_EQ(closers.size(), 2u);
    closers[0]();
    EXPECT_FALSE(Active(dialog->winDialogCareer));
    closers[1]();
    EXPECT_TRUE(Active(dialog->winDialogCareer));
    dialog->OnOk();
    closers[1]();
    EXPECT_FALSE(Active(dialog->dialog)) << "a gate closing after OK leaves the dialog closed";
    EXPECT_EQ(completions, 2);
}

TEST_F(WinDialogTest, ShieldedShowsAnInterstitialAndNoGate) {
    int interstitials = 0, gates = 0;
    dialog->shieldAddress = [] { return true; };
    dialog->requestInterstitial = [&] { ++interstitials; };
    // This gate never calls back, so a dialog that waited for it would keep its layout and OK row
    // hidden below.
    dialog->tapGate = [&](std::function<void()>) { ++gates; };
    ShowCareer(Career(1));
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(gates, 0);
    EXPECT_TRUE(Active(dialog->winDialogCareer));
    EXPECT_TRUE(Active(dialog->okRow));
}

TEST_F(WinDialogTest, ShareSendsTheResultAndReportsIt) {
    // Without an available service the share button stays hidden, even after a win.
    MakeServiceAvailable();
    struct Shared {
        std::string app, title, subtitle, text, link;
    };
    std::vector<Shared> shared;
    std::vector<std::string> providers;
    dialog->share = [&](const std::string& a, const std::string& t, const std::string& s,
                        const std::string& x, const std::string& l) {
        shared.push_back({a, t, s, x, l});
    };
    dialog->storeLink = [&](const std::string& provider) {
        providers.push_back(provider);
        return std::string("store://courthero");
    };
    CareerPrize league;
    league.name = "联赛";
    group.prizes = {league};
    // The order fixes the indices below: shared[0] is a plain two-star win, shared[1] the win that
    // passes the group.
    for (bool groupPassed : {false, true}) {
        ShowCareer(Career(2, groupPassed));
        dialog->shareButton->GetComponent<engine::ui2d::Button>()->OnClick();
        dialog->OnOk();
    }
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0].app, "Court Hero 3D");
    EXPECT_EQ(shared[0].title, "你赢了！");
    // The opening may be any two-star line. The tail names the margin for the third star, 7 from
    // the fixture's opponent.threeStars, and not the 4 already reached.
    EXPECT_TRUE(OneOf(shared[0].subtitle, kTwoStarLines, "以 7 分的差距获胜，称霸全场！"))
        << shared[0].subtitle;
    EXPECT_EQ(shared[0].text, "+170 经验");
    EXPECT_EQ(shared[0].link, "store://courthero");
    // A passed group replaces the star line with the group's name and the prize it unlocks, both
    // taken from the fixture's group.
    EXPECT_EQ(shared[1].subtitle, "一级通过！您已解锁联赛！");
    ASSERT_NE(ConfigBase::instance(), nullptr);
    EXPECT_THAT(providers, ::testing::Each(ConfigBase::instance()->rateProvider));
    EXPECT_THAT(sink->events, ::testing::ElementsAre("User:Share:Career:Win", "User:Share:Career:GroupWon"));
}

TEST_F(WinDialogTest, LeaderboardSignsInFirstWhenNeeded) {
    std::vector<std::string> shown;
    AvailableService* service = MakeServiceAvailable();
    // The service holds a bare pointer to the local list, so no leaderboard may be shown through
    // it once the test body has ended.
    service->shown = &shown;
    ShowCareer(Career(1));
    dialog->OnLeaderboard();
    EXPECT_TRUE(shown.empty());
    // Signed out, the request is remembered as a flag on Social and no leaderboard opens yet.
    EXPECT_TRUE(Social::instance()->showLeaderboardAfterSignIn);
    service->signedIn = true;
    dialog->leaderboardButton->OnClick();
    EXPECT_EQ(shown.size(), 1u);

    int custom = 0;
    // A showLeaderboard hook takes the place of the service: the custom count rises while shown
    // stays at one entry.
    dialog->showLeaderboard = [&] { ++custom; };
    dialog->OnLeaderboard();
    EXPECT_EQ(custom, 1);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(WinDialogTest, FinalExperienceCrossFadesWithALeaderboardInvitation) {
    dialog->worldRank = [] { return engine::Text::Verbatim("第 7 名"); };
    // Any invitation, but the world rank and the world place always come with the rank.
    const auto invitation = [](const std::string& text) {
        return text == "世界排名：第 7 名" || text == "世界位置：第 7 名" ||
               (text != "世界排名" && text != "世界位置" && OneOf(text, kInvitations));
    };
    ShowCareer(Career(0));  // the count runs from 0.5 s to 1.0 s
    auto* score = dialog->leadScore;
    auto* message = dialog->leadMessage;
    EXPECT_FLOAT_EQ(message->alpha, 0.0f);
    // 1.08 s is just after the count ends at 1.0 s. The score is still popping, and the invitation
    // already has its text but is fully transparent.
    engine::HeadlessRunner::RunGameSeconds(1.08);
    EXPECT_GT(Scale(score), 1.0f) << "the final count pops";
    EXPECT_FLOAT_EQ(score->alpha, 1.0f);
    EXPECT_FLOAT_EQ(message->alpha, 0.0f);
    EXPECT_TRUE(invitation(message->text())) << message->text();
    // The two share one place: one is gone before the other shows, frame by frame, through
    // three swaps of their roles.
    bool halfFaded = false;
    // Steps single frames because an overlap could last for one frame only. The smaller alpha must
    // stay near zero, which a hard switch would also satisfy, so halfFaded separately asks for a
    // frame with the score between 0.2 and 0.8.
    for (int frame = 0; frame < 60 * 6; ++frame) {
        engine::HeadlessRunner::RunFrames(1);
        ASSERT_LT(std::min(score->alpha, message->alpha), 1e-4f) << "both texts show at frame " << frame;
        halfFaded = halfFaded || (score->alpha > 0.2f && score->alpha < 0.8f);
        ASSERT_TRUE(invitation(message->text())) << message->text();
    }
    EXPECT_TRUE(halfFaded) << "the fade is gradual";
    // The swaps change the alphas and leave the final count in the score label untouched.
    EXPECT_EQ(score->text(), "1170 经验");
}

// Walks the fallbacks from the weakest to the strongest: the player's points when no list places
// them, then the place of their country, then their own place.
TEST_F(WinDialogTest, TheWorldRankIsTheOneTheLedgerGives) {
    OnlineRankings* ledger = OnlineRankings::instance();
    ASSERT_NE(ledger, nullptr);
    ledger->myPoints(12);
    EXPECT_EQ(UIWinDialog::WorldRankText().str(), "未上榜（12 积分）");
    CareerBackend::instance().SetFlag(4);
    // Flag 4 is the second row, so the country's place reads 2.
    ledger->rankings.national = {CountryRank{9, 50, 0}, CountryRank{4, 30, 1}};
    EXPECT_EQ(UIWinDialog::WorldRankText().str(), "战队第 2 名");
    ledger->RequestRankings(false);  // learns the install id the lists name the player by
    ASSERT_FALSE(ledger->installId().empty());
    // Both rows carry flag 4, so the install id tells them apart. The player's own second place
    // now wins over the country's, although the national list is still filled.
    ledger->rankings.byCountry = {PlayerRank{4, "甲", 40, "other"},
                                  PlayerRank{4, "你", 12, ledger->installId()}};
    EXPECT_EQ(UIWinDialog::WorldRankText().str(), "第 2 名");
}
