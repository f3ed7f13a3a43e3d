#pragma once
// What a menu decides about the next match (mode, length, names, flags, opponent), kept in
// MatchController's static slot while the match scene loads. The career, league and tournament
// records stay with their own stores; the setters take the few numbers the match needs from them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Text.h"
#include "match/GameMode.h"
#include "storage/Records.h"

class CareerPlayer;
class Tournament;

struct MultiplayerParams {
    std::string opponentName;
    std::int32_t opponentFlag = 0;
    std::int32_t serverTag = 0;
    std::int32_t shoeIndex = 0;
    std::int32_t racketIndex = 0;
    std::int32_t score = 0;
    std::int32_t multiplayerWins = 0;
    std::int32_t lookIndex = 0;
    std::int32_t multiplayerLoses = 0;
    bool multiplayerLosesKnown = false;
    // The opponent's rating as the room server tells it (only to a player with an account, and
    // only for an opponent with one); 0 when not known.
    std::int32_t rating = 0;
};

class MatchParameters {
public:
    // The local player's name and flag as the career backend gives them.
    struct Identity {
        std::string name = "你";
        std::int32_t flag = 0;
    };
    // What a career opponent contributes to the match.
    struct CareerOpponent {
        std::int32_t gamesInSet = 1;
        std::int32_t pointsIngame = 11;
        std::int32_t playerDef = 0;
    };
    // What a running tournament contributes: the length of this round and the next opponent.
    struct TournamentRound {
        std::int32_t numGamesInMatch = 1;
        std::int32_t numPointsInGame = 11;
        std::int32_t nextOpponentDifficulty = 0;
    };

    std::shared_ptr<CareerPlayer> opponent;
    // A league match's opponent is a member record rather than a career player.
    std::optional<MyLeagueMemberDAO> leagueOpponent;
    GameMode originalGameMode = GameMode::GameModeArcade;
    std::shared_ptr<Tournament> tournament;
    std::int32_t opponentShoeIndex = 0;
    std::int32_t opponentRacketIndex = 0;
    std::int32_t serverTag = 0;
    std::int32_t player1Score = 0;
    std::int32_t player2Score = 0;
    MultiplayerParams multiplayerParams;
    std::int32_t player1Flag = 0;
    std::int32_t player2Flag = 3;
    std::string player1Name = "你";
    std::string player2Name = "AI";
    GameMode gameMode = GameMode::GameModeCareer;
    std::int32_t numSetsInMatch = 1;
    std::int32_t numGamesInSet = 1;
    std::int32_t numPointsInGame = 11;

    // A player's name (tag 0 or 1) as the match shows it. The names above stay as the records
    // and the other device know them; this reads them for the mode: the local player's own name
    // (or the default one in the player's language), an opponent's through the table, a remote
    // player's as it came, and the split-screen players by number.
    engine::Text ShownName(int tag) const;

    std::int32_t playerDefIndex() const { return playerDefIndex_; }
    // Also takes the second player's name and flag from that opponent definition.
    void SetPlayerDefIndex(std::int32_t index);

    void SetCareer(std::shared_ptr<CareerPlayer> careerOpponent, const CareerOpponent& numbers,
                   const Identity& human);
    void SetLeague(const MyLeagueMemberDAO& member, const Identity& humanMember, std::int32_t numPoints = 11,
                   std::int32_t leagueGamesInSet = 1);
    void SetTournament(std::shared_ptr<Tournament> t, const TournamentRound& round, const Identity& human);
    void SetSplitScreen();
    void SetMultiplayer(const MultiplayerParams& mp, const Identity& human);
    void SetTutorial();

private:
    std::int32_t playerDefIndex_ = 0;
};
