// The lobby against a room the test plays: every player who arrives gets this side's
// introduction, one who never introduces itself is given up, a lone wait the server ends goes
// on in a new seat, one session per visit of the screen, drawn with the screens.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Widget.h"
#include "net/MatchMessages.h"
#include "net/MultiplayerLobby.h"
#include "net/MultiplayerLobbyLayer.h"
#include "tests/net/NetFixture.h"
#include "tests/support/TestWorld.h"

using net_test::PeerChannel;
using T = RVNetworkMessageType;

namespace {

class LobbyTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        lobby_ = std::make_unique<MultiplayerLobby>(room_);
        lobby_->gameType = GameType::FindMatch;
        lobby_->introTimeStamp = 5.0f;
        lobby_->wallClock = [this] { return wall_; };
        lobby_->loadMatch = [this](const MultiplayerParams& p) { matched_ = p; };
        lobby_->onNoAnswer = [this] { ++noAnswers_; };
        room_.news.peer = RVPeerStatus::Absent;
    }
    void TearDown() override {
        lobby_.reset();
        TestWorld::TearDown();
    }

    void Introduce(const std::string& name, float stamp) {
        MIntro m;
        m.version = 2;
        m.timeStamp = stamp;
        m.myName = name;
        room_.Deliver([&](RVNetwork& n) { m.Send(n); });
    }

    PeerChannel room_;
    std::unique_ptr<MultiplayerLobby> lobby_;
    std::optional<MultiplayerParams> matched_;
    int noAnswers_ = 0;
    double wall_ = 100.0;
};

}  // namespace

TEST_F(LobbyTest, EveryPlayerWhoArrivesGetsThisSidesIntroduction) {
    lobby_->OnEnable();
    EXPECT_EQ(room_.starts, 1);
    EXPECT_EQ(lobby_->text, MultiplayerLobby::kLooking);
    room_.SomebodyArrives();
    lobby_->Update();
    EXPECT_EQ(lobby_->text, MultiplayerLobby::kFound);
    EXPECT_EQ(room_.sentCount(T::Intro), 1);
    // It leaves before introducing itself: back to waiting.
    room_.SomebodyLeaves();
    lobby_->Update();
    EXPECT_EQ(lobby_->text, MultiplayerLobby::kLooking);
    // The next one gets an introduction of its own, even when the leave and the arrival come
    // between two frames.
    room_.SomebodyArrives();
    room_.SomebodyLeaves();
    room_.SomebodyArrives();
    lobby_->Update();
    EXPECT_EQ(room_.sentCount(T::Intro), 2);
    // It introduces itself (with a name a terminal must not take as it is): the match is on.
    Introduce("Eve\x1b[31m\xe2\x80\xae", 9.0f);
    lobby_->Update();
    ASSERT_TRUE(matched_);
    EXPECT_EQ(matched_->opponentName, "Eve[31m");
    EXPECT_EQ(matched_->serverTag, 1);  // the smaller stamp receives
    EXPECT_EQ(room_.sentCount(T::Intro), 2);
}

TEST_F(LobbyTest, APlayerWhoArrivesButNeverIntroducesItselfIsGivenUp) {
    lobby_->OnEnable();
    room_.SomebodyArrives();
    lobby_->Update();
    wall_ += MultiplayerLobby::kIntroSeconds - 1.0;
    lobby_->Update();
    EXPECT_EQ(noAnswers_, 0);
    wall_ += 2.0;
    lobby_->Update();
    EXPECT_EQ(noAnswers_, 1);
    EXPECT_EQ(room_.stops, 1);
    EXPECT_FALSE(lobby_->started());
    lobby_->Update();
    EXPECT_EQ(noAnswers_, 1) << "told once";
}

TEST_F(LobbyTest, ALoneWaitThatTheServerEndsGoesOnInANewSeat) {
    lobby_->OnEnable();
    wall_ += 60.0;
    room_.news.link = RVLinkStatus::Lost;  // the server closed the room of the one waiting
    lobby_->Update();
    EXPECT_EQ(room_.starts, 2);
    EXPECT_EQ(lobby_->text, MultiplayerLobby::kLooking);
    // A server that keeps ending it is not asked again in a loop.
    room_.news.link = RVLinkStatus::Lost;
    lobby_->Update();
    EXPECT_EQ(room_.starts, 2);
    wall_ += MultiplayerLobby::kRejoinSeconds;
    lobby_->Update();
    EXPECT_EQ(room_.starts, 3);
}

TEST_F(LobbyTest, TheScreenIsDrawnWithTheScreensAndOpensOneSessionPerVisit) {
    auto room = std::make_unique<PeerChannel>();
    PeerChannel* channel = room.get();
    RVNetwork::SetInstance(std::move(room));
    // The loading curtain's canvas comes first (it is kept from scene to scene) and is black.
    auto* curtain = engine::GameObject::Create("Curtain")->AddComponent<engine::ui2d::Canvas>();
    curtain->sortOrder = 1000;
    auto* screens = engine::GameObject::Create("UI")->AddComponent<engine::ui2d::Canvas>();
    MultiplayerLobbyLayer::Open();
    auto found = engine::World::Current().FindObjectsOfType<MultiplayerLobbyLayer>(true);
    ASSERT_EQ(found.size(), 1u);
    MultiplayerLobbyLayer* layer = found.front();
    EXPECT_EQ(layer->GetComponent<engine::ui2d::Widget>()->canvas(), screens);
    EXPECT_EQ(channel->starts, 1);
    // Leaving and coming back: one more session, the first one left.
    layer->gameObject().SetActive(false);
    EXPECT_EQ(channel->stops, 1);
    MultiplayerLobbyLayer::Open();
    EXPECT_EQ(channel->starts, 2);
    EXPECT_EQ(engine::World::Current().FindObjectsOfType<MultiplayerLobbyLayer>(true).size(), 1u);
    engine::World::Reset();
    RVNetwork::SetInstance(nullptr);
}
