#pragma once
// The stores whose records are merged with the cloud copy, in the order the merge runs when new
// cloud data arrives. The profile merges itself first; every other store installs its merge in
// its own slot, so adding a store never changes the order or the profile's code.
#include <array>
#include <cstddef>
#include <functional>

enum class CloudMergeStep : std::size_t {
    OwnedItems = 0,
    Career,
    League,
    TournamentScores,
    Achivements,
    Count
};

class CloudMergeSteps {
public:
    using Merge = std::function<void()>;

    static void Set(CloudMergeStep step, Merge merge);
    static void Clear();
    // Runs the installed merges in slot order; empty slots are skipped.
    static void RunAll();

private:
    static std::array<Merge, static_cast<std::size_t>(CloudMergeStep::Count)>& Slots();
};
