// The online controller's rules against a channel the test plays the other device and the room
// service through: who may start, whose verdicts count, what is ignored, what a broken link
// does, how long each wait lasts, how a match ends and what it counts, the rematch.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/TextTable.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "match/MatchScene.h"
#include "net/MatchMessages.h"
#include "net/MultiplayerDialog.h"
#include "net/MultiplayerMatchController.h"
#include "net/OnlineTexts.h"
#include "net/RemotePlayer.h"
#include "physics/Ball.h"
#include "players/HitParams.h"
#include "players/HumanPlayer.h"
#include "progression/profile/PlayerSettings.h"
#include "tests/net/NetFixture.h"
#include "tests/support/MatchAccess.h"
#include "tests/support/ProfileAccess.h"
#include "tests/support/TestWorld.h"

using T = RVNetworkMessageType;
using End = MultiplayerMatchController::End;
using net_test::PeerChannel;
namespace texts = online_texts;

namespace {

// Public, so the tables of cases below can set the scene up through it.
class OnlineMatchRulesTest : public testing_support::TestWorld {
public:
    // RVNetwork takes ownership of the channel, so the raw pointer is fetched before the move and
    // stays valid until TearDown replaces the instance. The registered menu scene builds nothing
    // and only counts its loads, which is how the tests see that a match was left.
    void SetUp() override {
        TestWorld::SetUp();
        auto peer = std::make_unique<PeerChannel>();
        peer_ = peer.get();
        RVNetwork::SetInstance(std::move(peer));
        engine::Scenes::Register("MenuScene", [this] { ++menus_; });
    }
    // The world goes first, while the channel is still installed, so whatever the components do on
    // their way out finds a network instance. The registry is cleared next because its lambda
    // captures this fixture. After SetInstance(nullptr), peer_ must not be used.
    void TearDown() override {
        engine::World::Reset();
        engine::Scenes::ClearRegistry();
        RVNetwork::SetInstance(nullptr);
        TestWorld::TearDown();
    }

    // Builds a match as the menu would hand it over. A serverTag of 0 makes this side the leader,
    // which starts and serves on its own; 1 makes it the follower, which waits to be told. The
    // opponent's record of 4 wins, 2 losses and 900 points is what the rematch test later sees
    // changed.
    MultiplayerMatchController* Make(int serverTag, std::string me = "Ann", std::string them = "Bob") {
        engine::Input::SetScreenSize(1280, 720);
        match_scene::SetDresser({});
        params_ = std::make_shared<MatchParameters>();
        MultiplayerParams mp;
        mp.opponentName = std::move(them);
        mp.serverTag = serverTag;
        mp.multiplayerWins = 4;
        mp.multiplayerLoses = 2;
        mp.score = 900;
        params_->SetMultiplayer(mp, {std::move(me), 0});
        MatchController::SetInitParameters(params_);
        match_scene::Court court = match_scene::BuildCourt();
        engine::GameObject* o = engine::GameObject::Create("MultiplayerMatch");
        // The object stays inactive until the court, the dialog, the reload hook and the clock are
        // in place, so the controller does not come alive half set up.
        o->SetActive(false);
        auto* m = o->AddComponent<MultiplayerMatchController>();
        match_scene::UseCourt(*m, court);
        m->multiplayerDialog = engine::GameObject::Create("Dialog")->AddComponent<MultiplayerDialog>();
        m->reloadMatch = [this] { ++reloads_; };
        // The session's wall clock is wall_, which moves only when a test adds to it. Running
        // frames does not advance it, so waits on the network and waits counted in frames can be
        // tested apart.
        m->session.wallClock = [this] { return wall_; };
        o->SetActive(true);
        return m;
    }

    // The follower, once the leader has started and served: the leader decides its serve.
    MultiplayerMatchController* OpponentServing() {
        auto* m = Make(1);
        // The order matters: the follower needs the leader's start first, then five seconds of
        // game time for the opening to pass, and only then the serve. The two frames after it let
        // the message be read and acted on.
        peer_->Deliver(T::HideIntro);
        engine::HeadlessRunner::RunGameSeconds(5.0);
        peer_->Deliver(T::StartServe);
        engine::HeadlessRunner::RunFrames(2);
        return m;
    }

    // The leader, whose serve is struck: the ball flies to the opponent, who decides now.
    MultiplayerMatchController* OpponentToPlay() {
        auto* m = Make(0);
        engine::HeadlessRunner::RunGameSeconds(5.0);
        HitParams serve;
        // Positive z is the opponent's half as this side sees it, so the serve is aimed at the
        // other player.
        serve.landingPosition = {0.5f, 0.0f, 3.0f};
        serve.time = 1.0f;
        serve.heightOverTheNet = 0.2f;
        // Reporting the hit directly, without any input, hands the turn over: from here on this
        // side is no longer the one to decide, and isActiveClient() is false.
        m->OnPlayerHitBall(m->human, serve);
        return m;
    }

