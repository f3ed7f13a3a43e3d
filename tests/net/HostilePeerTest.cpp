// A hostile peer in the game's room: random bytes, impossible frames, oversized messages and a
// flood. The game's channel logs and drops what it cannot read, its match-message reader keeps
// working, and the server cuts the flooder off while other rooms go on.
#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/net/RoomClient.h"
#include "net/MultiplayerLobby.h"
#include "net/RVNetworkRoom.h"
#include "net/StandardDeserializer.h"
#include "tests/support/RoomServer.h"
#include "tests/support/TestWorld.h"

namespace {

class HostilePeerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        std::string err = server_.Start({{"COURTHERO_MAX_MESSAGES_PER_SECOND", "100"}});
        ASSERT_EQ(err, "") << err;
        RVNetworkRoom::SetServerUrl(server_.url());
    }
    void TearDown() override {
        RVNetworkRoom::SetServerUrl("");
        server_.Stop();
        TestWorld::TearDown();
    }

    // Pumps the channel and drains its frames through a reader with every handler set.
    bool Drive(RVNetworkRoom& room, const std::function<bool()>& done, double seconds = 8.0) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            room.Pump();
            for (int i = 0; i < 200 && room.PollMessage(reader_); ++i) {
            }
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    static bool WaitPeer(engine::RoomClient& c, int& others, double seconds = 8.0) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            for (auto& e : c.Poll())
                if (e.kind == engine::RoomEvent::Kind::Members) others = e.otherMembers;
            if (others > 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    testing_support::RoomServer server_;
    StandardDeserializer reader_;
};

}  // namespace

TEST_F(HostilePeerTest, GarbageIsDroppedAndTheFlooderIsCutOff) {
    int texts = 0, intros = 0;
    reader_.onText = [&](const std::string&) { ++texts; };
    reader_.onIntro = [&](const MIntro&) { ++intros; };

    RVNetworkRoom game;
    game.Init();
    game.Start("hostile-test");
    auto hostile = engine::RoomClient::Create({.maxMessageBytes = 64 * 1024});
    hostile->Connect(server_.url(), "match", "hostile-test");
    int others = 0;
    ASSERT_TRUE(WaitPeer(*hostile, others));
    ASSERT_TRUE(Drive(game, [&] { return game.ConnectedPlayers() == 1; }));

    engine::LogCapture log;
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> byte(0, 255), size(0, 300);
    // Random arrays, then frames whose headers lie about their length or whose payload is
    // shorter than their type needs, then one honest chat line that must still get through.
    for (int i = 0; i < 40; ++i) {
        std::vector<std::uint8_t> junk(static_cast<std::size_t>(size(rng)));
        for (auto& b : junk) b = static_cast<std::uint8_t>(byte(rng));
        hostile->Send(junk);
    }
    const std::vector<std::vector<std::uint8_t>> lies = {
        {0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0, 2, 0, 0, 0},                      // longer than anything
        {0xF0, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 2, 0, 0, 0},                      // negative
        {13, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 9},                              // intro cut short
        {17, 0, 0, 0, 1, 0, 0, 0, 11, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F},  // string longer than its frame
    };
    for (auto& l : lies) hostile->Send(l);
    const std::vector<std::uint8_t> chat = {15, 0, 0, 0, 1, 0, 0, 0, 11, 0, 0, 0, 2, ':', ')'};
    hostile->Send(chat);
    ASSERT_TRUE(Drive(game, [&] { return texts == 1; }));
    EXPECT_TRUE(log.Contains("Dropped"));
    EXPECT_EQ(intros, 0);

    // Oversized: the server closes the sender's session, and the game hears that it left.
    hostile->Send(std::vector<std::uint8_t>(8000, 0));
    EXPECT_TRUE(Drive(game, [&] { return game.ConnectedPlayers() == 0; }));
    EXPECT_FALSE(game.isInError());

    // A flood from a fresh hostile peer in a fresh room: cut off, and the room server goes on.
    RVNetworkRoom second;
    second.Init();
    second.Start("flood-room");
    auto flooder = engine::RoomClient::Create();
    flooder->Connect(server_.url(), "match", "flood-room");
    others = 0;
    ASSERT_TRUE(WaitPeer(*flooder, others));
    ASSERT_TRUE(Drive(second, [&] { return second.ConnectedPlayers() == 1; }));
    for (int i = 0; i < 500; ++i) flooder->Send(chat);
    EXPECT_TRUE(Drive(second, [&] { return second.ConnectedPlayers() == 0; }));
    EXPECT_LT(texts, 1 + 500);

    RVNetworkRoom late;
    late.Init();
    late.Start("after-the-flood");
    RVNetworkRoom partner;
    partner.Init();
    partner.Start("after-the-flood");
    auto both = [&] {
        partner.Pump();
        return late.ConnectedPlayers() == 1 && partner.ConnectedPlayers() == 1;
    };
    EXPECT_TRUE(Drive(late, both));
}

TEST_F(HostilePeerTest, TheLobbyMatchesTwoChannelsAndAgreesWhoServes) {
    RVNetworkRoom a, b;
    a.Init();
    b.Init();
    MultiplayerLobby la(a), lb(b);
    std::optional<MultiplayerParams> ma, mb;
    la.loadMatch = [&](const MultiplayerParams& p) { ma = p; };
    lb.loadMatch = [&](const MultiplayerParams& p) { mb = p; };
    la.hasNetwork = lb.hasNetwork = [] { return true; };
    la.gameType = lb.gameType = GameType::FindMatch;
    la.introTimeStamp = 3.2f;
    lb.introTimeStamp = 7.9f;
    la.OnEnable();
    lb.OnEnable();
    EXPECT_EQ(la.text, MultiplayerLobby::kLooking);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while ((!ma || !mb) && std::chrono::steady_clock::now() < end) {
        a.Pump();
        b.Pump();
        la.Update();
        lb.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(ma && mb);
    EXPECT_EQ(ma->serverTag, 1);  // the smaller stamp receives
    EXPECT_EQ(mb->serverTag, 0);
    EXPECT_TRUE(ma->multiplayerLosesKnown);
    la.OnDisable();
    lb.OnDisable();
    a.StopServer();
    b.StopServer();
}
