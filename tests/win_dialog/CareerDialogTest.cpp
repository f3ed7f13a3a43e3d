// The career result: the star animation and the badge, the experience count after its delay, and
// the texts for each number of stars and for a passed group.
#include <array>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "players/data/PlayerDeffinition.h"
#include "tests/win_dialog/WinDialogFixture.h"

using namespace win_dialog_test;

namespace {

// One result to animate: what each star and the badge should do, with times measured on the test's
// clock from the moment the dialog is shown.
struct StarCase {
    const char* name;
    int stars;
    std::array<double, 3> popAt;  // seconds after showing; < 0: the star never pops
    std::array<bool, 3> white;
    double badgeAt;  // < 0: no badge
};

class StarAnimationTest : public WinDialogTest, public ::testing::WithParamInterface<StarCase> {};

// Each wait of a routine may end up to a frame late, and the waits follow one another.
void ExpectAround(double seen, double expected, int waits) {
    // Nothing may happen early beyond a 0.01 s rounding margin, while the upper bound grows by one
    // frame for each wait before the event. The third star, three waits in and due at 1.2 s, may
    // be seen up to three frames and 0.01 s later.
    EXPECT_GE(seen, expected - 0.01);
    EXPECT_LE(seen, expected + waits * engine::HeadlessRunner::kFrameTime + 0.01);
}

// With a win the first star comes at 0.3 s and each next one 0.45 s later; the badge keeps the
// same step, 1.2 + 0.45 = 1.65 s, and comes only with all three stars.
const StarCase kStarCases[] = {
    // A loss shows all three as missed, quickly (0.05 s, then 0.15 + 0.05 s apart), and no badge.
    {"Loss", 0, {0.05, 0.25, 0.45}, {false, false, false}, -1.0},
    {"OneStar", 1, {0.3, -1.0, -1.0}, {true, false, false}, -1.0},
    {"TwoStars", 2, {0.3, 0.75, -1.0}, {true, true, false}, -1.0},
    {"ThreeStars", 3, {0.3, 0.75, 1.2}, {true, true, true}, 1.65},
};

}  // namespace

