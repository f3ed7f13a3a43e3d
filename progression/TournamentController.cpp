/*
 * Loads the saved medal counts, fills in an entry for each tournament type that lacks one, and
 * builds a Tournament per type that holds a pointer back to this controller. Lookups by type then
 * go to the tournaments map or to the score list, and the static methods turn a type or a place
 * into display text or an image name. A conflicting cloud copy is merged into the same scores
 * object that Save writes.
 */
#include "progression/TournamentController.h"

#include <algorithm>

#include "core/PerRunSingleton.h"
#include "storage/CloudRecords.h"
#include "storage/MyData.h"
#include "storage/RecordMerge.h"

TournamentController& TournamentController::instance() {
    return *PerRunSingleton<TournamentController>::Get(
        [] { return std::make_unique<TournamentController>(); }, [](auto& made) { made.Init(); });
}

// The scores are completed and saved before the tournaments are built, so each Tournament receives
// an owner whose score entries already exist. A second call destroys the old Tournament objects,
// and pointers from TournamentForType then dangle.
void TournamentController::Init() {
    if (!MyData::loadModel(ScoresFilename, scores)) scores = MyTournamentScoreDAO{};
    for (int type : {Friendly, WorldChampionship, Olympics})
        if (!scoreForTournament(type)) scores.participants.push_back(MyScoreDAO{type, 0, 0, 0});
    Save();
    tournaments.clear();
    for (int type : {Friendly, WorldChampionship, Olympics})
        tournaments[type] = std::make_unique<Tournament>(type, this);
}

engine::Text TournamentController::tournamentName(int type) {
    switch (type) {
        case WorldChampionship:
            return engine::tr("世界锦标赛");
        case Olympics:
            return engine::tr("全明星赛");
        default:
            return engine::tr("友谊赛");
    }
}

std::string TournamentController::TokenFilenameForTournament(int type) {
    switch (type) {
        case WorldChampionship:
            return "world-button.png";
        case Olympics:
            return "olympic-button.png";
        default:
            return "friendly-button.png";
    }
}

// Places count from 0, so place 3 has no medal and reads "排名 4".
engine::Text TournamentController::NameForPosition(int place) {
    switch (place) {
        case 0:
            return engine::tr("金牌");
        case 1:
            return engine::tr("银牌");
        case 2:
            return engine::tr("铜牌");
        default:
            return engine::tr("排名 {1}").arg(place + 1);
    }
}

Tournament* TournamentController::TournamentForType(int type) {
    auto it = tournaments.find(type);
    return it == tournaments.end() ? nullptr : it->second.get();
}

// The pointer leads into the participants vector, so adding an entry may invalidate it; look it up
// again instead of keeping it.
MyScoreDAO* TournamentController::scoreForTournament(int type) {
    for (auto& score : scores.participants)
        if (score.tournamentType == type) return &score;
    return nullptr;
}

void TournamentController::Save() {
    MyData::saveModel(ScoresFilename, scores);
}

void TournamentController::ResolvePotentialConflictsWithCloudData() {
    auto other = CloudRecords::OtherCopyInConflict<MyTournamentScoreDAO>(ScoresFilename);
    if (!other) return;
    // A merge that returns false ends here, and nothing is written back.
    if (!record_merge::MergeTournamentScores(scores, *other)) return;
    CloudRecords::SaveResolved(ScoresFilename, scores);
}
