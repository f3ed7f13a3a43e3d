// The desktop game service against the game's server: each computer's best score and unlocks
// reach its account, the leaderboard shows the other players (with this one marked), what the
// server did not hear while it was away goes on the next chance, and without a server the
// screen's state says so instead of waiting forever.
#include <memory>

#include "progression/CareerBackend.h"
#include "social/RVSocialGamingDesktop.h"
#include "tests/services/ServicesFixture.h"

namespace services_test {
namespace {

class LeaderboardTest : public ServicesTest {
protected:
    // Starts `c` as a player called `name`, signed in to the game service, with an account.
    RVSocialGamingDesktop& Player(Computer& c, const std::string& name, bool online = true) {
        Become(c);
        if (!CareerBackend::instance().isInitialized()) CareerBackend::instance().CreateNewCarrer(2, name);
        auto service = std::make_unique<RVSocialGamingDesktop>();
        RVSocialGamingDesktop& desktop = *service;
        RVSocialGaming::SetInstance(std::move(service));
        if (online) {
            EXPECT_TRUE(Ready());
            Account::instance().SyncIdentity();
        }
        if (!desktop.isSignedIn()) desktop.signIn();
        return desktop;
    }
    void TearDown() override {
        RVSocialGaming::SetInstance(nullptr);
        ServicesTest::TearDown();
    }
    static bool Board(RVSocialGamingDesktop& d) {
        d.RequestLeaderboard();
        return Frames([&] { return d.boardState() != RVSocialGamingDesktop::BoardState::Loading; });
    }
    static std::vector<std::pair<std::string, std::int64_t>> Rows(const RVSocialGamingDesktop& d) {
        std::vector<std::pair<std::string, std::int64_t>> out;
        for (const auto& e : d.board()) out.emplace_back(e.name, e.score);
        return out;
    }
};

}  // namespace

TEST_F(LeaderboardTest, OtherPlayersShowAndWhatWasMissedIsSentLater) {
    testing_support::RoomServer own;
    ASSERT_EQ(UseOwnServer(own), "");
    Computer amy, bo;

    RVSocialGamingDesktop& a = Player(amy, "Amy");
    a.submitScore("experience", 900);
    a.unlockAchievement("arena_training_certificate");
    a.unlockAchievement("not_one_of_ours/../x");  // never goes into a path
    const std::string amyToken = KeptAccount(amy).value("token", "");
    ASSERT_TRUE(Frames([&] {
        auto got = Raw(engine::WebMethod::Get, "/api/v1/achievements", amyToken);
        return got.dump().find("arena_training_certificate") != std::string::npos;
    }));

    RVSocialGamingDesktop& b = Player(bo, "Bo");
    b.submitScore("experience", 400);
    ASSERT_TRUE(Frames([&] {
        return !Raw(engine::WebMethod::Get, "/api/v1/leaderboard", KeptAccount(bo).value("token", ""))["me"]
                    .is_null();
    }));
    ASSERT_TRUE(Board(b));
    ASSERT_EQ(b.boardState(), RVSocialGamingDesktop::BoardState::Loaded);
    EXPECT_EQ(Rows(b), (std::vector<std::pair<std::string, std::int64_t>>{{"Amy", 900}, {"Bo", 400}}));
    ASSERT_EQ(b.board().size(), 2u);
    EXPECT_FALSE(b.board()[0].me);
    EXPECT_TRUE(b.board()[1].me);
    ASSERT_TRUE(b.myPlace());
    EXPECT_EQ(*b.myPlace(), std::make_pair(2, std::int64_t{400}));

    // Bo plays on while the server is away: the better score waits in the data folder.
    game_server::SetUrl("ws://127.0.0.1:" + std::to_string(testing_support::FreeLoopbackPort()));
    {
        RVSocialGamingDesktop& away = Player(bo, "Bo", false);
        away.submitScore("experience", 1200);
        ASSERT_TRUE(Board(away));
        EXPECT_EQ(away.boardState(), RVSocialGamingDesktop::BoardState::Failed);
        EXPECT_EQ(away.bestScore("experience"), 1200);
    }
    game_server::SetUrl(own.url());
    RVSocialGamingDesktop& back = Player(bo, "Bo");
    ASSERT_TRUE(Frames([&] { return Board(back) && !back.board().empty() && back.board()[0].name == "Bo"; }));
    EXPECT_EQ(Rows(back), (std::vector<std::pair<std::string, std::int64_t>>{{"Bo", 1200}, {"Amy", 900}}));
}

}  // namespace services_test
