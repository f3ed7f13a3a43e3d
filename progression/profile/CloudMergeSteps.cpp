#include "progression/profile/CloudMergeSteps.h"

std::array<CloudMergeSteps::Merge, static_cast<std::size_t>(CloudMergeStep::Count)>&
CloudMergeSteps::Slots() {
    static std::array<Merge, static_cast<std::size_t>(CloudMergeStep::Count)> slots;
    return slots;
}

void CloudMergeSteps::Set(CloudMergeStep step, Merge merge) {
    if (step == CloudMergeStep::Count) return;
    Slots()[static_cast<std::size_t>(step)] = std::move(merge);
}

void CloudMergeSteps::Clear() {
    for (auto& slot : Slots()) slot = nullptr;
}

void CloudMergeSteps::RunAll() {
    // A copy, so a merge that reinstalls a slot cannot change this run.
    auto slots = Slots();
    for (auto& merge : slots)
        if (merge) merge();
}
