// Tweens and text animations: values along the way, the clocks they follow, and callbacks that
// come exactly once.
#include <gtest/gtest.h>

#include "engine/HeadlessRunner.h"
#include "engine/Time.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Sprite.h"
#include "engine/ui2d/TextAnimation.h"
#include "engine/ui2d/Tween.h"
#include "tests/ui2d/UiFixture.h"

using namespace engine::ui2d;
using engine::HeadlessRunner;

// Five tweens of one second share a sprite, each driving a different property. At 60 frames a
// second, 30 frames reach the halfway point: scale 1 to 3 gives 2, a turn of 90 degrees gives 45,
// and a move to x = 100 gives 50.
TEST_F(UiTest, TweensPassStartMiddleAndEndAndCallBackOnce) {
    auto* s = CreateWidget<Sprite>(canvas, "s");
    int finished = 0;
    auto* alpha = TweenAlpha::Begin(&s->gameObject(), 1.0f, 0.0f, 1.0f);
    alpha->onFinished.Add([&] { ++finished; });
    auto* scale = TweenScale::Begin(&s->gameObject(), 1.0f, {3, 3, 1});
    auto* turn = TweenRotation::Begin(&s->gameObject(), 1.0f, {0, 0, 90});
    auto* move = TweenPosition::Begin(&s->gameObject(), 1.0f, {100, -50, 0});
    auto* tint = TweenColor::Begin(&s->gameObject(), 1.0f, {0, 0, 1, 1});
    EXPECT_FLOAT_EQ(s->alpha, 0.0f);  // the start value shows at once
    HeadlessRunner::RunFrames(30);
    EXPECT_NEAR(s->alpha, 0.5f, 0.02f);
    EXPECT_NEAR(s->transform().localScale().x, 2.0f, 0.04f);
    EXPECT_NEAR(engine::QuatToEuler(s->transform().localRotation()).z, 45.0f, 1.0f);
    EXPECT_NEAR(s->position().x, 50.0f, 1.0f);
    EXPECT_NEAR(s->color.r, 0.5f, 0.02f);
    // The total is now 65 frames, about 1.08 s. The end values are compared exactly, so a tween
    // must land on its target and not stop at the last step before it.
    HeadlessRunner::RunFrames(35);
    EXPECT_FLOAT_EQ(s->alpha, 1.0f);
    EXPECT_EQ(s->transform().localScale(), glm::vec3(3, 3, 1));
    EXPECT_EQ(s->position(), glm::vec2(100, -50));
    EXPECT_EQ(s->color, glm::vec4(0, 0, 1, 1));
    // A further second gives a tween that looped or reported twice the time to push the count past
    // 1.
    HeadlessRunner::RunFrames(60);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(alpha->isPlaying() || scale->isPlaying() || turn->isPlaying() || move->isPlaying() ||
                 tint->isPlaying());
}

