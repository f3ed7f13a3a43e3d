// The league and tournament results in the league layout: the place and balls, medals, places and
// the next round, and which rows and buttons each result keeps.
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "progression/LeagueController.h"
#include "progression/TournamentController.h"
#include "tests/win_dialog/WinDialogFixture.h"

using namespace win_dialog_test;

namespace {

// A win and a loss differ in isWin and in the balls, 15 against 10. The experience is the same for
// both: 400 + 235 = 635.
LeagueGameResult LeagueResult(bool win) {
    LeagueGameResult r;
    r.isWin = win;
    r.ballsWon = win ? 15 : 10;
    r.startingScore = 400;
    r.addedScore = 235;
    r.addedCountryScore = 2;
    return r;
}

// A season in which two computer players have more wins than the human: third place.
void SeasonWithHumanThird() {
    LeagueController& league = LeagueController::instance();
    // Participants 3 and 5 get two wins and one, which puts them first and second; the human is
    // given none and comes next.
    league.CreateLeagueWithFlag(0, "张伟", 0);
    league.model.participants[3].wins = 2;
    league.model.participants[5].wins = 1;
}

}  // namespace

TEST_F(WinDialogTest, LeagueLineGivesThePlaceAndTheBalls) {
    MakeServiceAvailable();
    SeasonWithHumanThird();
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        dialog->ShowLeagueDialog(LeagueResult(win), [this] { ++completions; });
        EXPECT_EQ(dialog->header->text(), win ? "你赢了！" : "你输了！");
        // The place and the balls follow whichever opening line was drawn. With a win the tail
        // ends in +15, with a loss in +10, so a fixed number in the dialog would fail one of the
        // two passes.
        const std::string tail = "您在联赛中排名第 3 名。获得 +" + std::string(win ? "15" : "10") + " 个球";
        if (win)
            EXPECT_TRUE(OneOf(dialog->leagueText->text(), kLeagueWinLines, tail))
                << dialog->leagueText->text();
        else
            EXPECT_TRUE(OneOf(dialog->leagueText->text(), kLeagueLossLines, tail))
                << dialog->leagueText->text();
        EXPECT_EQ(dialog->okText->text(), "下一步");
        EXPECT_EQ(dialog->leadWonScore->text(), "+235 经验");
        EXPECT_TRUE(Active(dialog->winDialogLeague));
        EXPECT_FALSE(Active(dialog->winDialogCareer));
        // Unlike a career loss, a league loss keeps the share button, so this holds in both
        // passes.
        EXPECT_TRUE(Active(dialog->shareButton));
        dialog->OnShare();
        EXPECT_EQ(sink->events.back(), "User:Share:League:P2");  // the 0-based standings place
        // Closes the showing before the next pass opens its own; each OK adds one to completions.
        dialog->OnOk();
    }
    EXPECT_EQ(completions, 2);
}

TEST_F(WinDialogTest, LeagueExperienceCountsAfterHalfASecond) {
    SeasonWithHumanThird();
    dialog->ShowLeagueDialog(LeagueResult(true), [] {});
    // Just short of the half second, the label still shows the startingScore of 400.
    engine::HeadlessRunner::RunGameSeconds(0.47);
    EXPECT_EQ(ShownExperience(), 400);
    // 0.75 s in all, inside the count, so the number lies strictly between 400 and 635. The next
    // step reaches 1.05 s, by which time the count has ended.
    engine::HeadlessRunner::RunGameSeconds(0.28);
    EXPECT_GT(ShownExperience(), 400);
    EXPECT_LT(ShownExperience(), 635);
    engine::HeadlessRunner::RunGameSeconds(0.3);
    EXPECT_EQ(dialog->leadScore->text(), "635 经验");
}

namespace {

// One cup history and what the dialog must show after its last match. share is true in the rows
// where the cup is over for the human and false where another match follows.
struct CupCase {
    const char* name;
    std::vector<bool> results;  // the human's matches so far
    std::string header;
    std::string text;
    bool share;
};

class TournamentDialogTest : public WinDialogTest, public ::testing::WithParamInterface<CupCase> {};

// The results are read in order: quarter-final, semi-final, then the final or the third-place
// playoff. For example {true, false, true} wins the quarter-final, loses the semi-final and wins
// the playoff, which gives bronze, while {false} ends the cup at once in place 8.
const CupCase kCupCases[] = {
    {"Bronze", {true, false, true}, "恭喜你获得奖牌！", "锦标赛结束！铜牌", true},
    {"Gold", {true, true, true}, "恭喜你获得奖牌！", "锦标赛结束！金牌", true},
    {"OutInTheQuarterFinal", {false}, "锦标赛完成", "锦标赛结束！排名 8", true},
    // The title says what happened, the line what comes next.
    {"ToTheSemiFinal", {true}, "四分之一决赛获胜！", "下一场：半决赛", false},
    {"ToTheFinal", {true, true}, "半决赛获胜！", "下一场：决赛", false},
    {"ToTheThirdPlacePlayoff", {true, false}, "半决赛失利", "下一场：季军争夺赛", false},
};

}  // namespace

