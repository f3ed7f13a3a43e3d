// The hit and surface referee of the match controller, with two bare players on a built court,
// and the match parameters (defaults, playerDefIndex, the mode setters).
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "match/MatchController.h"
#include "match/MatchScene.h"
#include "physics/Ball.h"
#include "physics/Table.h"
#include "players/PlayerBase.h"
#include "players/data/PlayerDeffinition.h"
#include "tests/support/MatchAccess.h"
#include "tests/support/TestWorld.h"

namespace {

// Records the decisions the base referee hands to the mode.
class RecordingMatch : public MatchController {
public:
    // One decision of the referee: the tag of the player credited, which need not be the hitter,
    // and the reason given with it.
    struct Award {
        int winner;
        FaultReason reason;
    };
    std::vector<Award> awards;
    // Stands in for a mode's scoring: it stores the winner's tag and then takes the ball out of
    // play. Without that second step the point would stay open, and the tests on late bounces and
    // strokes would have no finished point to work on.
    void AwardPointTo(PlayerBase* winner, FaultReason fault) override {
        awards.push_back({winner->playerTag, fault});
        SetBallInGame(false);
    }
};

class Referee : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        match_scene::Court court = match_scene::BuildCourt();
        engine::GameObject* o = engine::GameObject::Create("Match");
        // The object stays inactive while the component is added and its setup filled, so the
        // table and the ball factory are already in place when it is activated.
        o->SetActive(false);
        match = o->AddComponent<RecordingMatch>();
        match->setup.table = court.table;
        match->setup.ballTemplate = [] { return match_scene::MakeBall(); };
        o->SetActive(true);
        // Tag 0 gets side -1 and tag 1 side +1, which are the negative and positive z halves in
        // the cases below. Pushing them in tag order makes players()[tag] the player with that
        // tag.
        for (int tag = 0; tag < 2; ++tag) {
            auto* p = engine::GameObject::Create(tag ? "Player2" : "Player1")->AddComponent<PlayerBase>();
            p->Init(match, tag, tag ? 1 : -1);
            MatchTestAccess::Players(*match).push_back(p);
        }
    }
    // The match parameters and the console level are static state that outlives a test, so both
    // are put back before the world goes down.
    void TearDown() override {
        MatchController::SetInitParameters(nullptr);
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
        TestWorld::TearDown();
    }
    // Tag 0 serves and its stroke is accepted: tag 1 must play the ball next.
    void ServeByTag0() {
        // The order matters: StartServe opens the point, and the hit then makes tag 1 the active
        // player. A surface report between the two calls would award nothing.
        match->StartServe(match->players()[0]);
        match->OnPlayerHitBall(match->players()[0], HitParams{});
    }
    // Calls the referee directly with a chosen position and tag, so no flight has to be simulated.
    // The ball is detached first, so the position is not tied to a parent.
    void Report(const glm::vec3& at, const std::string& tag) {
        match->ball()->transform().SetParent(nullptr, false);
        match->ball()->transform().SetPosition(at);
        match->OnBallHitSurface(match->ball(), tag, false);
    }
    RecordingMatch* match = nullptr;
};

