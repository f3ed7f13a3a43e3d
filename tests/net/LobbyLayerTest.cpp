// The lobby screen on the real room server: status line, the player's record, the cycling
// flags and the ping figure while it waits (laid out in each language in every shape of window),
// then the match parameters it hands on.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/World.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Sprite.h"
#include "net/MultiplayerLobbyLayer.h"
#include "net/RVNetworkRoom.h"
#include "progression/profile/PlayerSettings.h"
#include "tests/support/LayoutProblems.h"
#include "tests/support/ProfileAccess.h"
#include "tests/support/RoomServer.h"
#include "tests/support/TestWorld.h"

namespace {
// Gives each test a running room server and a real RVNetworkRoom installed as the shared RVNetwork
// instance. TearDown undoes this in reverse: screen, channel, server URL, then the server itself.
class LobbyLayerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        ASSERT_EQ(server_.Start(), "");
        // The URL is set before the room is created, so Init runs with the address already in
        // place.
        RVNetworkRoom::SetServerUrl(server_.url());
        auto room = std::make_unique<RVNetworkRoom>();
        room->Init();
        RVNetwork::SetInstance(std::move(room));
    }
    void TearDown() override {
        engine::World::Reset();  // the screen goes before the channel it listens to
        RVNetwork::instance().StopServer();
        RVNetwork::SetInstance(nullptr);
        RVNetworkRoom::SetServerUrl("");
        server_.Stop();
        TestWorld::TearDown();
    }
    testing_support::RoomServer server_;
};

// Runs one frame, tests the condition, then sleeps 5 ms, because the room server answers in real
// time and not in simulated frames. The condition is first tested after a frame has run. Returns
// false once the deadline passes.
bool RunRealTime(const std::function<bool()>& done, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        engine::HeadlessRunner::RunFrames(1);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}
}  // namespace

TEST_F(LobbyLayerTest, WaitsWithCyclingFlagsAndAPingThenHandsTheMatchOn) {
    ProfileTestAccess::Edit().multiplayerWins = 3;
    ProfileTestAccess::Edit().multiplayerLoses = 1;
    auto* canvas = engine::GameObject::Create("UI")->AddComponent<engine::ui2d::Canvas>();
    MultiplayerLobbyLayer* layer = MultiplayerLobbyLayer::Build(canvas);
    std::optional<MultiplayerParams> matched;
    layer->lobby().loadMatch = [&](const MultiplayerParams& p) { matched = p; };
    layer->lobby().hasNetwork = [] { return true; };
    layer->FindMatch();
    EXPECT_EQ(layer->text->text(), MultiplayerLobby::kLooking.str());
    EXPECT_EQ(layer->winPercent->text(), "75%");
    EXPECT_EQ(layer->wins->text(), "胜场：3");

    const std::string firstFlag = layer->opponentFlag->spriteName();
    ASSERT_TRUE(RunRealTime([&] { return layer->ping->text().rfind("延迟 ", 0) == 0; }, 6.0))
        << layer->ping->text();
    EXPECT_NE(layer->opponentFlag->spriteName(), firstFlag);
    EXPECT_EQ(PingQualityFor(layer->lobby().net().RoundTripMs()), PingQuality::Good);
    for (const std::string& p : testing_support::ProblemsInEveryLanguage(*canvas, layer->gameObject()))
        ADD_FAILURE() << "waiting: " << p;

    // A second player arrives.
    RVNetworkRoom other;
    other.Init();
    MultiplayerLobby otherLobby(other);
    otherLobby.hasNetwork = [] { return true; };
    otherLobby.gameType = GameType::FindMatch;
    std::optional<MultiplayerParams> otherMatched;
    otherLobby.loadMatch = [&](const MultiplayerParams& p) { otherMatched = p; };
    otherLobby.OnEnable();
    ASSERT_TRUE(RunRealTime(
        [&] {
            otherLobby.Update();
            return matched && otherMatched;
        },
        8.0));
    EXPECT_NE(matched->serverTag, otherMatched->serverTag);
    // One process, one profile: each side introduced the same record.
    EXPECT_EQ(matched->multiplayerWins, 3);
    EXPECT_EQ(otherMatched->multiplayerWins, 3);
    EXPECT_EQ(otherMatched->multiplayerLoses, 1);
    otherLobby.OnDisable();
    other.StopServer();
}

TEST(PingQualityTest, Bands) {
    struct Case {
        float ms;
        PingQuality q;
    } cases[] = {{-1.0f, PingQuality::Unknown}, {0.0f, PingQuality::Good},   {99.0f, PingQuality::Good},
                 {150.0f, PingQuality::Fair},   {200.0f, PingQuality::Poor}, {900.0f, PingQuality::Poor}};
    for (auto c : cases) EXPECT_EQ(PingQualityFor(c.ms), c.q) << c.ms;
}
