/*
 * Fills and runs the match result dialog. The three public show methods follow one path: BeginShow
 * resets the widgets and state, the method writes its texts, TakeShareTexts copies them, and Show
 * opens the layout at once or after the tap gate. Only when the layout opens do the star routine
 * and the experience counter start. Update then advances the counter, whose end starts an endless
 * cross-fade between the experience and an invitation. OnOk ends the showing and hands control to
 * the stored handler.
 */
#include "progression/UIWinDialog.h"

#include <algorithm>
#include <climits>

#include "ads/analytics/Analytics.h"
#include "core/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Layouts.h"
#include "engine/ui2d/Sprite.h"
#include "engine/ui2d/Tween.h"
#include "players/data/GameConstants.h"
#include "players/data/PlayerDeffinition.h"
#include "progression/CareerBackend.h"
#include "progression/TournamentController.h"
#include "social/OnlineRankings.h"
#include "social/RVSocialGaming.h"
#include "social/Social.h"

namespace {

using engine::ui2d::Label;

using engine::tr;
using engine::trn;

const engine::Text kWon = tr("你赢了！");
const engine::Text kLost = tr("你输了！");
const engine::Text kOk = tr("确定");

// The first index is the number of stars, 0 to 3, and the second is a random variant.
// ShowCareerDialog clamps the stars before they get here, since a value outside that range would
// read past the array.
const std::array<std::array<engine::Text, 3>, 4> kStarLines = {{
    {tr("下次你会赢他的！"), tr("下次祝你好运！"), tr("你的比赛看起来很有希望，你能做到的！")},
    {tr("好技术，你正在走向称霸之路！"), tr("你是一名技术娴熟的球员，很快就会成为明星！"),
     tr("你展现出了潜力，你已经准备好称霸一切！")},
    {tr("伟大的胜利！你们离称霸已经很近了！"), tr("你真是太精彩了！再一点点就能称霸全场了！"),
     tr("你的游戏潜力无限！你一定能称霸全场！")},
    {tr("真是一次至高无上的胜利... 这场比赛太精彩了！"),
     tr("你做到了！真是一场精彩的比赛，对手根本没有机会！"), tr("人群为你辉煌的胜利欢呼雀跃！太棒了！！！")},
}};
// After the line of a win short of three stars (or a loss): the margin that gives all three.
engine::Text ThreeStarHint(int stars, int margin) {
    // The margin goes in twice: trn takes it to choose the plural form, and arg puts it in the
    // text.
    switch (stars) {
        case 0:
            return trn("以 {1} 分之差获胜！", margin).arg(margin);
        case 1:
            return trn("以 {1} 分之差获胜", margin).arg(margin);
        default:
            return trn("以 {1} 分的差距获胜，称霸全场！", margin).arg(margin);
    }
}
const std::array<engine::Text, 3> kLeagueWinLines = {tr("精彩的比赛！"), tr("这是一场重要的胜利！"),
                                                     tr("你展现了很大的潜力！")};
const std::array<engine::Text, 4> kLeagueLossLines = {
    tr("就差一点了！"), tr("祝你下次好运！"), tr("没关系，下一场你一定能赢！"), tr("改进的机会还很多！")};
const engine::Text kWorldRank = tr("世界排名");
const engine::Text kWorldPlace = tr("世界位置");
// The two rank entries are the shared constants because BeginCrossFadeCycle compares the picked
// text with them to decide whether to add a rank.
const std::array<engine::Text, 4> kLeaderboardInvitations = {tr("排行榜"), kWorldRank, kWorldPlace,
                                                             tr("比较您的得分！")};

// Returns a reference into the array, so pass only arrays that outlive the use, such as the
// constants above. The index relies on Range leaving out its upper bound.
template <class Array>
const engine::Text& Pick(const Array& lines) {
    return lines[engine::Random::Range(0, static_cast<int>(lines.size()))];
}

const glm::vec4 kStarEarned{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kStarBlack{0.0f, 0.0f, 0.0f, 1.0f};

// Stops what an earlier showing left running on a widget and puts it back to its own size.
void Settle(engine::GameObject& go) {
    // The tweens are switched off before the scale is reset; one still running would go on
    // changing the scale afterwards.
    for (auto* tween : go.GetComponents<engine::ui2d::Tween>()) tween->SetEnabled(false);
    go.transform().SetLocalScale(glm::vec3(1.0f));
}

// A pop: shown at `from` times its size, shrinking back to its own size.
void Pop(engine::GameObject& go, float from, float seconds) {
    // The enlarged scale is set first, so that the tween has that size to shrink from.
    go.transform().SetLocalScale(glm::vec3(from));
    engine::ui2d::TweenScale::Begin(&go, seconds, glm::vec3(1.0f));
}

void SetText(Label* label, const engine::Text& text) {
    if (label) label->SetText(text);
}

engine::Text Experience(long long value) {
    return tr("{1} 经验").arg(value);
}

engine::Text ExperienceWon(long long value) {
    return tr("+{1} 经验").arg(value);
}

// Experience totals are int32 in the records; a sum past the range stops at its edge.
int SaturatedSum(int a, int b) {
    // The sum is made in long long because signed int overflow is undefined. For example,
    // 2147483000 + 1000 gives 2147484000, which is clamped to 2147483647.
    return static_cast<int>(std::clamp(static_cast<long long>(a) + b, static_cast<long long>(INT_MIN),
                                       static_cast<long long>(INT_MAX)));
}

// Builds the sentence under the career result. okLabel is changed only when a passed group has
// prizes; otherwise the caller's text stays. A passed group that can't be reached through the
// opponent falls through to the ordinary star line.
engine::Text CareerLine(const GameComplete& outcome, int stars, engine::Text& okLabel) {
    const CareerPlayer* opponent = outcome.opponent;
    const CareerGroup* group = opponent ? opponent->group : nullptr;
    if (outcome.isGroupPassed && group) {
        engine::Text text = tr("{1}通过！").arg(group->shownName());
        if (!group->prizes.empty()) {
            engine::Text prizes = CareerGroup::PrizeName(group->prizes.front());
            // Joins the names pair by pair: A, B and C become "A和B", then "A和B和C".
            for (std::size_t i = 1; i < group->prizes.size(); ++i)
                prizes = tr("{1}和{2}").arg(prizes).arg(CareerGroup::PrizeName(group->prizes[i]));
            text = tr("{1}您已解锁{2}！").arg(text).arg(prizes);
            // One prize is named on the button; several get a general label.
            okLabel =
                group->prizes.size() > 1 ? tr("解锁赢得的物品") : tr("解锁{1}").arg(group->GetPrizeName());
        }
        return text;
    }
    const engine::Text& line = Pick(kStarLines[stars]);
    if (stars >= 3) return line;
    // A line, then what the three stars take; one sentence after the other.
    return tr("{1}{2}").arg(line).arg(ThreeStarHint(stars, opponent ? opponent->threeStars : 0));
}

}  // namespace

// Only stores the text. The next BeginShow displays and then clears it, so this must be called
// before the show method; a call while the dialog is open affects the following showing.
void UIWinDialog::SetMatchScore(const engine::Text& text) {
    matchScore_ = text;
}

void UIWinDialog::BeginShow(std::function<void()> onComplete, analytics_events::ShareMode mode) {
    if (shown_)
        engine::Log::Warning("[UIWinDialog] Shown again before it was closed; the earlier result is dropped");
    if (dialog) dialog->SetActive(true);  // before anything starts routines or tweens on it
    // Star and counter routines from an earlier showing may still be waiting; without this they
    // would wake up and alter the widgets reset below.
    StopAllRoutines();
    shown_ = true;
    waitingForGate_ = false;
    showToken_ = std::make_shared<int>(0);
    // Replaces the handler of a showing that was never closed, and that earlier handler is not
    // called.
    onOk = std::move(onComplete);
    shareMode_ = mode;
    shareIsGroupPassed = false;
    animateScoreActive = false;
    activateCrossFadeLabels = false;
    for (auto* star : stars) {
        if (!star) continue;
        star->color = kStarBlack;
        Settle(star->gameObject());
    }
    if (dominate) {
        Settle(dominate->gameObject());
        dominate->gameObject().SetActive(false);
    }
    if (leadScore) {
        leadScore->alpha = 1.0f;
        Settle(leadScore->gameObject());
    }
    if (leadMessage) leadMessage->alpha = 0.0f;
    // The share button, points row and OK row are all switched on here; the show methods and the
    // gate then hide what does not apply.
    if (shareButton) shareButton->SetActive(true);
    if (countryPointsRow) countryPointsRow->SetActive(true);
    if (okRow) okRow->SetActive(true);
    if (winDialogCareer) winDialogCareer->SetActive(false);
    if (winDialogLeague) winDialogLeague->SetActive(false);
    SetText(okText, kOk);
    // The final score, given by the match just before; a result from elsewhere shows none.
    SetText(finalScore, matchScore_);
    if (finalScore) finalScore->gameObject().SetActive(!matchScore_.empty());
    // Used up by this showing, so a later result without a score of its own does not show an old
    // one.
    matchScore_ = {};
}

// Takes one of three ways to the layout: a shielded player gets it at once along with an
// interstitial request, a missing gate also opens it at once, and otherwise it waits until the
// gate reports that it has closed.
void UIWinDialog::Show(engine::GameObject* layout, std::function<void()> onLayoutShown) {
    if (shieldAddress && shieldAddress()) {
        if (requestInterstitial) requestInterstitial();
        OpenLayout(layout, onLayoutShown);
        return;
    }
    if (!tapGate) {
        OpenLayout(layout, onLayoutShown);
        return;
    }
    // With the row hidden, the player has no OK button to press while the gate is open.
    if (okRow) okRow->SetActive(false);
    // Set before tapGate is called, because a gate that calls back immediately would otherwise be
    // ignored by the check in the callback.
    waitingForGate_ = true;
    std::weak_ptr<int> token = showToken_;
    tapGate([this, token, layout, onLayoutShown] {
        // The token lives in this component: expired means the dialog is gone.
        auto live = token.lock();
        // The expired token must be tested first, since the other two tests read members through
        // `this`. Clearing the flag afterwards makes a second callback from the same gate do
        // nothing.
        if (!live || live != showToken_ || !waitingForGate_) return;
        waitingForGate_ = false;
        if (okRow) okRow->SetActive(true);
        OpenLayout(layout, onLayoutShown);
    });
}

// Opening one layout closes the other. Tournament results use the league layout too.
void UIWinDialog::OpenLayout(engine::GameObject* layout, const std::function<void()>& onLayoutShown) {
    if (winDialogCareer) winDialogCareer->SetActive(layout == winDialogCareer);
    if (winDialogLeague) winDialogLeague->SetActive(layout == winDialogLeague);
    // The stars and the counter start only now, so a player held at the ad gate still sees them.
    if (onLayoutShown) onLayoutShown();
}

// Copies the texts as they stand in the labels, so it must run after the header, the subtitle and
// the experience won have been set. A missing label gives an empty string.
void UIWinDialog::TakeShareTexts(const Label* subtitle) {
    shareTitle = header ? header->text() : "";
    shareSubtitle = subtitle ? subtitle->text() : "";
    shareText = leadWonScore ? leadWonScore->text() : "";
}

void UIWinDialog::ShowCareerDialog(const GameComplete& outcome, std::function<void()> onComplete) {
    BeginShow(std::move(onComplete), analytics_events::ShareMode::Career);
    // Keeps the value within the rows of kStarLines and the three star sprites, both of which are
    // indexed from it.
    const int earned = std::clamp(outcome.stars, 0, 3);
    shareIsGroupPassed = outcome.isGroupPassed;
    SetText(leadWonScore, ExperienceWon(outcome.addedScore));
    SetText(header, earned > 0 ? kWon : kLost);
    if (outcome.opponent) {
        const auto& def = PlayerDeffinition::instance().definitionForIndex(outcome.opponent->playerDef);
        SetText(opponentName, PlayerDeffinition::ShownName(def.name));
        GameConstants::SetFlag(opponentFlag, def.flag);
    } else {
        engine::Log::Error("[UIWinDialog] Career result without an opponent");
        SetText(opponentName, "");
    }
    engine::Text okLabel = kOk;
    // Must run before the OK text is set, because CareerLine may replace okLabel with the name of
    // what was unlocked.
    SetText(careerText, CareerLine(outcome, earned, okLabel));
    SetText(okText, okLabel);
    if (ballsWon) {
        ballsWon->gameObject().SetActive(outcome.addedBalls > 0);
        if (outcome.addedBalls > 0)
            SetText(ballsWon, trn("获得 +{1} 个球", outcome.addedBalls).arg(outcome.addedBalls));
    }
    if (earned == 0)
        HideShareButton();
    else
        ShowShareButton();
    ShowCountryScore(outcome.addedCountryScore);
    TakeShareTexts(careerText);

    const int from = outcome.startingScore;
    const int to = SaturatedSum(outcome.startingScore, outcome.addedScore);
    SetScoreText(from);
    // The callback may run long after this method returns, when the gate closes, so it captures
    // plain values and not the outcome reference.
    Show(winDialogCareer, [this, earned, from, to] {
        StartRoutine(AnimateStars(earned));
        // The delay lets the stars finish first. With three stars they pop at 0.3, 0.75 and 1.2 s,
        // the badge starts at 1.65 s and takes 0.15 s, and counting begins at 0.5 * 3 + 0.5 = 2 s.
        animateScore(from, to, 0.5f, 0.5f * earned + 0.5f);
    });
}

void UIWinDialog::ShowLeagueDialog(const LeagueGameResult& result, std::function<void()> onComplete) {
    BeginShow(std::move(onComplete), analytics_events::ShareMode::League);
    SetText(header, result.isWin ? kWon : kLost);
    engine::Text text = result.isWin ? Pick(kLeagueWinLines) : Pick(kLeagueLossLines);
    LeagueController& league = LeagueController::instance();
    const MyLeagueMemberDAO* human = league.HumanPlayer();
    // The rank counts from 0 and is shown plus one, so 2 reads as third place; -1 stands for no
    // human player in the league.
    const int place = human ? league.RankForMember(*human) : -1;
    if (place >= 0)
        text = tr("{1}您在联赛中排名第 {2} 名。").arg(text).arg(place + 1);
    else
        engine::Log::Warning("[UIWinDialog] League result without a season; the place is left out");
    // The sentence built so far becomes {1} and the balls {2}, so the order of the two arg calls
    // matters.
    text = trn("{1}获得 +{2} 个球", result.ballsWon).arg(text).arg(result.ballsWon);
    SetText(leagueText, text);
    SetText(okText, tr("下一步"));
    SetText(leadWonScore, ExperienceWon(result.addedScore));
    ShowShareButton();
    ShowCountryScore(result.addedCountryScore);
    TakeShareTexts(leagueText);

    const int from = result.startingScore;
    const int to = SaturatedSum(result.startingScore, result.addedScore);
    SetScoreText(from);
    Show(winDialogLeague, [this, from, to] { animateScore(from, to, 0.5f, 0.5f); });
}

// Has three outcomes: no tournament, a completed one with its final place, or one still running
// with the round just played and the next. The last case reads the current round as the match to
// come, so the result must be recorded in the bracket before this is called.
void UIWinDialog::ShowTournamentDialog(const Tournament::TournamentResult& result,
                                       std::function<void()> onComplete) {
    BeginShow(std::move(onComplete), analytics_events::ShareMode::Other);
    const Tournament* cup = result.tournament;
    if (!cup) {
        engine::Log::Error("[UIWinDialog] Tournament result without a tournament");
        SetText(header, tr("锦标赛完成"));
        SetText(leagueText, {});
        HideShareButton();
    } else if (cup->isTournamentComplete()) {
        const int place = cup->humanRanking();
        // Places 0 to 2 are the medals; place 3 gets the plain heading.
        SetText(header, place >= 0 && place <= 2 ? tr("恭喜你获得奖牌！") : tr("锦标赛完成"));
        SetText(leagueText, tr("锦标赛结束！{1}").arg(TournamentController::NameForPosition(place)));
        ShowShareButton();
    } else {
        // What happened, then what comes: a semi-final lost still leads to the third-place playoff.
        const engine::Text played = Tournament::NameForRound(cup->LastPlayedRoundTag());
        SetText(header, cup->HumanWonLastRound() ? tr("{1}获胜！").arg(played) : tr("{1}失利").arg(played));
        SetText(leagueText, tr("下一场：{1}").arg(cup->NameForCurrentRound()));
        HideShareButton();
    }
    SetText(leadWonScore, ExperienceWon(result.addedScore));
    ShowCountryScore(result.addedCountryScore);
    TakeShareTexts(leagueText);

    const int from = result.startingScore;
    const int to = SaturatedSum(result.startingScore, result.addedScore);
    SetScoreText(from);
    Show(winDialogLeague, [this, from, to] { animateScore(from, to, 0.5f, 0.5f); });
}

void UIWinDialog::OnOk() {
    if (!shown_) return;  // a second press, or a press after the dialog was closed
    shown_ = false;
    waitingForGate_ = false;
    // This is the lasting owner of the token, so a gate callback that arrives after closing finds
    // it expired and stops.
    showToken_.reset();
    animateScoreActive = false;
    activateCrossFadeLabels = false;
    // The handler is moved to a local and called last, once the closing is complete. It may open
    // the next dialog, and any reset made after the call would wipe out that new showing. The
    // explicit nullptr is needed because a moved-from std::function has an unspecified value.
    WinDialogDelegate handler = std::move(onOk);
    onOk = nullptr;
    if (dialog) dialog->SetActive(false);
    if (handler) handler();
}

void UIWinDialog::OnShare() {
    const ConfigBase* config = ConfigBase::instance();
    const std::string provider = config ? config->rateProvider : "";
    const std::string link = storeLink ? storeLink(provider) : "";
    if (share)
        share(kApplicationName, shareTitle, shareSubtitle, shareText, link);
    else
        engine::Log::Info("[UIWinDialog] Share requested: " + shareTitle + " / " + shareSubtitle);
    int leagueRank = 0;
    if (shareMode_ == analytics_events::ShareMode::League) {
        LeagueController& league = LeagueController::instance();
        if (const MyLeagueMemberDAO* human = league.HumanPlayer()) leagueRank = league.RankForMember(*human);
    }
    // Reported whether or not a share function is set; the league rank is looked up only in league
    // mode.
    if (Analytics* analytics = Analytics::instance())
        analytics->shareFromWinDialog(shareMode_, shareIsGroupPassed, leagueRank);
}

void UIWinDialog::OnLeaderboard() {
    if (showLeaderboard) return showLeaderboard();
    if (Social* social = Social::instance()) social->showLeaderboardSigningIn();
}

void UIWinDialog::HideShareButton() {
    if (shareButton) shareButton->SetActive(false);
}

void UIWinDialog::ShowShareButton() {
    if (!RVSocialGaming::instance().isAvailable()) return HideShareButton();
    if (shareButton) shareButton->SetActive(true);
}

void UIWinDialog::ShowCountryScore(int points) {
    // Zero or negative points hide the whole row, and the label keeps its old text unseen.
    if (countryPointsRow) countryPointsRow->SetActive(points > 0);
    // The medal icon beside the points says nothing alone: the words say what they are.
    if (points > 0) SetText(countryPoints, tr("排名积分 +{1}").arg(points));
}

void UIWinDialog::SetScoreText(long long value) {
    SetText(leadScore, Experience(value));
}

// Shows the starting value at once and leaves the counter inactive during the delay, so Update
// does not advance it early.
void UIWinDialog::animateScore(int from, int to, float countDuration, float delay) {
    startScore = from;
    endScore = to;
    duration = countDuration;
    time = 0.0f;
    animateScoreActive = false;
    SetScoreText(from);
    StartRoutine(StartCountAfter(delay));
}

engine::Routine UIWinDialog::StartCountAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    // With nothing to count, the experience simply stays on show. The cross-fade is started by the
    // end of the count, so no invitation appears either.
    if (endScore == startScore) co_return;
    time = 0.0f;
    animateScoreActive = true;
}