    // This side wins its serve at 10:0 and with it the match.
    void WinTheMatch(MultiplayerMatchController* m) {
        // Both the game's score and the total are set, then the last point goes through the normal
        // award, so 10:0 becomes 11:0 and the result is counted as in play. Call it only while
        // this side decides the rally: an award made on the opponent's turn gives no point.
        MatchTestAccess::Score(*m).scores = {10, 0};
        MatchTestAccess::Score(*m).totalScores = {10, 0};
        m->AwardPointTo(m->human, FaultReason::PointWon);
    }

    // The profile is the run's: each case of a table starts from no online record.
    static void FreshRecord() {
        ProfileTestAccess::Edit().multiplayerWins = 0;
        ProfileTestAccess::Edit().multiplayerLoses = 0;
        ProfileTestAccess::Save();
    }
    static int Wins() { return PlayerSettings::instance().Model().multiplayerWins; }
    static int Loses() { return PlayerSettings::instance().Model().multiplayerLoses; }
    // The sum of both sides: 0 means that nobody scored, but 1 does not say who did. Tests that
    // care read totalScores by index, where 0 is this side and 1 the opponent.
    static int Points(MultiplayerMatchController* m) {
        return m->score().totalScores[0] + m->score().totalScores[1];
    }
    // Seconds of play, as the frames count them whatever the game's time scale.
    static void Play(double seconds) {
        // A paused link sets the time scale to 0, where game time stands still, so the time is
        // turned into a number of frames instead. The cast drops any fraction of a frame.
        engine::HeadlessRunner::RunFrames(
            static_cast<long long>(seconds / engine::HeadlessRunner::kFrameTime));
    }

    // Not owned: RVNetwork holds the channel.
    PeerChannel* peer_ = nullptr;
    // Shared with the controller, so a test can read what a finished match wrote back into the
    // opponent's record.
    std::shared_ptr<MatchParameters> params_;
    int reloads_ = 0;
    int menus_ = 0;
    double wall_ = 1000.0;
};

}  // namespace

TEST_F(OnlineMatchRulesTest, TheReceivingSideWaitsForTheOthersStartAndServe) {
    auto* m = Make(1);
    engine::HeadlessRunner::RunGameSeconds(5.0);
    EXPECT_FALSE(m->gameStarted);
    EXPECT_EQ(m->servingPlayer(), nullptr);
    EXPECT_TRUE(peer_->sent.empty()) << "the receiving side announced something on its own";

    peer_->Deliver(T::HideIntro);
    // Five seconds pass again after the start, and still nobody serves: the start and the serve
    // are separate messages, and the first does not imply the second.
    engine::HeadlessRunner::RunGameSeconds(5.0);
    EXPECT_TRUE(m->gameStarted);
    EXPECT_EQ(m->servingPlayer(), nullptr) << "it served without being told";

    peer_->Deliver(T::StartServe);
    engine::HeadlessRunner::RunFrames(2);
    EXPECT_EQ(m->servingPlayer(), m->remotePlayer);
    EXPECT_FALSE(m->isActiveClient());
    EXPECT_TRUE(m->remotePlayer->serve);

    // The serve arrives as a hit: played as a serve, and now this side is to play.
    MHitBall hit;
    // The positions are in the sender's view, where its own half has negative z.
    hit.ballPosition = {0.3f, 1.6f, -4.0f};
    hit.myPosition = {0.5f, 0.0f, -4.2f};
    hit.opponentPosition = {0.0f, 0.0f, 4.5f};
    hit.pointOnTable = {0.2f, 0.0f, 3.0f};
    hit.timeToLand = 1.0f;
    hit.height = 0.3f;
    peer_->Deliver([&](RVNetwork& n) { hit.Send(n); });
    engine::HeadlessRunner::RunFrames(1);
    EXPECT_FALSE(m->remotePlayer->serve);
    EXPECT_TRUE(m->isActiveClient());
    // The sender's view is turned by half a circle: x and z change sign, so its (0.5, 0, -4.2)
    // becomes (-0.5, 0, 4.2) here.
    EXPECT_EQ(m->remotePlayer->transform().position(), glm::vec3(-0.5f, 0.0f, 4.2f));
}

