/*
 * Plays a round-robin season held in one saved record, with the human in slot 0 and seven computer
 * players after it. AdvanceToNextRound works out the pairs, simulates those without the human,
 * credits the human's opponent with a win in advance and raises the match count. ReportGameScore
 * then replaces that credit with the real result, so it belongs after the round it reports, once
 * per round. Current places are not stored but sorted afresh from wins and points whenever they
 * are asked for.
 */
#include "progression/LeagueController.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "core/ConfigBase.h"
#include "core/PerRunSingleton.h"
#include "core/Ticks.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "players/data/PlayerDeffinition.h"
#include "progression/profile/PlayerSettings.h"
#include "social/OnlineRankings.h"
#include "social/Social.h"
#include "storage/CloudRecords.h"
#include "storage/MyData.h"
#include "storage/RecordMerge.h"

LeagueController& LeagueController::instance() {
    return *PerRunSingleton<LeagueController>::Get([] { return std::make_unique<LeagueController>(); },
                                                   [](auto& made) { made.Load(); });
}

void LeagueController::Load() {
    if (!MyData::loadModel(Filename, model)) {
        model = MyLeagueDAO{};
        Save();
    }
}

void LeagueController::Save() {
    MyData::saveModel(Filename, model);
}

// Replaces the whole record, so wins, points and the match count start over. The human must go in
// first: NextOpponent and ReportGameScore count opponents from slot 1.
void LeagueController::CreateLeagueWithFlag(int flag, const std::string& name, int level) {
    model = MyLeagueDAO{};
    model.leagueLevel = level;
    engine::Log::Info("League Level " + std::to_string(level));
    MyLeagueMemberDAO human;
    human.isHuman = true;
    human.flag = flag;
    human.name = name;
    model.participants.push_back(human);

    const PlayerDeffinition& defs = PlayerDeffinition::instance();
    const int d = static_cast<int>(defs.players.size());
    // With fewer than eight definitions the window cannot move; it then starts at the first one.
    const long long wanted = static_cast<long long>(level) * 7 - 2;
    // Level 0 wants -2 and is raised to 1, level 1 wants 5, level 2 wants 12. With 20 definitions
    // the ceiling is 13, so level 3, wanting 19, starts at 13 and takes 13 to 19.
    const int first =
        static_cast<int>(std::max<long long>(0, std::min<long long>(std::max(wanted, 1LL), d - 7)));
    for (int k = 0; k < 7; ++k) {
        int index = std::clamp(first + k, 0, std::max(d - 1, 0));
        const auto& def = defs.definitionForIndex(index);
        MyLeagueMemberDAO member;
        member.name = def.name;
        member.flag = static_cast<int>(def.flag);
        member.difficulty = index;
        model.participants.push_back(member);
    }
    // Runs once the list is full, because a place only means something against all eight. Everyone
    // is level here, so the human gets 0 and the others follow in slot order.
    for (auto& member : model.participants) member.prevRank = RankForMember(member);
    model.creationTime = ticks::LocalNow();
    Save();
}

void LeagueController::AdvanceLeague() {
    MyLeagueMemberDAO* human = HumanPlayer();
    if (!isLeagueInProgress() || !human) {
        CreateLeagueWithFlag(0, "你", 0);
        return;
    }
    // A copy is needed: CreateLeagueWithFlag takes the name by reference and clears the record
    // first, which would destroy the string that human points to.
    MyLeagueMemberDAO identity = *human;
    CreateLeagueWithFlag(identity.flag, identity.name, model.leagueLevel + 1);
}

void LeagueController::SetFlag(int flag) {
    MyLeagueMemberDAO* human = HumanPlayer();
    if (!isLeagueInProgress() || !human) {
        CreateLeagueWithFlag(flag, "你", 0);
        return;
    }
    human->flag = flag;
    Save();
}

void LeagueController::ResetLeague() {
    model = MyLeagueDAO{};
    Save();
}

MyLeagueMemberDAO* LeagueController::HumanPlayer() {
    for (auto& member : model.participants)
        if (member.isHuman) return &member;
    return nullptr;
}

// The human meets slots 1 to 7 in order: slot 1 with no match played, slot 7 with six. After the
// seventh match the index is held at 7.
MyLeagueMemberDAO* LeagueController::NextOpponent() {
    if (model.participants.empty()) return nullptr;
    int count = MemberCount();
    return &model.participants[std::min(std::max(model.machesPlayed, 0) + 1, count - 1)];
}

int LeagueController::TotalMatchesForLeague() const {
    return model.participants.empty() ? 0 : MemberCount() - 1;
}