void UIWinDialog::Update() {
    const float dt = engine::Time::deltaTime();
    if (animateScoreActive) UpdateScore(dt);
    if (activateCrossFadeLabels) UpdateCrossFade(dt);
}

// Interpolates linearly by elapsed time: from 1000 to 1050 over 0.5 s, the label reads 1025 after
// 0.25 s. The clamp makes the last step land exactly on endScore, however long the frame was.
// Doubles are used because a float can't hold every int32 exactly, and the difference of two ints
// could overflow.
void UIWinDialog::UpdateScore(float dt) {
    time += dt;
    const double progress = duration > 0.0f ? static_cast<double>(time) / duration : 1.0;
    const double f = std::clamp(progress, 0.0, 1.0);
    SetScoreText(static_cast<long long>(startScore + (static_cast<double>(endScore) - startScore) * f));
    if (progress < 1.0) return;
    animateScoreActive = false;
    if (leadScore) Pop(leadScore->gameObject(), 1.5f, 0.2f);
    StartCrossFade(leadScore, leadMessage);
}

// Tries the sources from the most personal to the least: the player's own entry, the country's
// position, then the points alone. List indexes and positions count from 0, hence the added one.
engine::Text UIWinDialog::WorldRankText() {
    OnlineRankings* ledger = OnlineRankings::instance();
    if (!ledger) return tr("未上榜");
    const Rankings& lists = ledger->rank();
    const std::string pid = ledger->installId();
    for (std::size_t i = 0; i < lists.byCountry.size(); ++i)
        if (!pid.empty() && lists.byCountry[i].pid == pid)
            return tr("第 {1} 名").arg(static_cast<long long>(i) + 1);
    if (const CountryRank* country = lists.RankForCountry(CareerBackend::instance().Flag()))
        return tr("战队第 {1} 名").arg(country->position + 1);
    // No list has come (the lists come from a rankings service): the points the ledger holds.
    const long long points = ledger->myPoints();
    return trn("未上榜（{1} 积分）", points).arg(points);
}

