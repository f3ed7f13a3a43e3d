#pragma once
// How each progress record takes in a conflicting copy from another device. Each merge returns
// false when the other copy gives it nothing to do (the owner then neither changes nor saves its
// record); otherwise the owner saves what the merge left.
#include <optional>
#include <string>
#include <vector>

#include "storage/Records.h"

namespace record_merge {

// Counters take the larger value, flags are set when set on either device, and the equipment in
// use follows the other copy; times and rankings bookkeeping stay this device's.
bool MergeProfile(MyPlayerModel& own, const MyPlayerModel& other);

// Union of owned names, keeping this device's order; returns the names added, in the other
// copy's order, so the owner can save after each one.
std::vector<std::string> MergeOwnedItems(MyOwnedItemsDAO& own, const MyOwnedItemsDAO& other);

// `own` is empty while no career was started on this device; one is started from the other copy's
// name and flag when that copy has stages. Stages are matched by name.
bool MergeCareer(std::optional<MyCarrerDAO>& own, const MyCarrerDAO& other);

// The further league wins whole: higher level, or the same level with more matches played.
bool MergeLeague(MyLeagueDAO& own, const MyLeagueDAO& other);

// Medals per tournament type take the larger counts.
bool MergeTournamentScores(MyTournamentScoreDAO& own, const MyTournamentScoreDAO& other);

// Entries are matched by position and only where the names agree: both lists come from the same
// fixed order, so a name mismatch means the lists are not comparable there.
bool MergeAchivements(MyAchivementsDAO& own, const MyAchivementsDAO& other);

}  // namespace record_merge
