// The rankings ledger against the game's server: two players of two countries play and add
// their points, and both read the same tables; each match's points are held to what one match
// can give; when the window ends the tables start afresh and the previous winners show.
#include "progression/CareerBackend.h"
#include "social/MatchReports.h"
#include "social/OnlineRankings.h"
#include "tests/services/ServicesFixture.h"

namespace services_test {
namespace {

constexpr std::int64_t kDayMs = 24 * 3600 * 1000;

struct Answers {
    int success = 0, fail = 0;
};

class RankingsTest : public ServicesTest {
protected:
    // Starts `c` as a player of `flag` called `name`, with an account.
    void Player(Computer& c, int flag, const std::string& name) {
        Become(c);
        if (!CareerBackend::instance().isInitialized()) CareerBackend::instance().CreateNewCarrer(flag, name);
        ASSERT_TRUE(Ready());
        answers_ = {};
        Ledger().onSuccess.Add([this](OnlineRankings&) { ++answers_.success; });
        Ledger().onFail.Add([this](OnlineRankings&) { ++answers_.fail; });
    }
    static OnlineRankings& Ledger() { return *OnlineRankings::instance(); }
    // One request and its answer.
    bool Request(bool add) {
        const int before = answers_.success + answers_.fail;
        Ledger().RequestRankings(add);
        return Frames([&] { return answers_.success + answers_.fail > before && !Ledger().inRequest; });
    }
    Answers answers_;
};

std::vector<std::pair<int, int>> Countries(const std::vector<CountryRank>& list) {
    std::vector<std::pair<int, int>> out;
    for (const CountryRank& c : list) out.emplace_back(c.flag, c.score);
    return out;
}

}  // namespace

TEST_F(RankingsTest, TwoCountriesAddTheirPointsAndTheWindowEndsWithItsWinners) {
    testing_support::RoomServer own;
    ASSERT_EQ(UseOwnServer(own), "");
    Computer lee, kim;

    Player(lee, 3, "Lee");
    EXPECT_EQ(Ledger().ReportGameDone(2650), 26);
    ASSERT_TRUE(Frames([] { return !Ledger().inRequest; }));
    EXPECT_EQ(answers_.success, 1);
    EXPECT_TRUE(MatchReports::instance().waiting().empty());
    EXPECT_EQ(Ledger().countryPoints(), 26);
    ASSERT_TRUE(Request(true));
    EXPECT_EQ(Ledger().sentCountryPoints, 26);  // "You Added +26 points to ..."
    EXPECT_EQ(Ledger().countryPoints(), 0);
    EXPECT_EQ(Countries(Ledger().rank().national), (std::vector<std::pair<int, int>>{{3, 26}}));
    // A name that looks like SQL is a name like any other.
    Player(kim, 7, "'; DROP TABLE --");
    // The most one match gives, whatever this computer's ledger made of it.
    EXPECT_EQ(Ledger().ReportGameDone(9000), 90);
    ASSERT_TRUE(Frames([] { return !Ledger().inRequest; }));
    EXPECT_EQ(Ledger().ReportGameDone(1200), 12);
    ASSERT_TRUE(Frames([] { return !Ledger().inRequest; }));
    EXPECT_EQ(Ledger().countryPoints(), 62) << "the server's pool: 50 + 12";
    ASSERT_TRUE(Request(true));
    EXPECT_EQ(Ledger().sentCountryPoints, 62);
    const Rankings kims = Ledger().rank();
    EXPECT_EQ(Countries(kims.national), (std::vector<std::pair<int, int>>{{7, 62}, {3, 26}}));
    ASSERT_EQ(kims.byCountry.size(), 1u);
    EXPECT_EQ(kims.byCountry[0].name, "'; DROP TABL");
    EXPECT_EQ(kims.byCountry[0].score, 62);
    EXPECT_EQ(kims.byCountry[0].pid, Account::instance().accountId());
    EXPECT_GT(kims.nationalEnd, RealNowMs());
    EXPECT_EQ(Ledger().competitionEnd(), kims.playerEnd);

    Player(lee, 3, "Lee");
    ASSERT_TRUE(Request(false));
    EXPECT_EQ(Countries(Ledger().rank().national), Countries(kims.national));
    EXPECT_EQ(Ledger().rank().nationalEnd, kims.nationalEnd);
    EXPECT_EQ(Ledger().myPoints(), 26);

    // A week on, the window has ended: this week's tables are empty, last week's winners show.
    SetServerClock(RealNowMs() + 8 * kDayMs);
    ASSERT_TRUE(Request(false));
    const Rankings later = Ledger().rank();
    EXPECT_TRUE(later.national.empty());
    EXPECT_EQ(Countries(later.prevNational), Countries(kims.national));
    ASSERT_EQ(later.prevByCountry.size(), 1u);
    EXPECT_EQ(later.prevByCountry[0].name, "Lee");
    EXPECT_GT(later.nationalStart, kims.nationalStart);
}

TEST_F(RankingsTest, WithoutAnAnswerThePoolComesBackAndTheMatchesWait) {
    Computer lee;
    Player(lee, 3, "Lee");
    ASSERT_TRUE(Request(false));
    // The server goes away: the next requests fail, nothing is lost.
    game_server::SetUrl("ws://127.0.0.1:" + std::to_string(testing_support::FreeLoopbackPort()));
    Become(lee);  // the same computer, started again, now pointed at nobody
    CareerBackend::instance();
    answers_ = {};
    Ledger().onFail.Add([this](OnlineRankings&) { ++answers_.fail; });
    Ledger().onSuccess.Add([this](OnlineRankings&) { ++answers_.success; });
    Ledger().ReportGameDone(1500);
    ASSERT_TRUE(Frames([] { return !Ledger().inRequest; }));
    EXPECT_EQ(MatchReports::instance().waiting(), std::vector<int>{15});
    ASSERT_TRUE(Request(true));
    EXPECT_EQ(answers_.fail, 2);
    EXPECT_EQ(answers_.success, 0);
    EXPECT_EQ(Ledger().countryPoints(), 15);
    EXPECT_EQ(Ledger().sentCountryPoints, 0);

    // Back on the server, the waiting match is reported once and its points can be added.
    game_server::SetUrl(current_->url());
    Become(lee);
    answers_ = {};
    Ledger().onSuccess.Add([this](OnlineRankings&) { ++answers_.success; });
    Ledger().onFail.Add([this](OnlineRankings&) { ++answers_.fail; });
    ASSERT_TRUE(Request(false));
    EXPECT_TRUE(MatchReports::instance().waiting().empty());
    EXPECT_EQ(Ledger().countryPoints(), 15);
    ASSERT_TRUE(Request(true));
    EXPECT_EQ(Ledger().sentCountryPoints, 15);
    ASSERT_TRUE(Request(false));
    EXPECT_EQ(Ledger().myPoints(), 15);
}

// Points earned on one computer of an account can be added from another: the lists carry the
// account's pool, not only what this computer reported.
TEST_F(RankingsTest, ASecondComputerOfTheAccountOffersThePointsTheFirstEarned) {
    Computer desk, laptop;
    Player(desk, 5, "Dee");
    EXPECT_EQ(Ledger().ReportGameDone(2000), 20);
    ASSERT_TRUE(Frames([] { return !Ledger().inRequest; }));
    std::optional<Account::LinkCode> code;
    Account::instance().RequestLinkCode(
        [&](std::optional<Account::LinkCode> c, const ServiceAnswer&) { code = c; });
    ASSERT_TRUE(Frames([&] { return code.has_value(); }));

    Become(laptop);
    ASSERT_TRUE(Ready());
    std::optional<bool> linked;
    Account::instance().Link(code->code, [&](bool ok, const ServiceAnswer&) { linked = ok; });
    ASSERT_TRUE(Frames([&] { return linked.has_value(); }));
    ASSERT_TRUE(*linked);
    ASSERT_TRUE(Settle());

    // The desk plays on while the laptop is away: 20 + 13 wait in the account's pool.
    Player(desk, 5, "Dee");
    EXPECT_EQ(Ledger().ReportGameDone(1300), 13);
    ASSERT_TRUE(Frames([] { return !Ledger().inRequest; }));

    Become(laptop);
    ASSERT_TRUE(Ready());
    answers_ = {};
    Ledger().onSuccess.Add([this](OnlineRankings&) { ++answers_.success; });
    Ledger().onFail.Add([this](OnlineRankings&) { ++answers_.fail; });
    ASSERT_TRUE(Request(false));
    EXPECT_EQ(Ledger().countryPoints(), 33);
    ASSERT_TRUE(Request(true));
    EXPECT_EQ(Ledger().sentCountryPoints, 33);
    EXPECT_EQ(Ledger().countryPoints(), 0);
}

}  // namespace services_test