void UIWinDialog::StartCrossFade(Label* fadeOut, Label* fadeIn) {
    // UpdateCrossFade uses both labels without checking them, so the fade is activated only when
    // both exist.
    if (!fadeOut || !fadeIn) return;
    fadeOutLabel = fadeOut;
    fadeInLabel = fadeIn;
    activateCrossFadeLabels = true;
    BeginCrossFadeCycle();
}

void UIWinDialog::BeginCrossFadeCycle() {
    crossTime = 0.0f;
    // A new invitation is picked only when that label is the next to appear. It is fully
    // transparent at that moment, so the text never changes in view; in the other half of the
    // cycle the experience returns unchanged.
    if (fadeInLabel != leadMessage) return;
    engine::Text invitation = Pick(kLeaderboardInvitations);
    // An invitation that names a rank or a place shows it.
    if (invitation == kWorldRank || invitation == kWorldPlace)
        invitation = tr("{1}：{2}").arg(invitation).arg(worldRank ? worldRank() : WorldRankText());
    engine::ui2d::FitText(leadMessage, invitation, kLeadMessageFontSize);
}

void UIWinDialog::UpdateCrossFade(float dt) {
    crossTime += dt;
    // With the default times f is negative for the first 0.5 s, which the clamps turn into a
    // steady old label. At 0.6 s f is 0.2 and the old label has alpha 0.6; at 0.75 s both are at
    // 0; at 0.9 s the new one has reached 0.6.
    const float f = crossFadeDuration > 0.0f ? (crossTime - crossInitialDelay) / crossFadeDuration : 1.0f;
    // The two labels share one place: the old one is gone before the new one shows, so the two
    // texts are never seen over each other.
    fadeOutLabel->alpha = 1.0f - std::clamp(2.0f * f, 0.0f, 1.0f);
    fadeInLabel->alpha = std::clamp(2.0f * f - 1.0f, 0.0f, 1.0f);
    // By default a cycle lasts 0.5 + 0.5 + 1.5 = 2.5 s. Swapping the pointers lets the same
    // formula run the fade the other way.
    if (crossTime < crossInitialDelay + crossFadeDuration + crossDelay) return;
    std::swap(fadeInLabel, fadeOutLabel);
    BeginCrossFadeCycle();
}