TEST_F(UiTest, TweensFollowGameTimeUnlessToldToUseRealTimeAndWaitForTheirDelay) {
    auto* a = CreateWidget<Sprite>(canvas, "game");
    auto* b = CreateWidget<Sprite>(canvas, "real");
    TweenAlpha::Begin(&a->gameObject(), 0.5f, 1.0f, 0.0f);
    auto* real = TweenAlpha::Begin(&b->gameObject(), 0.5f, 1.0f, 0.0f);
    // Begin takes neither the clock nor the delay, so both are set on the tween it returns, and
    // Play follows once they are in place.
    real->ignoreTimeScale = true;
    real->delay = 0.25f;
    real->Play();
    engine::Time::SetTimeScale(0.0f);  // paused: the pause menu still animates
    // 12 frames are 0.2 s, just short of the 0.25 s delay. The other sprite has had no game time
    // at all, since the clock stopped before the first frame.
    HeadlessRunner::RunFrames(12);
    EXPECT_FLOAT_EQ(a->alpha, 1.0f);
    EXPECT_FLOAT_EQ(b->alpha, 1.0f);  // still in its delay
    HeadlessRunner::RunFrames(36);    // 0.8 s of real time: past the delay and the 0.5 s fade
    EXPECT_FLOAT_EQ(a->alpha, 1.0f);
    EXPECT_FLOAT_EQ(b->alpha, 0.0f);
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(UiTest, RestartingATweenFromItsCallbackRunsAgainAndCallsTheNewCallbackOnce) {
    auto* s = CreateWidget<Sprite>(canvas, "s");
    int first = 0, second = 0;
    // The second tween starts on the same object and property while the first is still reporting
    // its end. The new callback must neither be lost nor run along with the old one.
    TweenAlpha::Begin(&s->gameObject(), 0.1f, 0.0f, 1.0f)->onFinished.Add([&] {
        ++first;
        TweenAlpha::Begin(&s->gameObject(), 0.1f, 1.0f, 0.0f)->onFinished.Add([&] { ++second; });
    });
    // The two runs take 0.2 s together. The rest of these 0.5 s would show a callback that came
    // again.
    HeadlessRunner::RunFrames(30);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(s->alpha, 0.0f);
}

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndPopOvershoots) {
    for (Ease e : {Ease::Linear, Ease::EaseIn, Ease::EaseOut, Ease::EaseInOut, Ease::OutBack}) {
        EXPECT_NEAR(ApplyEase(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(ApplyEase(e, 1.0f), 1.0f, 1e-5f);
    }
    // Going past 1 is what makes the pop: a tween on this curve passes its target and then settles
    // back. Limiting the result to 0..1 would flatten it.
    EXPECT_GT(ApplyEase(Ease::OutBack, 0.7f), 1.05f);
}

TEST_F(UiTest, TextAnimationPopsLettersInThenCallsBackOnceAfterItsFade) {
    auto* label = Label::Create(canvas, "你赢了！", 48);
    auto* fx = label->gameObject().AddComponent<TextAnimation>();
    // Letter i starts at 0.1 * i seconds and takes 0.2 s, so the fifth starts at 0.4 s and stands
    // at 0.6 s. The hold lasts until 1.1 s and the fade until 1.3 s.
    fx->letterInterval = 0.1f;
    fx->letterDuration = 0.2f;
    fx->hold = 0.5f;
    fx->fadeOut = 0.2f;
    int calls = 0;
    fx->SetText("比分 1:0");  // five letters: 比 分 1 : 0
    fx->Play([&] { ++calls; });
    // The space takes no turn and gets no glyph style. If it counted as a letter, the total would
    // be 1.4 s.
    EXPECT_NEAR(fx->totalDuration(), 0.4f + 0.2f + 0.5f + 0.2f, 1e-5f);
    ASSERT_EQ(label->glyphStyles.size(), 5u);
    // Play hides the letters before any frame runs, so the full text does not flash up first.
    EXPECT_EQ(label->glyphStyles[0].scale, 0.0f);
    HeadlessRunner::RunFrames(9);  // 0.15 s: the first letter is on its way, the last not yet
    EXPECT_GT(label->glyphStyles[0].scale, 0.5f);
    EXPECT_EQ(label->glyphStyles[4].alpha, 0.0f);
    HeadlessRunner::RunFrames(30);  // 0.65 s: all standing
    for (auto& s : label->glyphStyles) EXPECT_FLOAT_EQ(s.alpha, 1.0f);
    EXPECT_EQ(calls, 0);
    // 84 frames in all, or 1.4 s.
    HeadlessRunner::RunFrames(45);  // past 1.3 s
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(fx->isPlaying());
    for (auto& s : label->glyphStyles) EXPECT_FLOAT_EQ(s.alpha, 0.0f);
    HeadlessRunner::RunFrames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(UiTest, TextAnimationChainsFromItsCallbackAndAReplacedPlayNeverCallsBack) {
    auto* label = Label::Create(canvas, "", 48);
    auto* fx = label->gameObject().AddComponent<TextAnimation>();
    fx->hold = 0.1f;
    std::vector<std::string> seen;
    fx->SetText("Out");
    // This run is replaced before a single frame passes, so its callback must be dropped and not
    // called early or late.
    fx->Play([&] { seen.push_back("dropped"); });
    fx->SetText("非常棒");
    fx->Play([&] {
        // The text is read before SetText replaces it, so the list records which text had just
        // finished.
        seen.push_back(fx->text());
        fx->SetText("最后一分 你");
        fx->Play([&] { seen.push_back(fx->text()); });
    });
    // Four seconds leave room for both runs one after the other. Comparing the whole list then
    // checks the order, the single calls and the absence of the dropped one.
    HeadlessRunner::RunFrames(240);
    EXPECT_EQ(seen, (std::vector<std::string>{"非常棒", "最后一分 你"}));
}