// Verdicts carry the sender's numbering: tag 0 is the sender itself and 1 the player it faces. The
// same rally gets a false claim, then a fitting one, then two malformed ones, and only the fitting
// one may change the score.
TEST_F(OnlineMatchRulesTest, TheDecidingSidesClaimIsCheckedAgainstThisSidesViewThenConfirmed) {
    auto* m = OpponentToPlay();
    // This side's own end of the rally is no point: the opponent decides this one.
    m->ball()->transform().SetPosition({0.2f, 0.0f, 3.0f});
    // The call leaves the score alone but settles this side's view of the rally, and the claims
    // that follow are held against that view.
    m->AwardPointTo(m->human, FaultReason::PointWon);
    EXPECT_EQ(Points(m), 0);
    // A claim that its own player won, when this side saw the ball land well inside: refused.
    engine::LogCapture log;
    peer_->Deliver([](RVNetwork& n) { MAwardPoint{0, 0}.Send(n); });
    engine::HeadlessRunner::RunFrames(1);
    EXPECT_EQ(Points(m), 0);
    EXPECT_TRUE(log.Contains("Refused the opponent's point claim"));
    EXPECT_EQ(peer_->sentCount(T::AwardPoint), 0) << "a refused claim is not confirmed";
    // Its concession fits: credited to this side and confirmed in this side's numbering.
    peer_->Deliver([](RVNetwork& n) { MAwardPoint{1, 1}.Send(n); });
    engine::HeadlessRunner::RunFrames(1);
    // The sender's tag 1 is this side, hence index 0 here and playerTag 0 in the confirmation. The
    // fault number goes back unchanged.
    EXPECT_EQ(m->score().totalScores[0], 1);
    const auto confirmations = peer_->sentOf<MAwardPoint>(T::AwardPoint);
    ASSERT_EQ(confirmations.size(), 1u);
    EXPECT_EQ(confirmations[0].playerTag, 0);
    EXPECT_EQ(confirmations[0].fault, 1);
    // Nonsense verdicts are dropped.
    peer_->Deliver([](RVNetwork& n) { MAwardPoint{7, 1}.Send(n); });
    // The first had a tag other than 0 and 1; this one has a valid tag but a fault number of 9.
    // The total staying at 1 shows that neither was credited.
    peer_->Deliver([](RVNetwork& n) { MAwardPoint{1, 9}.Send(n); });
    engine::HeadlessRunner::RunFrames(1);
    EXPECT_EQ(Points(m), 1);
}

// The claim can arrive before the ball has landed on this device, since the two sides see the
// flight at different times. It is neither refused nor credited until this side has a view of its
// own.
TEST_F(OnlineMatchRulesTest, AClaimBeforeThisSidesOwnViewWaitsForIt) {
    auto* m = OpponentToPlay();
    peer_->Deliver([](RVNetwork& n) { MAwardPoint{0, 0}.Send(n); });  // "out: my point"
    engine::HeadlessRunner::RunFrames(1);
    EXPECT_EQ(Points(m), 0) << "held until the ball lands here";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), m->setup.timeScale)
        << "nothing slows the ball for a stroke now";
    // This side's view agrees with the held claim, so the point and its confirmation both happen
    // inside this call: no frame runs before the checks below.
    m->AwardPointTo(m->remotePlayer, FaultReason::Out);  // it lands out here too
    EXPECT_EQ(m->score().totalScores[1], 1);
    ASSERT_EQ(peer_->sentOf<MAwardPoint>(T::AwardPoint).size(), 1u);
    EXPECT_EQ(peer_->sentOf<MAwardPoint>(T::AwardPoint)[0].playerTag, 1);
}

// The reverse of the tests above: this side decides, so its award counts at once and the
// opponent's message is only the answer to it.
TEST_F(OnlineMatchRulesTest, ThisSidesClaimComesBackAsItsConfirmationNotAsAPoint) {
    auto* m = Make(0);
    engine::HeadlessRunner::RunGameSeconds(5.0);
    ASSERT_TRUE(m->isActiveClient());
    m->AwardPointTo(m->remotePlayer, FaultReason::Out);  // this side's serve went out
    EXPECT_EQ(m->score().totalScores[1], 1);
    engine::LogCapture log;
    // Tag 0 is the sender, which is index 1 here, so this names the point already given. Taken as
    // a new claim it would make the total 2 or be refused; the checks below rule out both.
    peer_->Deliver([](RVNetwork& n) { MAwardPoint{0, 0}.Send(n); });  // the same point, its numbering
    engine::HeadlessRunner::RunFrames(1);
    EXPECT_EQ(Points(m), 1);
    EXPECT_TRUE(log.Contains("confirmed the point"));
    EXPECT_FALSE(log.Contains("Refused"));
}

