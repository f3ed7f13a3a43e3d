#pragma once
// The player's progress on the career ladder, one stage record per opponent id, and the player's
// display name and flag that every mode shows. The record may be absent until the player first
// sets a name or flag or a stage is first written.
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/Text.h"
#include "storage/Records.h"

class CareerBackend {
public:
    static inline const std::string Filename = "carrer.bytes";
    static inline const std::string DefaultName = "你";
    // A stored name as a player reads it: the default name is the game's word ("You" in English),
    // any other is the player's own, shown as typed.
    static engine::Text ShownName(const std::string& name);

    // Made and loaded on first use in each run of the game.
    static CareerBackend& instance();

    bool isInitialized() const { return record_.has_value(); }
    const std::optional<MyCarrerDAO>& record() const { return record_; }

    void CreateNewCarrer(int flag, const std::string& name);
    int Flag() const;
    void SetFlag(int flag);
    std::string Name() const;
    engine::Text ShownName() const { return ShownName(Name()); }
    void SetName(const std::string& name);

    // Null when there is no such stage (or no record).
    MyCarrerStageDAO* passedStage(const std::string& id);
    MyCarrerStageDAO& createOrGetStage(const std::string& id);
    bool isStagePassed(const std::string& id) const;
    int StagesPassed() const;

    void Save();
    void ResolvePotentialConflictsWithCloudData();

private:
    void Load();
    // Stars stored under the ids of an earlier layout of the ladder, carried onto its groups now.
    void CarryEarlierLayouts();
    void RebuildMap();
    MyCarrerDAO& EnsureRecord();

    std::optional<MyCarrerDAO> record_;
    // Opponent id -> position in record_->stages (positions stay valid: stages are only appended).
    std::unordered_map<std::string, std::size_t> map_;
};