TEST_P(TournamentDialogTest, HeaderTextAndShare) {
    const CupCase& c = GetParam();
    // With the service available, a hidden share button can come from the result alone.
    MakeServiceAvailable();
    Tournament& cup = *TournamentController::instance().TournamentForType(TournamentController::Friendly);
    cup.CreateTournament();
    Tournament::TournamentResult result;
    // Each match needs its own AdvanceToNextRound before the score is reported. Only the result of
    // the last match is kept, and that is the one the dialog shows.
    for (bool win : c.results) {
        cup.AdvanceToNextRound();
        result = cup.ReportHumanScore(win);
    }
    dialog->ShowTournamentDialog(result, [this] { ++completions; });
    EXPECT_EQ(dialog->header->text(), c.header);
    EXPECT_EQ(dialog->leagueText->text(), c.text);
    EXPECT_EQ(dialog->okText->text(), "确定");
    EXPECT_EQ(dialog->leadWonScore->text(), "+" + std::to_string(result.addedScore) + " 经验");
    EXPECT_TRUE(Active(dialog->winDialogLeague));
    EXPECT_FALSE(Active(dialog->winDialogCareer));
    EXPECT_EQ(Active(dialog->shareButton), c.share);
    // OnShare is called directly, so the cases with a hidden button are covered too. The count is
    // compared before and after, which leaves out events that playing or showing the cup may have
    // recorded.
    const std::size_t events = sink->events.size();
    dialog->OnShare();
    EXPECT_EQ(sink->events.size(), events) << "a tournament share has no event";
}

// Names each case after its name field, for example
// Tournament/TournamentDialogTest.HeaderTextAndShare/Gold. GoogleTest requires these names to be
// unique and made of letters and digits, so a new row must not use spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Tournament, TournamentDialogTest, ::testing::ValuesIn(kCupCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WinDialogTest, TournamentResultWithoutTournamentStillOpens) {
    // A default result belongs to no tournament. The dialog falls back to the general title, the
    // one a quarter-final loss also gets, and OK still reaches the handler.
    dialog->ShowTournamentDialog(Tournament::TournamentResult{}, [this] { ++completions; });
    EXPECT_TRUE(dialog->isShown());
    EXPECT_EQ(dialog->header->text(), "锦标赛完成");
    dialog->OnOk();
    EXPECT_EQ(completions, 1);
}

TEST_F(WinDialogTest, PointsRowShowsOnlyWhenPointsWereGained) {
    const struct {
        int points;
        bool shown;
    } cases[] = {{0, false}, {12, true}, {-3, false}, {1, true}};
    // The row needs a gain above zero: 1 and 12 show it, while 0 and the loss of 3 hide it. Shown
    // and hidden cases alternate, so a row left over from the showing before would be noticed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        GameComplete g = Career(1);
        g.addedCountryScore = c.points;
        ShowCareer(g);
        EXPECT_EQ(Active(dialog->countryPointsRow), c.shown);
        if (c.shown) {
            EXPECT_EQ(dialog->countryPoints->text(), "排名积分 +" + std::to_string(c.points));
        }
        dialog->OnOk();
    }
}

// The final score under the header, for each kind of result; one the match did not give (a
// result shown from elsewhere) shows no line, and a score is not carried into the next showing.
TEST_F(WinDialogTest, TheFinalScoreShowsUnderTheHeaderOnce) {
    Tournament& cup = *TournamentController::instance().TournamentForType(TournamentController::Friendly);
    cup.CreateTournament();
    cup.AdvanceToNextRound();
    // A won quarter-final from a real cup. The result is held by value, and the same round is
    // shown twice below.
    const Tournament::TournamentResult round = cup.ReportHumanScore(true);
    const std::function<void()> shows[] = {
        [&] { ShowCareer(Career(0)); },
        [&] { dialog->ShowLeagueDialog(LeagueResult(true), [] {}); },
        [&] { dialog->ShowTournamentDialog(round, [] {}); },
    };
    // Each kind is shown twice, first with a score set and then without, so the second showing
    // proves that the first used the score up.
    for (const auto& show : shows) {
        dialog->SetMatchScore("比分 11:7");
        show();
        EXPECT_TRUE(Active(&dialog->finalScore->gameObject()));
        EXPECT_EQ(dialog->finalScore->text(), "比分 11:7");
        dialog->OnOk();
        show();
        EXPECT_FALSE(Active(&dialog->finalScore->gameObject()));
        dialog->OnOk();
    }
}

// Takes the two conditions apart: a win without the service, a win with it, then a loss with it.
// The dialog is closed and shown again after each change.
TEST_F(WinDialogTest, ShareButtonNeedsAWinAndTheService) {
    ShowCareer(Career(2));
    EXPECT_FALSE(Active(dialog->shareButton)) << "the service is not available";
    dialog->OnOk();
    MakeServiceAvailable();
    ShowCareer(Career(2));
    EXPECT_TRUE(Active(dialog->shareButton));
    dialog->OnOk();
    ShowCareer(Career(0));
    EXPECT_FALSE(Active(dialog->shareButton)) << "nothing to share after a loss";
}
