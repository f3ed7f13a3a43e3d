/*
 * Runs a three-round knock-out of eight with the human always in slot 0. A member's wins say which
 * round it has reached, and neighbours in slot order with equal wins meet. AdvanceToNextRound must
 * come first in each round: it plays the computer matches and raises the count, and
 * ReportHumanScore then enters the human's match, medals and experience. For a member that has
 * played, prevRank holds its wins before its latest match, which tells a lost final from a won
 * third-place match.
 */
#include "progression/Tournament.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"
#include "players/data/PlayerDeffinition.h"
#include "progression/TournamentController.h"
#include "progression/profile/PlayerSettings.h"
#include "social/OnlineRankings.h"
#include "storage/MyData.h"

// A record that can't be loaded is replaced by a fresh one; the eight players are only drawn by
// CreateTournament.
Tournament::Tournament(int type, TournamentController* owner) : tournamentType(type), owner_(owner) {
    if (!MyData::loadModel(Filename(), tournament)) {
        tournament = MyTournamentDAO{};
        tournament.tournamentType = type;
        Save();
    }
}

void Tournament::Save() {
    MyData::saveModel(Filename(), tournament);
}

// Draws without repeats from a copy of the range; a range that leaves the list changes nothing.
void Tournament::Shuffle(std::vector<MyLeagueMemberDAO>& list, int startIndex, int count) {
    if (startIndex < 0 || count <= 0 || startIndex + count > static_cast<int>(list.size())) return;
    std::vector<MyLeagueMemberDAO> pool(list.begin() + startIndex, list.begin() + startIndex + count);
    for (int slot = startIndex; slot < startIndex + count; ++slot) {
        int pick = engine::Random::Range(0, static_cast<int>(pool.size()));
        list[slot] = pool[pick];
        pool[pick] = pool.back();
        pool.pop_back();
    }
}

void Tournament::CreateTournament() {
    tournament = MyTournamentDAO{};
    tournament.tournamentType = tournamentType;
    MyLeagueMemberDAO human;
    human.isHuman = true;
    tournament.participants.push_back(human);

    const PlayerDeffinition& defs = PlayerDeffinition::instance();
    const int d = static_cast<int>(defs.players.size());
    // Each type starts a third further up the definitions; with fewer than eight there is no room
    // to move and the window starts at the first.
    int first = static_cast<int>(std::trunc(static_cast<double>(d - 8) / 3.0 * tournamentType));
    // With 20 definitions types 0, 1 and 2 start at 0, 4 and 8. The floor is applied last because
    // the ceiling is negative when there are fewer than eight.
    first = std::max(0, std::min(first, d - 8));
    for (int k = 0; k < 7; ++k) {
        int index = std::clamp(first + k, 0, std::max(d - 1, 0));
        const auto& def = defs.definitionForIndex(index);
        MyLeagueMemberDAO member;
        member.name = def.name;
        member.flag = static_cast<int>(def.flag);
        member.difficulty = index;
        tournament.participants.push_back(member);
    }
    // Slots 0 and 1 stay put, so the opponent of lowest difficulty comes first; the semi-final
    // opponent comes from slots 2 and 3, the finalist from 4 to 7. Mixing only inside those groups
    // keeps the human's opponents from getting easier on the way to the final.
    Shuffle(tournament.participants, 2, 2);
    Shuffle(tournament.participants, 4, 4);
    for (std::size_t i = 0; i < tournament.participants.size(); ++i)
        tournament.participants[i].points = static_cast<int>(i);
    Save();
}

MyLeagueMemberDAO* Tournament::humanPlayer() {
    return tournament.participants.empty() ? nullptr : &tournament.participants.front();
}

// Names the round about to be played, so ask before AdvanceToNextRound raises the count. Two wins
// lead to the final, one to the third-place match.
Tournament::RoundTag Tournament::CurrentRoundTag() const {
    switch (tournament.machesPlayed) {
        case 0:
            return RoundTag::QuarterFinals;
        case 1:
            return RoundTag::SemiFinals;
        case 2: {
            int wins = tournament.participants.empty() ? 0 : tournament.participants.front().wins;
            return wins == 2 ? RoundTag::Finals : RoundTag::ThirdPlacePlayoff;
        }
        default:
            return RoundTag::QuarterFinals;
    }
}

engine::Text Tournament::NameForRound(RoundTag tag) {
    switch (tag) {
        case RoundTag::QuarterFinals:
            return engine::tr("四分之一决赛");
        case RoundTag::SemiFinals:
            return engine::tr("半决赛");
        case RoundTag::ThirdPlacePlayoff:
            return engine::tr("季军争夺赛");
        default:
            return engine::tr("决赛");
    }
}

Tournament::RoundTag Tournament::LastPlayedRoundTag() const {
    switch (tournament.machesPlayed) {
        case 2:
            return RoundTag::SemiFinals;
        case 3: {
            // The last round's two matches: the final between the two who won twice.
            const bool final =
                !tournament.participants.empty() && tournament.participants.front().prevRank == 2;
            return final ? RoundTag::Finals : RoundTag::ThirdPlacePlayoff;
        }
        default:
            return RoundTag::QuarterFinals;
    }
}