// Single claims out of turn are ignored, but enough of them end the match. The end counts as a win
// for this side, and none of the claims is ever confirmed.
TEST_F(OnlineMatchRulesTest, APeerThatAwardsItselfPointsOutOfTurnIsRefusedThenNoLongerPlayedWith) {
    auto* m = Make(0);
    engine::HeadlessRunner::RunGameSeconds(5.0);
    engine::LogCapture log;
    // Eleven points for itself in a few frames, while this side serves.
    for (int i = 0; i < 11; ++i) peer_->Deliver([](RVNetwork& n) { MAwardPoint{0, 1}.Send(n); });
    engine::HeadlessRunner::RunFrames(3);
    EXPECT_EQ(Points(m), 0);
    EXPECT_TRUE(log.Contains("out of turn"));
    EXPECT_EQ(m->end(), End::OpponentCheated);
    EXPECT_EQ(Wins(), 1);
    EXPECT_EQ(Loses(), 0);
    EXPECT_EQ(m->multiplayerDialog->header, texts::kCheatTitle);
    EXPECT_GE(peer_->stops, 1) << "the room is left at once";
    EXPECT_EQ(peer_->sentCount(T::AwardPoint), 0);
}

// All the cases run against one match, so each must leave it exactly as it was; a frame that
// slipped through would also spoil the cases after it. One stray frame of each kind must not end
// the match either.
TEST_F(OnlineMatchRulesTest, MessagesOutOfTurnAreIgnored) {
    struct Case {
        const char* what;
        std::function<void(RVNetwork&)> frame;
    } cases[] = {
        {"a serve while this side serves", [](RVNetwork& n) { n.Send(T::StartServe); }},
        {"a throw while it does not serve", [](RVNetwork& n) { n.Send(T::ThrowBallInTheAir); }},
        {"a repeated serve while it does not serve", [](RVNetwork& n) { n.Send(T::RepeatSeve); }},
        {"a serve fault of this side's serve", [](RVNetwork& n) { MServeFault{1}.Send(n); }},
        {"a serve fault of its serve, not serving", [](RVNetwork& n) { MServeFault{0}.Send(n); }},
        {"a start from the side that does not lead", [](RVNetwork& n) { n.Send(T::HideIntro); }},
        {"a rematch answer mid-match", [](RVNetwork& n) { n.Send(T::AcceptRematch); }},
        {"an introduction mid-match", [](RVNetwork& n) { MIntro{}.Send(n); }},
        {"a stroke on this side's turn",
         [](RVNetwork& n) {
             MHitBall h;
             h.timeToLand = 1.0f;
             h.Send(n);
         }},
    };
    // Tag 0 leads and serves, so a start, a serve or a stroke from the other device is out of
    // turn.
    auto* m = Make(0);
    engine::HeadlessRunner::RunGameSeconds(5.0);
    ASSERT_EQ(m->servingPlayer(), m->human);
    // A stroke that was played would move the remote player, so its position is kept to compare
    // with after each frame.
    const glm::vec3 remoteAt = m->remotePlayer->transform().position();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Captured anew for each case, so the line found below was logged for this frame and not
        // for an earlier one.
        engine::LogCapture log;
        peer_->Deliver(c.frame);
        engine::HeadlessRunner::RunFrames(1);
        EXPECT_TRUE(log.Contains("out of turn"));
        EXPECT_EQ(m->servingPlayer(), m->human);
        EXPECT_TRUE(m->isActiveClient());
        EXPECT_EQ(m->remotePlayer->transform().position(), remoteAt);
        EXPECT_EQ(Points(m), 0);
        EXPECT_EQ(m->end(), End::None);
        EXPECT_EQ(reloads_, 0);
    }
}

TEST_F(OnlineMatchRulesTest, AStrokeWithImpossibleValuesIsDropped) {
    auto* m = OpponentToPlay();
    engine::LogCapture log;
    MHitBall h;
    h.timeToLand = 1.0f;
    // One bad coordinate is enough, even with a valid time. It is the opponent's turn, so the
    // stroke falls to the check of its values and not to the check of the turn.
    h.pointOnTable = {NAN, 0.0f, 3.0f};
    peer_->Deliver([&](RVNetwork& n) { h.Send(n); });
    engine::HeadlessRunner::RunFrames(1);
    EXPECT_TRUE(log.Contains("impossible values"));
    EXPECT_FALSE(m->isActiveClient()) << "the stroke was not played";
}

