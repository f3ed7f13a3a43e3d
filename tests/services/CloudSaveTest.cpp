// Cloud saves through the game's server: a save made on one computer is the other's after a
// link; a write refused as stale is merged by the game's own rules and written again, and no
// star, ball or item of either computer is lost; offline, everything stays and the next run
// catches up.
#include <set>

#include "engine/Log.h"
#include "storage/MyData.h"
#include "storage/RecordJson.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/ProfileAccess.h"

namespace services_test {
namespace {

using Records = std::map<std::string, std::string>;

template <class T>
std::string Text(const T& record) {
    return record_json::ToJsonText(record);
}
template <class T>
T Read(const Records& records, const std::string& key) {
    auto it = records.find(key);
    if (it == records.end()) return T{};
    return record_json::FromJsonText<T>(it->second).value_or(T{});
}

MyPlayerModel Profile(int coins, int score, int racket, bool tutorial, bool rated) {
    MyPlayerModel p;
    p.coins = coins;
    p.score = score;
    p.usedRacket = racket;
    p.shownTutorial = tutorial;
    p.playerRatedApp = rated;
    return p;
}
MyOwnedItemsDAO Items(std::vector<std::string> names) {
    MyOwnedItemsDAO items;
    for (auto& n : names) items.ownedItems.push_back({n});
    return items;
}
MyCarrerDAO Career(std::vector<MyCarrerStageDAO> stages) {
    MyCarrerDAO c;
    c.stages = std::move(stages);
    c.flag = 3;
    c.name = "Lee";
    return c;
}
MyTournamentScoreDAO Medals(std::vector<MyScoreDAO> rows) {
    return MyTournamentScoreDAO{std::move(rows)};
}
MyAchivementsDAO Achievements(std::set<int> done) {
    MyAchivementsDAO a;
    a.achivements.resize(10);
    for (int i : done) a.achivements[i] = MyAchivementDAO{1, 1, "", 1};
    return a;
}

// What a computer's store holds of the travelling records.
Records LocalRecords() {
    Records out;
    for (const std::string& key : ServiceCloudSync::Keys())
        if (std::string text = MyData::loadText(key); !text.empty()) out[key] = text;
    return out;
}

}  // namespace

TEST_F(ServicesTest, ASaveMadeOnOneComputerIsTheOthersAfterTheLink) {
    Computer a, b;
    Become(a, {{"player.bytes", Text(Profile(480, 2600, 2, true, false))},
               {"playerInventory.bytes", Text(Items({"Racket2", "Court1"}))},
               {"carrer.bytes", Text(Career({{"A3", 3, 11, 4}, {"A4", 1, 2, 1}}))}});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    std::optional<Account::LinkCode> code;
    Account::instance().RequestLinkCode(
        [&](std::optional<Account::LinkCode> c, const ServiceAnswer&) { code = c; });
    ASSERT_TRUE(Frames([&] { return code.has_value(); }));
    EXPECT_GT(code->expiresInSeconds, 0);
    const std::string accountA = Account::instance().accountId();

    // The other computer has played a little on its own, and has an account of its own.
    Become(b, {{"player.bytes", Text(Profile(35, 300, 1, false, true))}});
    ASSERT_TRUE(Ready());
    ASSERT_NE(Account::instance().accountId(), accountA);
    std::optional<bool> linked;
    int changes = 0;
    Account::instance().onAccountChanged.Add([&] { ++changes; });
    Account::instance().Link(code->code, [&](bool ok, const ServiceAnswer&) { linked = ok; });
    ASSERT_TRUE(Frames([&] { return linked.has_value(); }));
    ASSERT_TRUE(*linked);
    EXPECT_EQ(Account::instance().accountId(), accountA);
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(Settle());

    // Merged, not overwritten: the larger wallet and experience, both flags, the other
    // computer's items and stars; the equipment follows the other copy.
    const Records here = LocalRecords();
    const auto profile = Read<MyPlayerModel>(here, "player.bytes");
    EXPECT_EQ(PlayerSettings::instance().Model().coins, 480);
    EXPECT_EQ(profile.coins, 480);
    EXPECT_EQ(profile.score, 2600);
    EXPECT_TRUE(profile.shownTutorial);
    EXPECT_TRUE(profile.playerRatedApp);
    EXPECT_EQ(profile.usedRacket, 2);
    const auto items = Read<MyOwnedItemsDAO>(here, "playerInventory.bytes");
    EXPECT_EQ(items.ownedItems.size(), 2u);
    const auto career = Read<MyCarrerDAO>(here, "carrer.bytes");
    ASSERT_EQ(career.stages.size(), 2u);
    EXPECT_EQ(career.stages[0].stars, 3);

    // The server holds what this computer now has; the account has two computers.
    const std::string token = KeptAccount(b)["token"];
    const auto save = Raw(engine::WebMethod::Get, "/api/v1/save", token);
    EXPECT_EQ(save["records"]["player.bytes"], here.at("player.bytes"));
    std::optional<int> devices;
    Account::instance().Refresh(
        [&](const ServiceAnswer&) { devices = Account::instance().details().devices; });
    ASSERT_TRUE(Frames([&] { return devices.has_value(); }));
    EXPECT_EQ(*devices, 2);

    // Back on the first computer, the next run takes in what the second one had.
    Become(a);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(PlayerSettings::instance().Model().playerRatedApp);
    EXPECT_EQ(LocalRecords(), here);
}

// Each row: what the first computer played offline since the last sync, and what the second one
// wrote meanwhile. The first computer's write is refused as stale; it merges the second's and
// writes again, and both the server and the first computer then hold everything.
TEST_F(ServicesTest, AStaleWriteIsMergedAndNothingIsLost) {
    struct Case {
        const char* name;
        Records first, second;
        std::function<void(const Records&)> check;
    };
    const std::vector<Case> cases = {
        {"balls, experience, flags and the equipment in use",
         {{"player.bytes", Text(Profile(120, 5000, 2, true, false))}},
         {{"player.bytes", Text(Profile(300, 900, 1, false, true))}},
         [](const Records& r) {
             const auto p = Read<MyPlayerModel>(r, "player.bytes");
             EXPECT_EQ(p.coins, 300);
             EXPECT_EQ(p.score, 5000);
             EXPECT_TRUE(p.shownTutorial && p.playerRatedApp);
             EXPECT_EQ(p.usedRacket, 1);  // the other copy's choice, as the merge rules say
         }},
        {"items bought on each",
         {{"playerInventory.bytes", Text(Items({"Racket1", "Shoe3"}))}},
         {{"playerInventory.bytes", Text(Items({"Shoe2", "Racket1", "Court4"}))}},
         [](const Records& r) {
             std::set<std::string> names;
             for (auto& i : Read<MyOwnedItemsDAO>(r, "playerInventory.bytes").ownedItems)
                 names.insert(i.name);
             EXPECT_EQ(names, (std::set<std::string>{"Racket1", "Shoe3", "Shoe2", "Court4"}));
         }},
        {"career stars won on each",
         {{"carrer.bytes", Text(Career({{"A3", 3, 6, 2}, {"A4", 1, 2, 1}}))}},
         {{"carrer.bytes", Text(Career({{"A3", 2, 9, 5}, {"B3", 2, 4, 1}}))}},
         [](const Records& r) {
             std::map<std::string, MyCarrerStageDAO> stages;
             for (auto& s : Read<MyCarrerDAO>(r, "carrer.bytes").stages) stages[s.name] = s;
             EXPECT_EQ(stages["A3"].stars, 3);
             EXPECT_EQ(stages["A3"].bestScore, 9);
             EXPECT_EQ(stages["A3"].timesPlayed, 5);
             EXPECT_EQ(stages["A4"].stars, 1);
             EXPECT_EQ(stages["B3"].stars, 2);
         }},
        {"medals",
         {{"tournamentScores.bytes", Text(Medals({{0, 1, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}}))}},
         {{"tournamentScores.bytes", Text(Medals({{0, 0, 0, 3}, {1, 2, 1, 0}, {2, 0, 0, 0}}))}},
         [](const Records& r) {
             std::map<int, MyScoreDAO> m;
             for (auto& s : Read<MyTournamentScoreDAO>(r, "tournamentScores.bytes").participants)
                 m[s.tournamentType] = s;
             EXPECT_EQ(m[0].gold, 1);
             EXPECT_EQ(m[0].bronze, 3);
             EXPECT_EQ(m[1].gold, 2);
             EXPECT_EQ(m[1].silver, 1);
         }},
        {"achievements",
         {{"achivements.bytes", Text(Achievements({0, 7}))}},
         {{"achivements.bytes", Text(Achievements({5}))}},
         [](const Records& r) {
             const auto a = Read<MyAchivementsDAO>(r, "achivements.bytes").achivements;
             ASSERT_EQ(a.size(), 10u);
             for (int i : {0, 5, 7}) EXPECT_EQ(a[i].numStepsCompleted, 1) << i;
             EXPECT_EQ(a[1].numStepsCompleted, 0);
         }},
        {"the league further on",
         {{"league.bytes", Text(MyLeagueDAO{{{"Lee", true, 3, 2, 6, 0, 0}}, 2, 0, 0, 1})}},
         {{"league.bytes", Text(MyLeagueDAO{{{"Lee", true, 3, 5, 15, 0, 0}}, 9, 0, 0, 0})}},
         [](const Records& r) {
             const auto l = Read<MyLeagueDAO>(r, "league.bytes");
             EXPECT_EQ(l.leagueLevel, 1);
             EXPECT_EQ(l.machesPlayed, 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Computer first;
        Become(first);
        ASSERT_TRUE(Ready());
        ASSERT_TRUE(Settle());
        std::optional<Account::LinkCode> code;
        Account::instance().RequestLinkCode(
            [&](std::optional<Account::LinkCode> got, const ServiceAnswer&) { code = got; });
        ASSERT_TRUE(Frames([&] { return code.has_value(); }));
        const engine::json::Json second =
            Raw(engine::WebMethod::Post, "/api/v1/account/link", "",
                engine::json::Json{{"code", code->code}, {"installId", "second-" + RVUID::NewGuid()}});
        const std::string secondToken = second.value("token", "");
        ASSERT_FALSE(secondToken.empty());

        // The first computer, offline since, starts with its own progress; it has read the
        // account's save (its own last write) and waits to write.
        Records firstRecords = LocalRecords();
        for (auto& [k, v] : c.first) firstRecords[k] = v;
        Become(first, firstRecords);
        Sync().writeDelaySeconds = 1e9;
        ASSERT_TRUE(Frames([] { return Sync().pulled(); }));
        const std::int64_t seen = Sync().version();

        // Meanwhile the second computer writes its own progress from the same version.
        long status = 0;
        engine::json::Json secondRecords = engine::json::Json::object();
        for (auto& [k, v] : c.second) secondRecords[k] = v;
        Raw(engine::WebMethod::Put, "/api/v1/save", secondToken,
            engine::json::Json{{"version", seen}, {"records", secondRecords}}, &status);
        ASSERT_EQ(status, 200);

        engine::LogCapture log;
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(log.Contains("changed on another computer")) << "the write was not refused as stale";
        EXPECT_GE(Sync().version(), seen + 2);
        const Records here = LocalRecords();
        c.check(here);
        const auto save = Raw(engine::WebMethod::Get, "/api/v1/save", secondToken);
        Records onServer;
        for (auto& [k, v] : save["records"].items()) onServer[k] = v.get<std::string>();
        EXPECT_EQ(onServer, here);
        c.check(onServer);
    }
}

TEST_F(ServicesTest, OfflineTheSavesStayAndTheNextRunCatchesUp) {
    Computer a;
    game_server::SetUrl("ws://127.0.0.1:" + std::to_string(testing_support::FreeLoopbackPort()));
    Become(a);
    ProfileTestAccess::Edit().coins = 777;
    ProfileTestAccess::Save();
    ASSERT_TRUE(Frames([] { return Account::instance().state() == Account::State::NoAnswer; }));
    // Nothing waits on the server: the game plays on, and its save is on this computer.
    EXPECT_TRUE(Sync().settled());
    EXPECT_EQ(Read<MyPlayerModel>(LocalRecords(), "player.bytes").coins, 777);

    game_server::SetUrl(server_->url());
    Become(a);
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    const auto save = Raw(engine::WebMethod::Get, "/api/v1/save", KeptAccount(a)["token"]);
    ASSERT_TRUE(save["records"].contains("player.bytes"));
    EXPECT_EQ(
        record_json::FromJsonText<MyPlayerModel>(save["records"]["player.bytes"].get<std::string>())->coins,
        777);
}

}  // namespace services_test