bool LeagueController::shouldAdvance() const {
    if (!isLeagueInProgress() || !isLeagueOver()) return false;
    for (const auto& member : model.participants)
        if (member.isHuman) return RankForMember(member) < PlacesThatAdvance();
    return false;
}

engine::Text LeagueController::LeagueNameForLevel(int level) {
    switch (level) {
        case 0:
            return engine::tr("C 联赛");
        case 1:
            return engine::tr("B 联赛");
        case 2:
            return engine::tr("A 联赛");
        default:
            return level < 0 ? engine::tr("C 联赛") : engine::tr("联赛 {1}").arg(level - 1);
    }
}

engine::Text LeagueController::LeagueName() const {
    return LeagueNameForLevel(model.leagueLevel);
}

std::vector<const MyLeagueMemberDAO*> LeagueController::CreateListSortedByRank() const {
    std::vector<const MyLeagueMemberDAO*> list;
    for (const auto& member : model.participants) list.push_back(&member);
    std::stable_sort(list.begin(), list.end(), [](const MyLeagueMemberDAO* a, const MyLeagueMemberDAO* b) {
        if (a->wins != b->wins) return a->wins > b->wins;
        if (a->points != b->points) return a->points > b->points;
        return a->isHuman && !b->isHuman;
    });
    for (std::size_t i = 1; i < list.size(); ++i) {
        const auto* a = list[i - 1];
        const auto* b = list[i];
        if (a->isHuman != b->isHuman && a->wins == b->wins && a->points == b->points)
            engine::Log::Info("League tie: " + a->name + " placed above " + b->name);
    }
    return list;
}

