#pragma once
// The ten achievements and their stored progress: checks conditions, pays each finished one once,
// unlocks it on the game service once signed in, and merges the progress with the cloud copy.
#include <memory>
#include <string>
#include <vector>

#include "progression/AchivementBase.h"
#include "storage/Records.h"

class AchivementsController {
public:
    static inline const std::string Filename = "achivements.bytes";

    std::vector<std::unique_ptr<AchivementBase>> achivements;
    MyAchivementsDAO model;

    // Made and initialised on first use in each run of the game.
    static AchivementsController& instance();

    void Init();
    void CheckFinished();
    // Pays every finished, unpaid achievement and returns them; each is paid exactly once.
    std::vector<AchivementBase*> ReportAchivements();
    void SyncAchivementsWithServer();
    std::vector<AchivementBase*> ReportGameFinished(const GameFinishedParams& params);
    void Save();
    void ResolvePotentialConflictsWithCloudData();

private:
    void CreateAchivements();
};
