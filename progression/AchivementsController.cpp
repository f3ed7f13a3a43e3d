/*
 * Builds the fixed table of achievements and ties each entry to the stored record at the same
 * position. From there an entry goes through separate stages: finished by a condition or a game,
 * paid in balls, and unlocked on the game service. Each stage skips entries that have already
 * passed it, so the calls can be repeated and made at different times. Init has to run before the
 * others, because the entries reach their progress through the controller and position it binds.
 */
#include "progression/AchivementsController.h"

#include "core/ConfigBase.h"
#include "core/PerRunSingleton.h"
#include "engine/Log.h"
#include "progression/LeagueController.h"
#include "progression/TournamentController.h"
#include "progression/profile/PlayerSettings.h"
#include "social/RVSocialGaming.h"
#include "storage/CloudRecords.h"
#include "storage/MyData.h"
#include "storage/RecordMerge.h"

namespace {

// The game-service ids are per-build configuration: "achivementIds" among the configuration's
// extra settings maps each key to its id; a build without one uses the key itself.
std::string ServiceIdFor(const std::string& key) {
    // Every lookup step may fail on its own: no configuration, no id map, no entry for the key, or
    // an entry that is not a text. All of them end at the key itself.
    if (ConfigBase* config = ConfigBase::instance()) {
        auto ids = config->extra.find("achivementIds");
        if (ids != config->extra.end() && ids->is_object()) {
            auto id = ids->find(key);
            if (id != ids->end() && id->is_string()) return id->get<std::string>();
        }
    }
    return key;
}

// The object is made as its concrete type T and handed back as a base pointer only at the end, so
// configure can set fields that only T has. The key serves directly as iosId, while androidId goes
// through ServiceIdFor.
template <class T>
std::unique_ptr<AchivementBase> Make(const char* key, engine::Text title, engine::Text description, int balls,
                                     auto configure) {
    auto a = std::make_unique<T>();
    a->iosId = key;
    a->androidId = ServiceIdFor(key);
    a->name = std::move(title);
    a->description = std::move(description);
    a->balls = balls;
    configure(*a);
    return a;
}

}  // namespace

// Construction alone leaves the table empty and the model unloaded; Init fills both.
AchivementsController& AchivementsController::instance() {
    return *PerRunSingleton<AchivementsController>::Get(
        [] { return std::make_unique<AchivementsController>(); }, [](auto& made) { made.Init(); });
}

// The order of these entries is part of the stored format, because progress is matched by
// position. A new entry belongs at the end; inserting, removing or reordering one would hand its
// stored progress to a neighbour.
void AchivementsController::CreateAchivements() {
    achivements.clear();
    // Each helper returns a lambda that Make runs after the helper has returned, so the number is
    // captured by value.
    auto group = [](int id) { return [id](GroupAchivement& a) { a.groupId = id; }; };
    auto multiplayer = [](int wins) {
        return [wins](MultiplayerAchivement& a) { a.multiplayerWins = wins; };
    };
    auto gold = [](int type) {
        return [type](TournamentAchivement& a) {
            a.tournament = type;
            a.wins = 1;
        };
    };
    // The texts are the game's, through the table; the keys stay the game service's own.
    using engine::tr;
    achivements.push_back(Make<GroupAchivement>("arena_training_certificate", tr("训练证书"),
                                                tr("完成了训练！"), 10, group(0)));
    achivements.push_back(Make<GroupAchivement>("arena_level1_domination", tr("一级霸主"),
                                                tr("在一级中以三颗星战胜了所有对手"), 15, group(1)));
    achivements.push_back(Make<GroupAchivement>("arena_level2_domination", tr("二级霸主"),
                                                tr("在二级中以三颗星战胜了所有对手"), 15, group(2)));
    achivements.push_back(Make<GroupAchivement>("arena_level3_domination", tr("三级霸主"),
                                                tr("在三级中以三颗星战胜了所有对手"), 15, group(3)));
    // The number of places comes from the league controller, so the text follows the rule if that
    // number changes.
    const int advance = LeagueController::PlacesThatAdvance();
    achivements.push_back(Make<LeaguePlayAchivement>(
        "arena_bleague", tr("B 联赛"), engine::trn("进入前 {1} 名，晋级 B 联赛", advance).arg(advance), 15,
        [](LeaguePlayAchivement& a) { a.leagueNum = 1; }));
    achivements.push_back(Make<MultiplayerAchivement>("arena_multiplayer_trainee", tr("多人新秀"),
                                                      engine::trn("在多人游戏中赢了 {1} 场！", 10).arg(10),
                                                      15, multiplayer(10)));
    achivements.push_back(Make<MultiplayerAchivement>("arena_multiplayer_pro", tr("多人高手"),
                                                      engine::trn("在多人游戏中赢了 {1} 场！", 50).arg(50),
                                                      15, multiplayer(50)));
    achivements.push_back(Make<TournamentAchivement>("arena_friendly_win", tr("友谊赛冠军"),
                                                     tr("友谊赛金牌得主"), 10,
                                                     gold(TournamentController::Friendly)));
    achivements.push_back(Make<TournamentAchivement>("arena_world_win", tr("世界冠军"),
                                                     tr("世界锦标赛冠军！"), 20,
                                                     gold(TournamentController::WorldChampionship)));
    achivements.push_back(Make<TournamentAchivement>("arena_star_win", tr("全明星冠军"), tr("全明星赛冠军！"),
                                                     20, gold(TournamentController::Olympics)));
}