// Follows one break from start to end: the pause with its countdown, the opponent's return, the
// exchange of views, and the same serve again. The score stays at 0:0, since the cut rally gives
// nobody a point.
TEST_F(OnlineMatchRulesTest, TheOpponentsBrokenLinkPausesPlayAndTheCutRallyIsServedAgain) {
    auto* m = OpponentServing();
    ASSERT_EQ(m->servingPlayer(), m->remotePlayer);
    // The seat is held for 20 seconds, which is where the countdown in the banner starts.
    peer_->OpponentDrops(20);
    engine::HeadlessRunner::RunFrames(2);
    EXPECT_TRUE(m->pausedForLink());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    const std::string banner = m->display.banner.str();
    // rfind with position 0 finds a match only at the very start, so this asks whether the banner
    // begins with the text.
    EXPECT_EQ(banner.rfind("Bob的连接中断，等待重新连接", 0), 0u) << banner;
    EXPECT_NE(banner.find("20"), std::string::npos) << banner;
    // Five seconds on the wall clock take the countdown from 20 to 15. The second of frames after
    // it only gives the controller time to redraw the banner; the countdown does not follow the
    // frames.
    wall_ += 5.0;
    Play(1.0);
    EXPECT_NE(m->display.banner.str().find("15"), std::string::npos)
        << "the countdown: " << m->display.banner;

    // The return alone does not resume play. This side first sends its own view, asking for an
    // answer, and shows that it is resuming until the other view comes in.
    peer_->OpponentBack();
    engine::HeadlessRunner::RunFrames(2);
    const auto asked = peer_->sentOf<MResume>(T::Resume);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].answerWanted());
    EXPECT_TRUE(asked[0].gameStarted());
    EXPECT_EQ(m->display.banner, texts::kResuming);
    MResume theirs;
    // An answer that does not ask for another, with no points set, which agrees with the 0:0 here.
    theirs.flags = MResume::kGameStarted;
    peer_->Deliver([&](RVNetwork& n) { theirs.Send(n); });
    engine::HeadlessRunner::RunFrames(2);
    EXPECT_FALSE(m->pausedForLink());
    EXPECT_TRUE(m->display.banner.empty());
    // The rally that was cut off is served again by the same side: its new serve is taken.
    engine::HeadlessRunner::RunGameSeconds(3.0);
    peer_->Deliver(T::StartServe);
    engine::HeadlessRunner::RunFrames(2);
    EXPECT_EQ(m->servingPlayer(), m->remotePlayer);
    EXPECT_TRUE(m->remotePlayer->serve);
    EXPECT_EQ(Points(m), 0);
    EXPECT_EQ(m->end(), End::None);
}

// A claim sent while the link was down is lost, but the point is not: the opponent's view shows it
// one point ahead in a rally that was its to decide, and this side takes the point from there.
TEST_F(OnlineMatchRulesTest, AfterThisSidesBrokenLinkThePointTheOpponentDecidedMeanwhileIsTaken) {
    auto* m = OpponentToPlay();
    peer_->LinkBreaks();
    engine::HeadlessRunner::RunFrames(2);
    EXPECT_TRUE(m->pausedForLink());
    EXPECT_EQ(m->display.banner, texts::kReconnecting);
    peer_->LinkBack();
    engine::HeadlessRunner::RunFrames(2);
    ASSERT_EQ(peer_->sentOf<MResume>(T::Resume).size(), 1u);
    // Its view: it decided the rally that was cut off (its claim never came here).
    MResume theirs;
    theirs.flags = MResume::kGameStarted;
    // In the sender's view: its own total is 1 while this side has 0:0. Exactly one rally was cut
    // off, so a difference of one point can be explained.
    theirs.myPoints = 1;
    theirs.lastFault = 0;
    peer_->Deliver([&](RVNetwork& n) { theirs.Send(n); });
    engine::HeadlessRunner::RunFrames(2);
    EXPECT_FALSE(m->pausedForLink());
    EXPECT_EQ(m->score().totalScores[1], 1);
    const auto confirmations = peer_->sentOf<MAwardPoint>(T::AwardPoint);
    ASSERT_EQ(confirmations.size(), 1u);
    // The point taken from the view is confirmed like a claim, in this side's numbering, where 1
    // is the opponent.
    EXPECT_EQ(confirmations[0].playerTag, 1);
}

TEST_F(OnlineMatchRulesTest, ScoresThatCannotBeBroughtTogetherEndTheMatchUncounted) {
    auto* m = OpponentToPlay();
    peer_->OpponentDrops(20);
    engine::HeadlessRunner::RunFrames(2);
    peer_->OpponentBack();
    engine::HeadlessRunner::RunFrames(2);
    MResume theirs;
    theirs.flags = MResume::kGameStarted;
    // Three points against 0 here: the one rally that was cut off can account for one point at
    // most. With no way to tell which score is right, the match ends for both without a win or a
    // loss.
    theirs.myPoints = 3;
    peer_->Deliver([&](RVNetwork& n) { theirs.Send(n); });
    engine::HeadlessRunner::RunFrames(2);
    EXPECT_EQ(m->end(), End::ScoresApart);
    EXPECT_EQ(Points(m), 0);
    EXPECT_EQ(Wins() + Loses(), 0);
}

