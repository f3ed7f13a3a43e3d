// The online controller's rules against a channel the test plays the other device through:
// who may start, whose verdicts count, the ball clock, the names, the rematch.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "match/MatchScene.h"
#include "net/MatchMessages.h"
#include "net/MultiplayerDialog.h"
#include "net/MultiplayerMatchController.h"
#include "net/RemotePlayer.h"
#include "players/HumanPlayer.h"
#include "progression/PlayerSettings.h"
#include "tests/net/NetFixture.h"
#include "tests/support/TestWorld.h"

using T = RVNetworkMessageType;

namespace {

// The other device: frames this side sends are kept; frames the test writes arrive here.
class PeerChannel : public net_test::CapturingChannel {
public:
    int players = 1;
    int ConnectedPlayers() override { return players; }
    std::vector<int> sentTypes() const {
        std::vector<int> t;
        for (auto& f : sent) t.push_back(f[8]);
        return t;
    }
    void Deliver(const std::function<void(RVNetwork&)>& write) {
        net_test::CapturingChannel scratch;
        write(scratch);
        for (auto& f : scratch.sent) StoreArrivingFrame(f);
    }
};

class OnlineMatchRulesTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto peer = std::make_unique<PeerChannel>();
        peer_ = peer.get();
        RVNetwork::SetInstance(std::move(peer));
    }
    void TearDown() override {
        engine::World::Reset();
        RVNetwork::SetInstance(nullptr);
        TestWorld::TearDown();
    }

    MultiplayerMatchController* Make(int serverTag, std::string me = "Ann", std::string them = "Bob") {
        engine::Input::SetScreenSize(1280, 720);
        match_scene::SetDresser({});
        auto p = std::make_shared<MatchParameters>();
        MultiplayerParams mp;
        mp.opponentName = std::move(them);
        mp.serverTag = serverTag;
        p->SetMultiplayer(mp, {std::move(me), 0});
        MatchController::SetInitParameters(p);
        match_scene::Court court = match_scene::BuildCourt();
        engine::GameObject* o = engine::GameObject::Create("MultiplayerMatch");
        o->SetActive(false);
        auto* m = o->AddComponent<MultiplayerMatchController>();
        match_scene::UseCourt(*m, court);
        m->multiplayerDialog = engine::GameObject::Create("Dialog")->AddComponent<MultiplayerDialog>();
        m->reloadMatch = [this] { ++reloads_; };
        o->SetActive(true);
        return m;
    }

    PeerChannel* peer_ = nullptr;
    int reloads_ = 0;
};

}  // namespace

TEST_F(OnlineMatchRulesTest, TheReceivingSideWaitsForTheOthersStartAndServe) {
    auto* m = Make(1);
    engine::HeadlessRunner::RunGameSeconds(5.0);
    EXPECT_FALSE(m->gameStarted);
    EXPECT_EQ(m->servingPlayer, nullptr);
    EXPECT_TRUE(peer_->sent.empty()) << "the receiving side announced something on its own";

    peer_->Deliver([](RVNetwork& n) { n.Send(T::HideIntro); });
    engine::HeadlessRunner::RunGameSeconds(5.0);
    EXPECT_TRUE(m->gameStarted);
    EXPECT_EQ(m->servingPlayer, nullptr) << "it served without being told";

    peer_->Deliver([](RVNetwork& n) { n.Send(T::StartServe); });
    engine::HeadlessRunner::RunFrames(2);
    EXPECT_EQ(m->servingPlayer, m->remotePlayer);
    EXPECT_FALSE(m->isActiveClient());
    EXPECT_TRUE(m->remotePlayer->serve);

    // The serve arrives as a hit: played as a serve, and now this side is to play.
    MHitBall hit;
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
    EXPECT_EQ(m->remotePlayer->transform().position(), glm::vec3(-0.5f, 0.0f, 4.2f));
}