// Steps the dialog frame by frame, noting when each star and the badge first show, and compares
// those times with the case after the loop. The experience text has to be checked inside the loop,
// as it changes over time.
TEST_P(StarAnimationTest, StarsPopOneByOneAndExperienceCountsAfterThem) {
    const StarCase& c = GetParam();
    ShowCareer(Career(c.stars));
    for (auto* star : dialog->stars) EXPECT_EQ(star->color, glm::vec4(0, 0, 0, 1));

    const double start = Now();
    // Three stars give 2.0 s, after the badge at 1.65 s; a loss gives 0.5 s, just after its last
    // star at 0.45 s.
    const double countFrom = 0.5 * c.stars + 0.5;  // the experience waits for the stars
    std::array<double, 3> popped{-1.0, -1.0, -1.0};
    double badge = -1.0;
    int last = 1000;
    // The 0.7 s tail leaves about 0.15 s of frames after the count must have ended, so the final
    // text is checked on several of them.
    while (Now() - start < countFrom + 0.7) {
        Frame();
        const double t = Now() - start;
        // A star at rest has scale 1, so the first frame above 1.001 marks its pop; later frames
        // leave the recorded time alone.
        for (int i = 0; i < 3; ++i)
            if (popped[i] < 0 && Scale(dialog->stars[i]) > 1.001f) popped[i] = t;
        if (badge < 0 && Active(dialog->dominate)) badge = t;
        const int shown = ShownExperience();
        EXPECT_GE(shown, last) << "the count never goes back, t=" << t;
        last = shown;
        // The margins of 0.03 s before and 0.55 s after the start leave the counting itself
        // unchecked, except that it must not fall.
        if (t < countFrom - 0.03) {
            EXPECT_EQ(shown, 1000) << "t=" << t;
        }
        if (t > countFrom + 0.55) {
            EXPECT_EQ(dialog->leadScore->text(), "1170 经验") << "t=" << t;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (c.popAt[i] < 0)
            EXPECT_LT(popped[i], 0) << "star " << i;
        else
            ExpectAround(popped[i], c.popAt[i], i + 1);
        // A missed star pops too on a loss but stays black, so colour is checked apart from the
        // pop.
        EXPECT_EQ(dialog->stars[i]->color, c.white[i] ? glm::vec4(1) : glm::vec4(0, 0, 0, 1)) << "star " << i;
        EXPECT_FLOAT_EQ(Scale(dialog->stars[i]), 1.0f) << "star " << i;
    }
    if (c.badgeAt < 0) {
        EXPECT_LT(badge, 0);
    } else {
        EXPECT_GT(badge, popped[2]);
        // The badge follows the three star waits with one of its own, hence four.
        ExpectAround(badge, c.badgeAt, 4);
        EXPECT_FLOAT_EQ(dialog->dominate->alpha, 1.0f);
        EXPECT_FLOAT_EQ(Scale(dialog->dominate), 1.0f);
    }
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Career, StarAnimationTest, ::testing::ValuesIn(kStarCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WinDialogTest, CareerLayoutNamesTheOpponent) {
    ShowCareer(Career(0));
    EXPECT_TRUE(dialog->isShown());
    EXPECT_TRUE(Active(dialog->winDialogCareer));
    EXPECT_FALSE(Active(dialog->winDialogLeague));
    EXPECT_EQ(dialog->opponentName->text(), PlayerDeffinition::instance().definitionForIndex(3).name);
    // Guards the comparison above, which two empty names would also pass.
    EXPECT_FALSE(dialog->opponentName->text().empty());
    EXPECT_EQ(dialog->leadWonScore->text(), "+170 经验");
    // The gain is shown in full at once, while the total still stands at its value before the
    // match.
    EXPECT_EQ(dialog->leadScore->text(), "1000 经验");
    EXPECT_EQ(completions, 0);
}

namespace {

struct TextCase {
    const char* name;
    int stars;
    bool groupPassed;
    std::vector<CareerPrize> prizes;
    std::string header;
    std::vector<std::string> texts;  // the line is one of these
    std::string ok;
};

// Builds every line the dialog may draw for a result, each with the same ending; an empty suffix
// leaves the lines as they are.
template <std::size_t N>
std::vector<std::string> With(const std::array<const char*, N>& lines, const std::string& suffix) {
    std::vector<std::string> out;
    for (const char* l : lines) out.push_back(l + suffix);
    return out;
}

CareerPrize Prize(const std::string& name, PrizeType type, int index = 0) {
    CareerPrize p;
    p.name = name;
    p.prizeType = type;
    p.shopItemIndex = index;
    return p;
}

class CareerTextTest : public WinDialogTest, public ::testing::WithParamInterface<TextCase> {};

// For a passed group the line lists the prizes instead of praising the stars. The button names a
// single prize, speaks of won items in general for two, and stays the plain one for none.
const TextCase kTextCases[] = {
    {"Loss", 0, false, {}, "你输了！", With(kNoStarLines, "以 7 分之差获胜！"), "确定"},
    {"OneStar", 1, false, {}, "你赢了！", With(kOneStarLines, "以 7 分之差获胜"), "确定"},
    {"TwoStars", 2, false, {}, "你赢了！", With(kTwoStarLines, "以 7 分的差距获胜，称霸全场！"), "确定"},
    {"ThreeStars", 3, false, {}, "你赢了！", With(kThreeStarLines, ""), "确定"},
    {"GroupWithTwoPrizes",
     1,
     true,
     {Prize("进阶球拍", PrizeType::ShopItemRacket, 1), Prize("联赛", PrizeType::League)},
     "你赢了！",
     {"一级通过！您已解锁进阶球拍和联赛！"},
     "解锁赢得的物品"},
    {"GroupWithOnePrize",
     2,
     true,
     {Prize("联赛", PrizeType::League)},
     "你赢了！",
     {"一级通过！您已解锁联赛！"},
     "解锁联赛"},
    {"GroupWithoutPrizes", 1, true, {}, "你赢了！", {"一级通过！"}, "确定"},
};

}  // namespace

TEST_P(CareerTextTest, HeaderLineAndOkLabel) {
    const TextCase& c = GetParam();
    // Set before the dialog is shown, since the line and the button label depend on it.
    group.prizes = c.prizes;
    ShowCareer(Career(c.stars, c.groupPassed));
    EXPECT_EQ(dialog->header->text(), c.header);
    // The arguments look reversed because the dialog's one line is sought among the allowed ones.
    EXPECT_THAT(c.texts, ::testing::Contains(dialog->careerText->text()));
    EXPECT_EQ(dialog->okText->text(), c.ok);
}

INSTANTIATE_TEST_SUITE_P(Career, CareerTextTest, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WinDialogTest, TheFirstWinOverAnOpponentSaysWhatItPaid) {
    // A first win pays the opponent's balls; a replay for more stars or a loss pays none, and a
    // dialog after a paid one must not keep its line.
    const struct {
        int stars;
        int addedBalls;
        const char* line;  // nullptr: hidden
    } cases[] = {{1, 50, "获得 +50 个球"}, {2, 0, nullptr}, {3, 1, "获得 +1 个球"}, {0, 0, nullptr}};
    // The same dialog serves all four cases in order, so each unpaid result directly follows a
    // paid one and would reveal a line left over from it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.addedBalls);
        GameComplete g = Career(c.stars);
        g.addedBalls = c.addedBalls;
        ShowCareer(g);
        ASSERT_NE(dialog->ballsWon, nullptr);
        EXPECT_EQ(Active(&dialog->ballsWon->gameObject()), c.line != nullptr);
        if (c.line) {
            EXPECT_EQ(dialog->ballsWon->text(), c.line);
        }
        dialog->OnOk();
    }
}

TEST_F(WinDialogTest, LinesAreDrawnAtRandomAndTheOkLabelIsResetEachTime) {
    std::set<std::string> seen;
    for (int i = 0; i < 30; ++i) {
        // Two blank prizes are enough here: the general button label depends on their number, not
        // their names.
        group.prizes = {CareerPrize{}, CareerPrize{}};
        ShowCareer(Career(1, true));
        ASSERT_EQ(dialog->okText->text(), "解锁赢得的物品");
        dialog->OnOk();
        ShowCareer(Career(3));
        EXPECT_EQ(dialog->okText->text(), "确定");
        seen.insert(dialog->careerText->text());
        dialog->OnOk();
    }
    // All three lines for three stars must turn up in 30 draws; with even odds, one would be
    // missing about once in 64,000 runs.
    EXPECT_EQ(seen.size(), 3u);
    // Two dialogs in each of 30 rounds, each confirmed once, make 60.
    EXPECT_EQ(completions, 60);
}