TEST_F(Referee, SurfaceReportsDecideThePoint) {
    // Half extents of a table centred on the origin: x runs from -w to w and z from -l to l. The
    // edge itself counts as in, and 0.01 beyond it is out.
    const float l = Table::kLength / 2, w = Table::kWidth / 2;
    // Tag 0 is the hitter in every row, so PointWon goes with winner 0 and Out with winner 1.
    struct Case {
        const char* what;
        glm::vec3 at;
        std::string tag;
        int winner;
        FaultReason reason;
    } cases[] = {
        {"in on the receiver's half", {0.5f, 0, 3.0f}, "Table", 0, FaultReason::PointWon},
        {"net, though on the receiver's half", {0, 0, 3.0f}, "Net", 1, FaultReason::Out},
        {"net on the hitter's half", {0, 0.5f, -0.1f}, "Net", 1, FaultReason::Out},
        {"on the corner lines (inclusive)", {w, 0, l}, "Table", 0, FaultReason::PointWon},
        {"past the end line", {0, 0, l + 0.01f}, "Table", 1, FaultReason::Out},
        {"past the side line", {-w - 0.01f, 0, 2.0f}, "Table", 1, FaultReason::Out},
        {"on the hitter's own half", {0, 0, -2.0f}, "Table", 1, FaultReason::Out},
        {"z = 0 belongs to side +1", {0, 0, 0}, "Table", 0, FaultReason::PointWon},
        {"a free ball on the floor", {0, -2.4f, 8.0f}, "Floor", 1, FaultReason::Out},
        {"a free ball sinking, no tag, in", {1, 0, 1}, "", 0, FaultReason::PointWon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One match serves all rows, so the previous award is dropped and a new serve reopens the
        // point that award had closed.
        match->awards.clear();
        ServeByTag0();
        Report(c.at, c.tag);
        // Must stop the test on failure, because the next lines read awards[0].
        ASSERT_EQ(match->awards.size(), 1u);
        EXPECT_EQ(match->awards[0].winner, c.winner);
        EXPECT_EQ(match->awards[0].reason, c.reason);
    }
}

TEST_F(Referee, ReportsAndHitsAfterThePointChangeNothing) {
    ServeByTag0();
    Report({0, 0, 3.0f}, "Table");
    Report({0, 0, -3.0f}, "Table");  // the bounce after the point
    EXPECT_EQ(match->awards.size(), 1u);

    // A late stroke by the receiver neither revives the ball nor hands the play back.
    match->OnPlayerHitBall(match->players()[1], HitParams{});
    EXPECT_FALSE(match->ballInGame());
    EXPECT_EQ(match->activePlayerTag(), 1);
    // The count is still 1, the serve; the refused stroke was not added.
    EXPECT_EQ(match->numShotsInPoint(), 1);
    Report({0, 0, -3.0f}, "Table");
    EXPECT_EQ(match->awards.size(), 1u);

    // A report before any hit of the point is not a point either.
    match->StartServe(match->players()[1]);
    // Tag 1 is serving and z = -3 lies on tag 0's half, where a struck ball would win tag 1 the
    // point. What holds the award back is that no hit followed StartServe.
    Report({0, 0, -3.0f}, "Table");
    EXPECT_EQ(match->awards.size(), 1u);
    EXPECT_EQ(match->activePlayerTag(), 1);
}

TEST_F(Referee, AcceptedHitsPassThePlayAndCount) {
    ServeByTag0();
    EXPECT_TRUE(match->ballInGame());
    EXPECT_TRUE(match->ball()->isBallInGame());
    EXPECT_EQ(match->activePlayerTag(), 1);
    match->OnPlayerHitBall(match->players()[1], HitParams{});
    EXPECT_EQ(match->activePlayerTag(), 0);
    // The serve counts as a stroke, so serve plus return makes 2. The active tag has gone from 1
    // back to 0, while the serving player stays the same for the whole point.
    EXPECT_EQ(match->numShotsInPoint(), 2);
    EXPECT_EQ(match->servingPlayer(), match->players()[0]);
}

class Parameters : public testing_support::TestWorld {
protected:
    void TearDown() override {
        MatchController::SetInitParameters(nullptr);
        TestWorld::TearDown();
    }
};

TEST_F(Parameters, DefaultsAreOneElevenPointCareerGame) {
    // Passing null drops any stored parameters, so the next InitParameters call has to supply the
    // defaults. The address check at the end shows that later calls return that same object.
    MatchController::SetInitParameters(nullptr);
    const MatchParameters& p = MatchController::InitParameters();
    EXPECT_EQ(p.gameMode, GameMode::GameModeCareer);
    EXPECT_EQ(p.numGamesInSet, 1);
    EXPECT_EQ(p.numPointsInGame, 11);
    EXPECT_EQ(p.player1Name, "你");
    EXPECT_EQ(p.player2Name, "AI");
    EXPECT_EQ(&p, &MatchController::InitParameters()) << "the defaults are stored, not remade";
}

TEST_F(Parameters, PlayerDefIndexTakesNameAndFlagFromTheDefinition) {
    const PlayerDeffinition& defs = PlayerDeffinition::instance();
    // Guards the reads of players[3] below.
    ASSERT_GT(defs.players.size(), 3u);
    MatchParameters p;
    p.SetPlayerDefIndex(3);
    EXPECT_EQ(p.playerDefIndex(), 3);
    EXPECT_EQ(p.player2Name, defs.players[3].name);
    EXPECT_EQ(p.player2Flag, static_cast<int>(defs.players[3].flag));
    p.SetPlayerDefIndex(100000);  // clamped into the list, never read past it
    EXPECT_EQ(p.player2Name, defs.players.back().name);
}

TEST_F(Parameters, ModeSettersSetLengthAndNames) {
    // The local person's name and flag, which the setters copy into the player 1 fields.
    const MatchParameters::Identity me{"阿明", 7};
    MatchParameters league;
    MyLeagueMemberDAO member;
    // A league member's difficulty doubles as the index of the opponent's definition, hence
    // playerDefIndex 2 below.
    member.difficulty = 2;
    league.SetLeague(member, me);
    EXPECT_EQ(league.gameMode, GameMode::GameModeLeague);
    EXPECT_EQ(league.numPointsInGame, 11);
    EXPECT_EQ(league.playerDefIndex(), 2);
    EXPECT_EQ(league.player1Flag, 7);

    MatchParameters final;
    // The triple is games, points, definition index: {2, 11, 4} gives numGamesInSet 2 and
    // playerDefIndex 4.
    final.SetTournament(nullptr, {2, 11, 4}, me);
    EXPECT_EQ(final.gameMode, GameMode::GameModeTournament);
    EXPECT_EQ(final.numGamesInSet, 2);
    EXPECT_EQ(final.playerDefIndex(), 4);
    // Called on the same object on purpose: the tutorial replaces gameMode but keeps the mode it
    // came from in originalGameMode.
    final.SetTutorial();
    EXPECT_EQ(final.gameMode, GameMode::Tutorial);
    EXPECT_EQ(final.originalGameMode, GameMode::GameModeTournament);

    MatchParameters career;
    // Seven points differ from the default of 11, so the check proves that the value came from the
    // triple.
    career.SetCareer(nullptr, {2, 7, 1}, me);
    EXPECT_EQ(career.numGamesInSet, 2);
    EXPECT_EQ(career.numPointsInGame, 7);
    EXPECT_EQ(career.player1Name, "阿明");

    MatchParameters online;
    MultiplayerParams mp;
    mp.opponentName = "Rival";
    mp.opponentFlag = 9;
    mp.serverTag = 1;
    // The default is already 1, so 2 is set first; the 1 checked below can then come only from
    // SetMultiplayer.
    online.numGamesInSet = 2;
    online.SetMultiplayer(mp, me);
    EXPECT_EQ(online.gameMode, GameMode::Multiplayer);
    EXPECT_EQ(online.player2Name, "Rival");
    EXPECT_EQ(online.serverTag, 1);
    EXPECT_EQ(online.numGamesInSet, 1);

    MatchParameters split;
    split.SetSplitScreen();
    EXPECT_EQ(split.player1Name, "Player 1");
    EXPECT_EQ(split.player2Name, "Player 2");
}

}  // namespace