TEST_F(OnlineMatchRulesTest, OnlyTheOtherSidesVerdictCountsWhileItDecides) {
    auto* m = Make(1);
    peer_->Deliver([](RVNetwork& n) { n.Send(T::HideIntro); });
    engine::HeadlessRunner::RunGameSeconds(5.0);
    peer_->Deliver([](RVNetwork& n) { n.Send(T::StartServe); });
    engine::HeadlessRunner::RunFrames(2);
    // Passive: a point this side would decide is not counted.
    m->AwardPointTo(m->human, FaultReason::PointWon);
    EXPECT_EQ(m->score.scores[0] + m->score.scores[1], 0);
    // The other side gives the point to its own player (its tag 0): this side's remote player.
    peer_->Deliver([](RVNetwork& n) { MAwardPoint{0, 1}.Send(n); });
    engine::HeadlessRunner::RunFrames(1);
    EXPECT_EQ(m->score.scores[1], 1);
    EXPECT_EQ(m->score.scores[0], 0);
    // Nonsense verdicts are dropped.
    peer_->Deliver([](RVNetwork& n) { MAwardPoint{7, 1}.Send(n); });
    peer_->Deliver([](RVNetwork& n) { MAwardPoint{1, 9}.Send(n); });
    engine::HeadlessRunner::RunFrames(1);
    EXPECT_EQ(m->score.scores[0] + m->score.scores[1], 1);
}

TEST_F(OnlineMatchRulesTest, TheServingSideStartsAndAnnouncesItsServe) {
    auto* m = Make(0);
    engine::HeadlessRunner::RunGameSeconds(5.0);
    EXPECT_TRUE(m->gameStarted);
    EXPECT_EQ(m->servingPlayer, m->human);
    const auto types = peer_->sentTypes();
    ASSERT_GE(types.size(), 2u);
    EXPECT_EQ(types[0], static_cast<int>(T::HideIntro));
    EXPECT_EQ(types[1], static_cast<int>(T::StartServe));
}

TEST_F(OnlineMatchRulesTest, ABallClockFarAheadSpeedsTheFlightUpToTheCap) {
    auto* m = Make(1);
    engine::HeadlessRunner::RunFrames(1);
    // The remote player is to hit a ball in flight whose contact comes in 0.5 s (a = 0.1 s).
    m->activePlayerTag = 1;
    m->remotePlayer->shotParams = std::make_unique<ShotParameters>();
    m->remotePlayer->shotParams->contactTime = 0.5f;
    m->remotePlayer->shotParams->ballPossesionTime = 0.1f;
    peer_->Deliver([](RVNetwork& n) { MBallTiming{0.3f}.Send(n); });
    engine::HeadlessRunner::RunFrames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), m->timeScale * 10.0f);
}

TEST_F(OnlineMatchRulesTest, NamesThatDifferOnlyInCaseAreToldApart) {
    auto* m = Make(1, "Lee", "lEE");
    engine::HeadlessRunner::RunFrames(1);
    EXPECT_EQ(m->player1Name, "Lee (You)");
    EXPECT_EQ(m->player2Name, "lEE");
}

TEST_F(OnlineMatchRulesTest, BothAskingForARematchLoadsTheMatchOnce) {
    auto* m = Make(0);
    engine::HeadlessRunner::RunFrames(1);
    m->OnRematch();
    EXPECT_EQ(reloads_, 0);
    EXPECT_EQ(m->multiplayerDialog->header, "Rematch Request Sent!");
    peer_->Deliver([](RVNetwork& n) { n.Send(T::AcceptRematch); });
    peer_->Deliver([](RVNetwork& n) { n.Send(T::AcceptRematch); });
    engine::HeadlessRunner::RunFrames(2);
    EXPECT_EQ(reloads_, 1);
}

TEST_F(OnlineMatchRulesTest, AnOpponentGoneIsAForfeitWinSavedOnce) {
    auto* m = Make(1);
    engine::HeadlessRunner::RunFrames(2);
    peer_->players = 0;
    engine::HeadlessRunner::RunFrames(3);
    EXPECT_EQ(m->end(), MultiplayerMatchController::End::OpponentForfeit);
    EXPECT_EQ(PlayerSettings::instance().model.multiplayerWins, 1);
}