// Finds the member by address, not by content: pass an element of model.participants, since a copy
// gives -1.
int LeagueController::RankForMember(const MyLeagueMemberDAO& member) const {
    auto list = CreateListSortedByRank();
    auto it = std::find(list.begin(), list.end(), &member);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// A slot's opponent moves up by one each round, and slot p meets slot 0, the human, in round p -
// 1. With eight members round 0 pairs 0-1, 2-6, 3-5 and 4-7, and round 1 pairs 0-2, 1-7, 3-6 and
// 4-5. The last slot can't be asked for; its opponent is found from the other side, as the one
// that would otherwise meet itself.
int LeagueController::OpponentIndexForRound(int round, int p) const {
    const int n = MemberCount();
    if (p < 0 || p >= n - 1) {
        engine::Log::Warning("Can't calculate that index");
        return 0;
    }
    int x = p == 0 ? 1 : (n - p) % n;
    int y = x;
    for (int k = 1; k <= round + 1; ++k) {
        y = p == k ? 0 : x;
        x = (y + 1) % n;
    }
    return y == p ? n - 1 : y;
}

// These are weights, not percentages: 10 against 2.5 wins 80% of the time, and two equal weights
// make an even match.
float LeagueController::WinChanceForDifficulty(int difficulty) {
    if (difficulty == 1) return 5.0f;
    if (difficulty == 2) return 10.0f;
    return 2.5f;
}

const MyLeagueMemberDAO& LeagueController::WinnerOfMatch(const MyLeagueMemberDAO& m1,
                                                         const MyLeagueMemberDAO& m2) const {
    float w1 = WinChanceForDifficulty(m1.difficulty);
    float w2 = WinChanceForDifficulty(m2.difficulty);
    float r = engine::Random::Range(0.0f, w1 + w2);
    return r <= w1 ? m1 : m2;
}

bool LeagueController::isNextMatchActive() const {
    return ticks::LocalNow() > model.nextMatchActiveTime;
}

std::int64_t LeagueController::TimeTillNextMatchActive() const {
    if (isNextMatchActive()) return 0;
    return model.nextMatchActiveTime - ticks::LocalNow();
}

// Only changes the record in memory; AdvanceToNextRound saves it at the end of the round.
void LeagueController::SetActiveTime(int hours, int minutes) {
    model.nextMatchActiveTime =
        ticks::LocalNow() + static_cast<std::int64_t>(hours) * ticks::kPerHour + minutes * ticks::kPerMinute;
}

void LeagueController::AdvanceToNextRound() {
    engine::Log::Info("Advance To Next Round");
    // Seven rounds make the round robin; an eighth would pair members a second time.
    if (!isLeagueInProgress() || model.machesPlayed >= TotalMatchesForLeague()) return;
    // Taken before any win of this round is added, so prevRank holds the place each member had
    // going in.
    for (auto& member : model.participants) member.prevRank = RankForMember(member);

    engine::Log::Info("Time decided");
    ConfigBase* config = ConfigBase::instance();
    if (config && config->isProVersion) {
        SetActiveTime(0, 0);
    } else {
        SetActiveTime(0, 30);
    }
    engine::Log::Info("Time Added");

    const int n = MemberCount();
    std::vector<bool> paired(n, false);
    for (int p = 0; p < n - 1; ++p) {
        int o = OpponentIndexForRound(model.machesPlayed, p);
        // A pair can turn up from both sides: in round 0 slot 1 finds slot 0 already paired and is
        // skipped, so no match counts twice.
        if (o < 0 || o >= n || o == p || paired[p] || paired[o]) continue;
        paired[p] = paired[o] = true;
        MyLeagueMemberDAO& a = model.participants[p];
        MyLeagueMemberDAO& b = model.participants[o];
        if (a.isHuman || b.isHuman) {
            // The computer player is credited in advance; the real result corrects it, and an
            // abandoned match leaves it standing.
            MyLeagueMemberDAO& computer = a.isHuman ? b : a;
            computer.wins += 1;
            computer.points += maxPoints;
            continue;
        }
        const MyLeagueMemberDAO& winner = WinnerOfMatch(a, b);
        MyLeagueMemberDAO& loser = &winner == &a ? b : a;
        MyLeagueMemberDAO& won = &winner == &a ? a : b;
        won.wins += 1;
        won.points += maxPoints;
        loser.points += engine::Random::Range(minPoints, maxPoints - 1);
    }
    // Raised after the pairing, which needs the old count as its round number; ReportGameScore
    // takes one off to find the same opponent.
    model.machesPlayed += 1;
    engine::Log::Info("Matches played " + std::to_string(model.machesPlayed));
    Save();
}

LeagueGameResult LeagueController::ReportGameScore(bool isPlayerWinner, int humanPoints, int opponentPoints) {
    LeagueGameResult result;
    if (!isLeagueInProgress() || !HumanPlayer()) return result;
    if (model.machesPlayed <= 0) {
        // No round was played out, so no opponent holds an advance credit to take back; play the
        // first round out now rather than push a member to minus one win.
        engine::Log::Warning("League result reported before the round was played out; playing it out now");
        AdvanceToNextRound();
    }

    humanPoints = std::max(humanPoints, 0);
    opponentPoints = std::max(opponentPoints, 0);
    int h, o;
    // Scores are capped at 11 with the loser at least one below, though never under zero: a win by
    // 13 to 11 is stored as 11 to 10, and a loss by 12 to 14 as 10 to 11.
    if (isPlayerWinner) {
        h = std::min(humanPoints, maxPoints);
        o = std::max(std::min(opponentPoints, h - 1), 0);
    } else {
        o = std::min(opponentPoints, maxPoints);
        h = std::max(std::min(humanPoints, o - 1), 0);
    }
    result.isWin = isPlayerWinner;
    PlayerSettings& profile = PlayerSettings::instance();
    result.startingScore = profile.Model().score;

    const int count = MemberCount();
    MyLeagueMemberDAO& opponent =
        model.participants[std::min(std::max(model.machesPlayed - 1, 0) + 1, count - 1)];
    MyLeagueMemberDAO& human = *HumanPlayer();
    // Takes back the credited win and 11 points, leaving the points really scored. After 11 to 7
    // for the human the opponent loses 4 of the 11 and keeps 7.
    opponent.wins -= 1;
    opponent.points += o - maxPoints;
    human.points += h;
    (isPlayerWinner ? human : opponent).wins += 1;
    Save();

    result.ballsWon = isPlayerWinner ? 15 : 10;
    profile.Earn(result.ballsWon);

    const int total = TotalMatchesForLeague();
    const int place = RankForMember(human);
    // With seven matches in the season, a win that leaves the human first (place 0) gives 7 * 5 +
    // 200 = 235; in the last round another 700 is added.
    int added = (total - place) * 5 + (isPlayerWinner ? 200 : 100);
    if (model.machesPlayed >= total) added += (total - place) * 100;
    result.addedScore = added;
    Social::SubmitScore(static_cast<std::int64_t>(result.startingScore) + added);
    result.addedCountryScore = OnlineRankings::ReportGameDoneIfRunning(added);
    return result;
}

// Gives -1 when there is no start time or the clock now stands before it; otherwise whole days, so
// 47 hours is 1.
int LeagueController::DaysSinceLeagueStart() const {
    if (model.creationTime == 0) return -1;
    std::int64_t span = ticks::LocalNow() - model.creationTime;
    if (span < 0) return -1;
    return static_cast<int>(std::min<std::int64_t>(span / ticks::kPerDay, INT_MAX));
}

void LeagueController::ResolvePotentialConflictsWithCloudData() {
    auto other = CloudRecords::OtherCopyInConflict<MyLeagueDAO>(Filename);
    if (!other) return;
    if (!record_merge::MergeLeague(model, *other)) return;
    CloudRecords::SaveResolved(Filename, model);
}