// Each case brings about one ending and checks the reason, the profile's counts, that the room is
// left, and the dialog. An empty title stands for an ending without a dialog.
TEST_F(OnlineMatchRulesTest, HowAMatchEndsDecidesWhatItCounts) {
    struct Case {
        const char* what;
        int serverTag;
        bool started;
        std::function<void(OnlineMatchRulesTest&, MultiplayerMatchController*)> act;
        End end;
        int wins, loses;
        engine::Text title;
    } cases[] = {
        {"the opponent left for good mid-game", 0, true, [](auto& t, auto*) { t.peer_->OpponentLeaves(); },
         End::OpponentForfeit, 1, 0, texts::kForfeitTitle},
        {"the opponent left before the start", 1, false, [](auto& t, auto*) { t.peer_->OpponentLeaves(); },
         End::OpponentGoneEarly, 0, 0, texts::kGoneEarlyTitle},
        {"this side's link ended for good", 0, true,
         [](auto& t, auto*) {
             t.peer_->LinkBreaks();
             // The frames in between let the controller see the break and pause before it hears
             // that the link is gone for good.
             engine::HeadlessRunner::RunFrames(2);
             t.peer_->LinkLost();
         },
         End::LinkLost, 0, 0, texts::kLinkLostTitle},
        {"the opponent's held seat never came back and nobody said so", 0, true,
         [](auto& t, auto*) {
             t.peer_->OpponentDrops(2);
             engine::HeadlessRunner::RunFrames(2);
             // Half a second past the held 2 seconds and the margin. No news comes from the
             // channel: the controller has to end the wait by its own clock.
             t.wall_ += 2.0 + OnlineMatchSession::kGraceMargin + 0.5;
         },
         End::LinkLost, 0, 0, texts::kLinkLostTitle},
        {"this player left from the pause dialog", 0, true,
         [](auto& t, auto* m) {
             // Leaving a running match costs a loss. The opponent's departure reported afterwards
             // must not turn that into a win or be counted on top.
             m->PlayerWantsToExit();
             // Whatever the room says after that, the leave counted once.
             t.peer_->OpponentLeaves();
         },
         End::Left, 0, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Reset();
        FreshRecord();
        // The channel lives through the whole table, so the link state and the count of stops left
        // by the case before are put back. Without this a case would start with the opponent
        // already gone, and the check on stops would pass by itself.
        peer_->news = RVLinkNews{};
        peer_->news.peer = RVPeerStatus::Present;
        peer_->stops = 0;
        menus_ = 0;
        auto* m = Make(c.serverTag);
        engine::HeadlessRunner::RunGameSeconds(5.0);
        ASSERT_EQ(m->gameStarted, c.started);
        c.act(*this, m);
        // Read while the controller is there: leaving loads the menu, which takes it away.
        auto end = m->end();
        // Loading the menu destroys the controller, so `m` may be used only while menus_ is 0. Up
        // to three frames are allowed for the end to show, and the last value read is kept in
        // `end`.
        for (int i = 0; i < 3 && end == End::None && menus_ == 0; ++i) {
            engine::HeadlessRunner::RunFrames(1);
            if (menus_ == 0) end = m->end();
        }
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(Wins(), c.wins);
        EXPECT_EQ(Loses(), c.loses);
        EXPECT_GE(peer_->stops, 1) << "the room is left";
        // This also keeps the lines below from touching `m` after the player's own exit, when the
        // controller may already be gone.
        if (c.title.empty()) continue;
        EXPECT_EQ(m->multiplayerDialog->header, c.title);
        EXPECT_TRUE(m->multiplayerDialog->visible);
        // Its one button goes back to the menu.
        m->multiplayerDialog->OnNo();
        engine::HeadlessRunner::RunFrames(1);
        EXPECT_EQ(menus_, 1);
    }
}

// Each case returns a match that is already waiting; the loop then goes to just before the limit
// and just past it. All the waits end alike: the same dialog, no win and no loss for the silence.
TEST_F(OnlineMatchRulesTest, EveryWaitOnTheOpponentEndsWithinItsTimeOut) {
    struct Case {
        const char* what;
        std::function<MultiplayerMatchController*(OnlineMatchRulesTest&)> wait;
        double limit;
        // Chooses how pass() lets time go by. A paused match has a time scale of 0, so the wait
        // for the opponent's view has to run on the wall clock.
        bool wall;  // the wait is on the network: the wall clock counts, not the frames
    } cases[] = {
        {"the start from the VS screen", [](auto& t) { return t.Make(1); },
         OnlineMatchSession::kOpponentStartSeconds, false},
        {"the opponent's serve",
         [](auto& t) {
             auto* m = t.Make(1);
             t.peer_->Deliver(T::HideIntro);
             return m;
         },
         OnlineMatchSession::kOpponentSilentSeconds, false},
        {"the opponent's stroke", [](auto& t) { return t.OpponentToPlay(); },
         OnlineMatchSession::kOpponentSilentSeconds, false},
        {"the opponent's answer to a rematch",
         [](auto& t) {
             auto* m = t.Make(0);
             engine::HeadlessRunner::RunGameSeconds(5.0);
             t.WinTheMatch(m);
             // The ten seconds let the headlines of the last point finish, so the rematch is asked
             // from the result dialog, and that starts the wait.
             engine::HeadlessRunner::RunGameSeconds(10.0);
             m->OnRematch();
             return m;
         },
         OnlineMatchSession::kOpponentSilentSeconds, false},
        {"the opponent's view after its return",
         [](auto& t) {
             auto* m = t.OpponentToPlay();
             t.peer_->OpponentDrops(20);
             engine::HeadlessRunner::RunFrames(2);
             t.peer_->OpponentBack();
             return m;
         },
         OnlineMatchSession::kResumeSeconds, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Reset();
        FreshRecord();
        peer_->news = RVLinkNews{};
        peer_->news.peer = RVPeerStatus::Present;
        menus_ = 0;
        auto* m = c.wait(*this);
        engine::HeadlessRunner::RunFrames(2);
        // The rematch case has already counted its won match, so the check compares with the wins
        // at this point and not with 0.
        const int winsBefore = Wins();
        // On the wall clock the time jumps at once and two frames let the session notice;
        // otherwise the frames themselves are the time.
        auto pass = [&](double s) {
            if (c.wall) {
                wall_ += s;
                engine::HeadlessRunner::RunFrames(2);
            } else {
                Play(s);
            }
        };
        // With a limit of L seconds the wait must still run at L - 2 and be over at L + 1. That
        // leaves room for the few frames spent setting up.
        pass(c.limit - 2.0);
        EXPECT_FALSE(m->session.stopped()) << "ended early";
        pass(3.0);
        EXPECT_TRUE(m->session.stopped()) << "still waiting";
        EXPECT_EQ(m->multiplayerDialog->header, texts::kSilentTitle);
        EXPECT_EQ(Wins(), winsBefore) << "a silent opponent is nobody's win";
        EXPECT_EQ(Loses(), 0);
        m->multiplayerDialog->OnNo();
        engine::HeadlessRunner::RunFrames(1);
        EXPECT_EQ(menus_, 1);
    }
}

// An early answer has to be kept, not shown at once and not lost: the dialog waits for the
// headlines, then gives the result with the opponent's wish beneath it.
TEST_F(OnlineMatchRulesTest, TheResultComesFirstAndSaysAnAnswerThatCameBeforeIt) {
    auto* m = Make(0);
    engine::HeadlessRunner::RunGameSeconds(5.0);
    WinTheMatch(m);
    EXPECT_EQ(Wins(), 1);
    // The opponent asks for a rematch before this side's last headlines are over.
    peer_->Deliver(T::AcceptRematch);
    engine::HeadlessRunner::RunFrames(2);
    EXPECT_FALSE(m->multiplayerDialog->visible) << "nothing over the headlines of the last point";
    engine::HeadlessRunner::RunGameSeconds(10.0);
    ASSERT_TRUE(m->multiplayerDialog->visible);
    EXPECT_EQ(m->multiplayerDialog->header, texts::kWon);
    EXPECT_EQ(m->multiplayerDialog->text.str(), "11 : 0\nBob想和你再来一局！");
    EXPECT_EQ(m->multiplayerDialog->yesLabel, texts::kRematch);
    EXPECT_EQ(m->multiplayerDialog->scoreLabel.str().rfind("经验 +", 0), 0u);
    // Yes: both want it, the match loads once, with the opponent's record as this match left it.
    m->multiplayerDialog->OnYes();
    // The opponent's acceptance comes a second time, after this side's yes. One reload and one
    // answer sent show that the repeat starts nothing new.
    peer_->Deliver(T::AcceptRematch);
    engine::HeadlessRunner::RunFrames(2);
    EXPECT_EQ(reloads_, 1);
    EXPECT_EQ(peer_->sentCount(T::AcceptRematch), 1);
    // Seen from the opponent this match was a loss: its losses go from 2 to 3, its wins stay at 4
    // and its score goes from 900 to 950. The next match is loaded with these values.
    EXPECT_EQ(params_->multiplayerParams.multiplayerLoses, 3);
    EXPECT_EQ(params_->multiplayerParams.multiplayerWins, 4);
    EXPECT_EQ(params_->multiplayerParams.score, 950);
    EXPECT_EQ(Wins(), 1) << "counted once";
}

TEST_F(OnlineMatchRulesTest, TheRematchQuestionsAfterTheResult) {
    auto* m = Make(0);
    engine::HeadlessRunner::RunGameSeconds(5.0);
    WinTheMatch(m);
    engine::HeadlessRunner::RunGameSeconds(10.0);
    ASSERT_EQ(m->multiplayerDialog->header, texts::kWon);
    // Asking puts the dialog into its waiting state; the refusal then replaces it and takes the
    // yes button away, so the only way on is back to the menu, without a reload.
    m->OnRematch();
    EXPECT_EQ(m->multiplayerDialog->header, texts::kRequestSentTitle);
    EXPECT_EQ(m->multiplayerDialog->text.str(), "等待Bob接受再来一局…");
    peer_->Deliver(T::DeclineRematch);
    engine::HeadlessRunner::RunFrames(2);
    EXPECT_EQ(m->multiplayerDialog->header, texts::kRefusedTitle);
    EXPECT_FALSE(m->multiplayerDialog->yesButton);
    m->multiplayerDialog->OnNo();
    engine::HeadlessRunner::RunFrames(1);
    EXPECT_EQ(menus_, 1);
    EXPECT_EQ(reloads_, 0);
}

// The answer is carried in the view as well as in its own message, so losing the message with the
// link does not leave this side waiting.
TEST_F(OnlineMatchRulesTest, ARematchAnswerLostWithABrokenLinkIsTakenFromTheResume) {
    auto* m = Make(0);
    engine::HeadlessRunner::RunGameSeconds(5.0);
    WinTheMatch(m);
    engine::HeadlessRunner::RunGameSeconds(10.0);
    m->OnRematch();
    peer_->OpponentDrops(20);
    engine::HeadlessRunner::RunFrames(2);
    peer_->OpponentBack();
    engine::HeadlessRunner::RunFrames(2);
    // Its answer went with the link; its view after the return says it.
    MResume theirs;
    theirs.flags = MResume::kGameStarted;
    // In the sender's view "your" points are this side's, so this agrees with the 11:0 here. Left
    // unset, the scores would differ and the rematch would not be reached.
    theirs.yourPoints = 11;
    theirs.rematch = static_cast<std::int32_t>(RematchStatus::Accepted);
    peer_->Deliver([&](RVNetwork& n) { theirs.Send(n); });
    engine::HeadlessRunner::RunFrames(2);
    EXPECT_EQ(reloads_, 1);
    // Once when the player asked and once more after the return, since the first may have been
    // lost with the link as well.
    EXPECT_EQ(peer_->sentCount(T::AcceptRematch), 2) << "this side's answer is said again";
    EXPECT_EQ(Wins(), 1);
}

TEST_F(OnlineMatchRulesTest, ABallClockFarAheadSpeedsTheFlightUpToTheCap) {
    auto* m = OpponentToPlay();
    // The remote player is to hit a ball in flight whose contact comes in 0.5 s (a = 0.1 s).
    m->remotePlayer->shotParams = std::make_unique<ShotParameters>();
    m->remotePlayer->shotParams->contactTime = 0.5f;
    m->remotePlayer->shotParams->ballPossesionTime = 0.1f;
    peer_->Deliver([](RVNetwork& n) { MBallTiming{0.3f}.Send(n); });
    engine::HeadlessRunner::RunFrames(1);
    // The expected value is the limit itself, ten times the match's own time scale, and not a
    // ratio worked out from the clock. A change to the limit has to be made here too.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), m->setup.timeScale * 10.0f);
}

// The suffix must land on this side's name alone, even though the two names are equal when case is
// ignored.
TEST_F(OnlineMatchRulesTest, NamesThatDifferOnlyInCaseAreToldApart) {
    auto* m = Make(1, "Lee", "lEE");
    engine::HeadlessRunner::RunFrames(1);
    EXPECT_EQ(m->player1Name.str(), "Lee（你）");
    EXPECT_EQ(m->player2Name.str(), "lEE");
    // The names were set while the game was in Chinese. Reading the same label again gives the
    // English suffix, so the text is looked up when it is read and must not be stored as a
    // finished string.
    engine::TextTable::SetLanguage(engine::Language::English);
    EXPECT_EQ(m->player1Name.str(), "Lee (You)");
}
