/*
 * Fills one parameter object for the chosen mode and turns its stored names into shown ones. Each
 * setter writes only the fields its mode needs, so the rest keep earlier values when an object is
 * reused. The career, league and tournament setters go through SetPlayerDefIndex, which supplies
 * the second player's name and flag.
 */
#include "match/MatchParameters.h"

#include "players/data/PlayerDeffinition.h"
#include "progression/CareerBackend.h"

engine::Text MatchParameters::ShownName(int tag) const {
    const std::string& name = tag == 0 ? player1Name : player2Name;
    // Tested before the tag, so both halves get numbered labels and the stored names are not
    // shown.
    if (gameMode == GameMode::SplitScreen) return tag == 0 ? engine::tr("玩家 1") : engine::tr("玩家 2");
    if (tag == 0) return CareerBackend::ShownName(name);
    if (gameMode == GameMode::Multiplayer) return engine::Text::Verbatim(name);
    return PlayerDeffinition::ShownName(name);
}

void MatchParameters::SetPlayerDefIndex(std::int32_t index) {
    playerDefIndex_ = index;
    const PlayerDeffinition::PlayerDef& def = PlayerDeffinition::instance().definitionForIndex(index);
    player2Flag = static_cast<std::int32_t>(def.flag);
    player2Name = def.name;
}

void MatchParameters::SetCareer(std::shared_ptr<CareerPlayer> careerOpponent, const CareerOpponent& numbers,
                                const Identity& human) {
    opponent = std::move(careerOpponent);
    gameMode = GameMode::GameModeCareer;
    player1Name = human.name;
    player1Flag = human.flag;
    numGamesInSet = numbers.gamesInSet;
    numPointsInGame = numbers.pointsIngame;
    SetPlayerDefIndex(numbers.playerDef);
}

void MatchParameters::SetLeague(const MyLeagueMemberDAO& member, const Identity& humanMember,
                                std::int32_t numPoints, std::int32_t leagueGamesInSet) {
    leagueOpponent = member;
    gameMode = GameMode::GameModeLeague;
    player1Name = humanMember.name;
    player1Flag = humanMember.flag;
    numPointsInGame = numPoints;
    numGamesInSet = leagueGamesInSet;
    // The member's difficulty serves as the definition index, so the opponent's shown name and
    // flag come from that definition, not from the member record.
    SetPlayerDefIndex(member.difficulty);
}

void MatchParameters::SetTournament(std::shared_ptr<Tournament> t, const TournamentRound& round,
                                    const Identity& human) {
    tournament = std::move(t);
    numSetsInMatch = 1;
    numGamesInSet = round.numGamesInMatch;
    numPointsInGame = round.numPointsInGame;
    SetPlayerDefIndex(round.nextOpponentDifficulty);
    player1Name = human.name;
    player1Flag = human.flag;
    gameMode = GameMode::GameModeTournament;
}

void MatchParameters::SetSplitScreen() {
    gameMode = GameMode::SplitScreen;
    numGamesInSet = 1;
    numPointsInGame = 11;
    player1Name = "Player 1";
    player2Name = "Player 2";
}

void MatchParameters::SetMultiplayer(const MultiplayerParams& mp, const Identity& human) {
    player1Name = human.name;
    player1Flag = human.flag;
    player2Name = mp.opponentName;
    player2Flag = mp.opponentFlag;
    gameMode = GameMode::Multiplayer;
    opponentShoeIndex = mp.shoeIndex;
    opponentRacketIndex = mp.racketIndex;
    serverTag = mp.serverTag;
    // Points per game are not set here and stay as they were, 11 in a new object.
    player1Score = player2Score = 0;
    multiplayerParams = mp;
    numSetsInMatch = numGamesInSet = 1;
}

void MatchParameters::SetTutorial() {
    // Must be saved before the mode is overwritten. A second call would save Tutorial itself and
    // lose the real mode.
    originalGameMode = gameMode;
    gameMode = GameMode::Tutorial;
}
