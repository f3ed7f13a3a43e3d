// Every kind of result in every shape of window (LayoutShapes), each with the longest lines it can
// draw (a best-of-three score, two prizes, the longest star lines, rankings points): every text
// fits its label and stays in its box and on the screen, and no two buttons overlap.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui2d/Font.h"
#include "progression/LeagueController.h"
#include "progression/TournamentController.h"
#include "tests/support/LayoutProblems.h"
#include "tests/win_dialog/WinDialogFixture.h"

using namespace win_dialog_test;

namespace {

class WinDialogLayout : public WinDialogTest {
protected:
    void SetUp() override {
        WinDialogTest::SetUp();
        ASSERT_TRUE(engine::ui2d::Font::Initialize());
        MakeServiceAvailable();
    }
    void TearDown() override {
        engine::ui2d::Font::Shutdown();
        WinDialogTest::TearDown();
    }
    void Expect(const std::string& state) {
        // The counter and the star pops settle; the leaderboard invitation takes its turn.
        for (int i = 0; i < 60 * 4; ++i) Frame();
        for (const std::string& p :
             testing_support::ProblemsInEveryLanguage(*canvas, *dialog->dialog, [this] { Frame(); }))
            ADD_FAILURE() << state << ": " << p;
        dialog->OnOk();
    }
};

TEST_F(WinDialogLayout, EveryResultFitsEveryWindow) {
    CareerPrize racket, league;
    racket.name = "进阶球拍";
    league.name = "联赛";
    group.name = "一二三四五级";
    opponent.threeStars = 11;
    LeagueController::instance().CreateLeagueWithFlag(0, "一二三四五六七八九十甲乙", 0);
    Tournament& cup = *TournamentController::instance().TournamentForType(TournamentController::Friendly);
    // The longest final score a match writes: three games, as GameMatchController puts it.
    const engine::Text games = engine::tr("{1}，{2}")
                                   .arg(engine::tr("{1}，{2}")
                                            .arg(engine::Text::Verbatim("11:9"))
                                            .arg(engine::Text::Verbatim("9:11")))
                                   .arg(engine::Text::Verbatim("13:11"));
    const engine::Text score = engine::tr("比分 {1}（{2}）").arg(engine::Text::Verbatim("2:1")).arg(games);
    {
        for (int stars = 0; stars <= 3; ++stars) {
            // Every line of the row, the longest among them included.
            for (int draw = 0; draw < 6; ++draw) {
                dialog->SetMatchScore(score);
                ShowCareer(Career(stars));
                Expect("career, " + std::to_string(stars) + " stars: " + dialog->careerText->text());
            }
        }
        {
            // The longest line with the balls a first win pays under it.
            GameComplete paid = Career(1);
            paid.addedBalls = 1000;
            for (int draw = 0; draw < 6; ++draw) {
                dialog->SetMatchScore(score);
                ShowCareer(paid);
                Expect("career, a first win: " + dialog->careerText->text());
            }
        }
        group.prizes = {racket, league};
        dialog->SetMatchScore(score);
        ShowCareer(Career(2, true));
        Expect("a group passed with two prizes");
        group.prizes.clear();
        for (bool win : {true, false}) {
            for (int draw = 0; draw < 8; ++draw) {
                LeagueGameResult r;
                r.isWin = win;
                r.ballsWon = 15;
                r.addedScore = 235;
                r.addedCountryScore = 12;
                dialog->SetMatchScore(score);
                dialog->ShowLeagueDialog(r, [] {});
                Expect("league: " + dialog->leagueText->text());
            }
        }
        for (const std::vector<bool>& results :
             std::vector<std::vector<bool>>{{true}, {true, false}, {false}, {true, true, true}}) {
            cup.CreateTournament();
            Tournament::TournamentResult r;
            for (bool win : results) {
                cup.AdvanceToNextRound();
                r = cup.ReportHumanScore(win);
            }
            dialog->SetMatchScore(score);
            dialog->ShowTournamentDialog(r, [] {});
            Expect("tournament: " + dialog->header->text() + " / " + dialog->leagueText->text());
        }
    }
}

}  // namespace