bool Tournament::HumanWonLastRound() const {
    if (tournament.participants.empty()) return false;
    const MyLeagueMemberDAO& human = tournament.participants.front();
    return human.wins > human.prevRank;
}

int Tournament::numGamesInMatch() const {
    RoundTag tag = CurrentRoundTag();
    return tag == RoundTag::Finals || tag == RoundTag::ThirdPlacePlayoff ? 2 : 1;
}

std::vector<MyLeagueMemberDAO*> Tournament::ParticipantsForRound(int round, bool exact, bool usePrevRound) {
    std::vector<MyLeagueMemberDAO*> out;
    for (auto& member : tournament.participants) {
        int value = usePrevRound ? member.prevRank : member.wins;
        if (exact ? value == round : value >= round) out.push_back(&member);
    }
    return out;
}

MyLeagueMemberDAO* Tournament::NextOpponent() {
    MyLeagueMemberDAO* human = humanPlayer();
    if (!human) return nullptr;
    // Slot order puts the human first in the group, so the next entry is the opponent. In round 0
    // that is slot 1, and it stays slot 1 after the other winners move on to one win.
    auto same = ParticipantsForRound(human->wins, true);
    return same.size() > 1 ? same[1] : nullptr;
}

bool Tournament::isTournamentComplete() const {
    if (tournament.participants.empty()) return false;
    const int wins = tournament.participants.front().wins;
    // Once the first round is advanced the human still has no wins, so this reads true until a win
    // is reported; a match left unplayed thus counts as lost.
    return tournament.machesPlayed > 2 || (tournament.machesPlayed > 0 && wins == 0);
}

int Tournament::humanRanking() const {
    if (!isTournamentComplete()) return 8;
    const MyLeagueMemberDAO& human = tournament.participants.front();
    switch (human.wins) {
        case 0:
            return 7;
        case 1:
            return 3;
        case 2:
            // Two wins with prevRank 1 is a won third-place match (place 2); with prevRank 2 it is
            // a lost final (place 1).
            return human.prevRank == 1 ? 2 : 1;
        default:
            return 0;
    }
}

int Tournament::price() const {
    switch (tournamentType) {
        case TournamentController::WorldChampionship:
            return 5;
        case TournamentController::Olympics:
            return 15;
        default:
            return 0;
    }
}

void Tournament::AdvanceToNextRound() {
    if (!IsTournamentCreated() || isTournamentComplete()) return;
    const int round = tournament.machesPlayed;
    auto members = ParticipantsForRound(round, true);
    // Reporting a first-round win too early would leave seven members on 0 wins, and the odd count
    // stops the round here.
    if (members.size() % 2 != 0) return;
    for (std::size_t i = 0; i + 1 < members.size(); i += 2) {
        MyLeagueMemberDAO* a = members[i];
        MyLeagueMemberDAO* b = members[i + 1];
        if (a->isHuman || b->isHuman) continue;
        // The stronger player always wins; on equal strength the later slot does.
        MyLeagueMemberDAO* winner = a->difficulty > b->difficulty ? a : b;
        MyLeagueMemberDAO* loser = winner == a ? b : a;
        winner->prevRank = winner->wins;
        winner->wins += 1;
        loser->prevRank = loser->wins;
    }
    tournament.machesPlayed += 1;
    Save();
}

Tournament::TournamentResult Tournament::ReportHumanScore(bool isHumanWin) {
    TournamentResult result;
    result.tournament = this;
    MyLeagueMemberDAO* human = humanPlayer();
    MyLeagueMemberDAO* opponent = NextOpponent();
    if (!human || !opponent) {
        engine::Log::Warning("[tournament] No match to report in tournament " +
                             std::to_string(tournamentType));
        return result;
    }
    // Set before the win is added, since humanRanking tells the places apart by it.
    human->prevRank = human->wins;
    opponent->prevRank = opponent->wins;
    (isHumanWin ? human : opponent)->wins += 1;

    // Asked after the win is added: before that, a quarter-final win would still look like an
    // elimination.
    const bool complete = isTournamentComplete();
    const int place = humanRanking();
    if (complete && place <= 2 && owner_) {
        if (MyScoreDAO* medals = owner_->scoreForTournament(tournamentType)) {
            int& count = place == 0 ? medals->gold : place == 1 ? medals->silver : medals->bronze;
            count += 1;
            owner_->Save();
        }
    }
    Save();

    int added = 100;
    // For type 0 the three medals give 3000, 2000 and 1000; for type 1 each is 1000 more. Ending
    // without a medal gives 500, and a match that leaves the tournament open gives 100.
    if (complete) added = place <= 2 ? (tournamentType + 3 - place) * 1000 : 500;
    result.addedScore = added;
    PlayerSettings& profile = PlayerSettings::instance();
    result.startingScore = profile.Model().score;
    profile.AddExperience(added);
    result.addedCountryScore = OnlineRankings::ReportGameDoneIfRunning(added);
    return result;
}