engine::Routine UIWinDialog::AnimateStars(int earned) {
    const bool lost = earned <= 0;
    const float firstWait = lost ? 0.05f : 0.3f;
    for (auto* star : stars)
        if (star) star->color = kStarBlack;
    co_await engine::WaitForSeconds(firstWait);
    // After a loss all three show as missed; after a win only the stars earned.
    const int count = lost ? 3 : earned;
    for (int i = 0; i < count; ++i) {
        engine::ui2d::Sprite* star = stars[i];
        if (star) {
            const bool isEarned = i < earned;
            star->color = isEarned ? kStarEarned : kStarBlack;
            Pop(star->gameObject(), isEarned ? 2.0f : 1.3f, 0.15f);
        }
        co_await engine::WaitForSeconds(0.15f + firstWait);
    }
    // Only a three-star win dominates the opponent; three missed stars after a loss do not.
    if (earned < 3 || !dominate) co_return;
    engine::GameObject& badge = dominate->gameObject();
    // BeginShow left the badge inactive, so it is switched on before its tweens begin. The scale
    // and alpha tweens run together for 0.15 s, shrinking the badge while it fades in.
    badge.SetActive(true);
    Pop(badge, 2.0f, 0.15f);
    engine::ui2d::TweenAlpha::Begin(&badge, 0.15f, 0.0f, 1.0f);
}