void AchivementsController::Init() {
    // A failed load starts over with an empty model and writes it out at once. The assignment also
    // clears anything the load may have left in the model.
    if (!MyData::loadModel(Filename, model)) {
        model = MyAchivementsDAO{};
        Save();
    }
    // The table must exist before the stored list is compared with it. With 8 stored records and
    // 10 entries, two blank records are added at positions 8 and 9 and the longer list is saved; a
    // stored list that is already long enough is left alone.
    CreateAchivements();
    // Bound by position, so progress survives when the table grows at its end.
    bool extended = model.achivements.size() < achivements.size();
    while (model.achivements.size() < achivements.size()) model.achivements.push_back(MyAchivementDAO{});
    // Binding comes after the list has been filled up, so each position given out has a record
    // behind it.
    for (std::size_t i = 0; i < achivements.size(); ++i) achivements[i]->Bind(this, i);
    if (extended) Save();
}

// Finished entries are passed over, so their conditions are not evaluated again.
void AchivementsController::CheckFinished() {
    for (auto& a : achivements)
        if (!a->isFinished()) a->CheckFinished();
}

// The returned pointers still belong to the table and stay usable only until CreateAchivements
// rebuilds it.
std::vector<AchivementBase*> AchivementsController::ReportAchivements() {
    std::vector<AchivementBase*> reported;
    std::int64_t balls = 0;
    for (auto& a : achivements) {
        if (!a->isFinished() || a->isReported()) continue;
        // Steps are reported entry by entry, but the balls are summed and paid in one call. A
        // finished training certificate (10) and one domination (15) give a single payment of 25.
        a->reportSteps(a->stepsToReport());
        balls += a->balls;
        reported.push_back(a.get());
    }
    // The record is saved before the balls are paid, so a run that ends between the two does not
    // come back to pay the same achievements again.
    Save();
    PlayerSettings::instance().Earn(balls);
    return reported;
}

void AchivementsController::SyncAchivementsWithServer() {
    engine::Log::Info("SyncAchivementsWithServer");
    RVSocialGaming& service = RVSocialGaming::instance();
    // Without a sign-in no entry is touched, so finished ones remain waiting for a later call.
    if (service.isSignedIn()) {
        engine::Log::Info("SyncAchivementsWithServer - SignedIn");
        for (auto& a : achivements) {
            if (!a->isFinished() || a->isSync()) continue;
            engine::Log::Info("Unlock achivement " + a->achivementId());
            service.unlockAchievement(a->achivementId());
            a->syncSteps(a->stepsToSync());
        }
    }
    Save();
}

// The finished state is tested before and after the game is passed on, so the result holds just
// the achievements that this game completed. Payment is left to ReportAchivements.
std::vector<AchivementBase*> AchivementsController::ReportGameFinished(const GameFinishedParams& params) {
    std::vector<AchivementBase*> finished;
    for (auto& a : achivements) {
        if (a->isFinished()) continue;
        a->ReportGameFinished(params);
        if (a->isFinished()) finished.push_back(a.get());
    }
    return finished;
}

void AchivementsController::Save() {
    MyData::saveModel(Filename, model);
}

// The merge changes the model in place. Entries read their record through the model by position,
// so they see the merged progress without being bound again. Nothing is written unless there was
// another copy and the merge returned true.
void AchivementsController::ResolvePotentialConflictsWithCloudData() {
    auto other = CloudRecords::OtherCopyInConflict<MyAchivementsDAO>(Filename);
    if (!other) return;
    if (!record_merge::MergeAchivements(model, *other)) return;
    CloudRecords::SaveResolved(Filename, model);
}
