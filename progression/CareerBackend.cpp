/*
 * Holds the career record, which may be absent, together with an index from opponent id to the
 * position of its stage. Reading methods answer with defaults when there is no record, while
 * writing methods create one first. Whatever replaces or merges the stages has to rebuild the
 * index before the next lookup. Changes made through a returned stage are stored only when the
 * caller then calls Save, as the star setter of CareerPlayer does.
 */
#include "progression/CareerBackend.h"

#include <memory>

#include "core/PerRunSingleton.h"
#include "progression/CareerGameMode.h"
#include "progression/CareerLayouts.h"
#include "storage/CloudRecords.h"
#include "storage/MyData.h"
#include "storage/RecordMerge.h"

CareerBackend& CareerBackend::instance() {
    return *PerRunSingleton<CareerBackend>::Get([] { return std::make_unique<CareerBackend>(); },
                                                [](auto& made) { made.Load(); });
}

// The index is built before the earlier layouts are carried over, and CarryEarlierLayouts builds
// it again only if it changed something.
void CareerBackend::Load() {
    // An unreadable record counts as absent (MyData keeps the text aside).
    record_ = MyData::loadModel<MyCarrerDAO>(Filename);
    RebuildMap();
    CarryEarlierLayouts();
}

void CareerBackend::CarryEarlierLayouts() {
    // A record without stages has nothing to carry, and needs no ladder loaded for it.
    if (!record_ || record_->stages.empty()) return;
    // This runs while the backend itself is still being loaded. Carrying works on the record
    // passed in and takes only names and ids from the ladder; reading CareerPlayer::stars() there
    // would come back to instance() too early.
    const CareerGameMode* ladder = CareerGameMode::instance();
    if (!ladder || CarryStarsToLayout(*record_, *ladder) == 0) return;
    RebuildMap();
    Save();
}

void CareerBackend::RebuildMap() {
    map_.clear();
    if (!record_) return;
    // If two stages share a name, emplace keeps the first position, which is also the one
    // StageNamed finds when stars are carried.
    for (std::size_t i = 0; i < record_->stages.size(); ++i) map_.emplace(record_->stages[i].name, i);
}

MyCarrerDAO& CareerBackend::EnsureRecord() {
    if (!record_) {
        record_.emplace();
        record_->name = DefaultName;
        map_.clear();
        Save();
    }
    return *record_;
}

// Any existing record is replaced along with its stages, so SetFlag and SetName call this only
// when there is none.
void CareerBackend::CreateNewCarrer(int flag, const std::string& name) {
    record_.emplace();
    record_->flag = flag;
    record_->name = name;
    map_.clear();
    Save();
}

int CareerBackend::Flag() const {
    return record_ ? record_->flag : 0;
}

void CareerBackend::SetFlag(int flag) {
    if (!record_) {
        CreateNewCarrer(flag, DefaultName);
        return;
    }
    record_->flag = flag;
    Save();
}

engine::Text CareerBackend::ShownName(const std::string& name) {
    return name == DefaultName ? engine::tr("你") : engine::Text::Verbatim(name);
}

std::string CareerBackend::Name() const {
    return record_ ? record_->name : DefaultName;
}

void CareerBackend::SetName(const std::string& name) {
    // An empty name is stored as the default one, so ShownName can still translate it.
    const std::string& kept = name.empty() ? DefaultName : name;
    if (!record_) {
        CreateNewCarrer(0, kept);
        return;
    }
    record_->name = kept;
    Save();
}

// The pointer leads into the stages vector and is good only until a stage is added or the record
// is replaced.
MyCarrerStageDAO* CareerBackend::passedStage(const std::string& id) {
    if (!record_) return nullptr;
    auto it = map_.find(id);
    return it == map_.end() ? nullptr : &record_->stages[it->second];
}

MyCarrerStageDAO& CareerBackend::createOrGetStage(const std::string& id) {
    MyCarrerDAO& record = EnsureRecord();
    if (auto* stage = passedStage(id)) return *stage;
    // The new stage starts with zeros and is not saved here. Its position is taken after the
    // append: the third stage gets 2.
    record.stages.push_back(MyCarrerStageDAO{id, 0, 0, 0});
    map_[id] = record.stages.size() - 1;
    return record.stages.back();
}

// A stage can exist with no stars, so being in the index is not enough to count as passed.
bool CareerBackend::isStagePassed(const std::string& id) const {
    if (!record_) return false;
    auto it = map_.find(id);
    return it != map_.end() && record_->stages[it->second].stars > 0;
}

int CareerBackend::StagesPassed() const {
    if (!record_) return 0;
    int passed = 0;
    for (const auto& stage : record_->stages)
        if (stage.stars > 0) ++passed;
    return passed;
}

void CareerBackend::Save() {
    if (record_) MyData::saveModel(Filename, *record_);
}

void CareerBackend::ResolvePotentialConflictsWithCloudData() {
    auto other = CloudRecords::OtherCopyInConflict<MyCarrerDAO>(Filename);
    if (!other) return;
    // The optional itself goes to the merge, since this side may have no record yet. A true result
    // must leave one in place, because it is dereferenced below.
    if (!record_merge::MergeCareer(record_, *other)) return;
    RebuildMap();
    // The other copy may have been made on an earlier layout of the ladder.
    if (const CareerGameMode* ladder = CareerGameMode::instance();
        ladder && CarryStarsToLayout(*record_, *ladder) > 0)
        RebuildMap();
    // Saving comes last, so the resolved copy already has its stars on the current layout.
    CloudRecords::SaveResolved(Filename, *record_);
}
