#include "social/OnlineRankings.h"

#include "core/RVUID.h"
#include "core/Ticks.h"
#include "engine/Log.h"
#include "progression/profile/PlayerSettings.h"

PlayerSettings::RankingsFields OnlineRankings::fields() const {
    return pending_ ? *pending_ : PlayerSettings::instance().Rankings();
}
void OnlineRankings::change(Field field, std::int64_t value) {
    PlayerSettings::RankingsFields f = fields();
    f.*field = value;
    pending_ = f;
}

std::int64_t OnlineRankings::myPoints() const {
    return fields().rankingsScore;
}
void OnlineRankings::myPoints(std::int64_t value) {
    change(&PlayerSettings::RankingsFields::rankingsScore, value);
}
std::int64_t OnlineRankings::countryPoints() const {
    return fields().countryPoints;
}
void OnlineRankings::countryPoints(std::int64_t value) {
    change(&PlayerSettings::RankingsFields::countryPoints, value);
}
std::int64_t OnlineRankings::myPointsTimestamp() const {
    return fields().timeStartedCollectingPoints;
}
void OnlineRankings::myPointsTimestamp(std::int64_t value) {
    change(&PlayerSettings::RankingsFields::timeStartedCollectingPoints, value);
}
std::int64_t OnlineRankings::competitionStart() const {
    return fields().competitionStart;
}
void OnlineRankings::competitionStart(std::int64_t value) {
    change(&PlayerSettings::RankingsFields::competitionStart, value);
}
std::int64_t OnlineRankings::competitionEnd() const {
    return fields().competitionEnd;
}
void OnlineRankings::competitionEnd(std::int64_t value) {
    change(&PlayerSettings::RankingsFields::competitionEnd, value);
}
void OnlineRankings::Save() {
    PlayerSettings::instance().StoreRankings(fields());
    pending_.reset();
}

int OnlineRankings::ReportGameDone(int addedScore) {
    CheckPoints();
    int added = addedScore / 100;
    countryPoints(countryPoints() + added);
    myPoints(myPoints() + added);
    Save();
    RequestRankings(false);
    return added;
}

int OnlineRankings::ReportGameDoneIfRunning(int addedScore) {
    OnlineRankings* ledger = instance();
    return ledger ? ledger->ReportGameDone(addedScore) : 0;
}

void OnlineRankings::CheckPoints() {
    std::int64_t start = competitionStart();
    std::int64_t end = competitionEnd();
    std::int64_t stamp = myPointsTimestamp();
    if ((start != 0 && stamp < start) || (end != 0 && stamp >= end)) {
        engine::Log::Info("Deleting points " + std::to_string(start) + " " + std::to_string(end) + " my " +
                          std::to_string(stamp));
        myPoints(0);
        myPointsTimestamp(timestamp(ticks::UtcNow()));
        Save();
    }
}

std::int64_t OnlineRankings::timestamp(std::int64_t utcTicks) {
    // Integer division truncates toward zero; times before 1970 must round down to whole ms too.
    std::int64_t since = utcTicks - ticks::kUnixEpoch;
    std::int64_t ms = since / ticks::kPerMillisecond;
    if (since % ticks::kPerMillisecond < 0) --ms;
    return ms;
}

void OnlineRankings::RequestRankings(bool addCountryPoints) {
    CheckPoints();
    lastInstallId_ = RVUID::InstallId();
    if (!inRequest) {
        if (addCountryPoints) {
            sentCountryPoints = countryPoints();
            countryPoints(0);
        } else {
            sentCountryPoints = 0;
        }
        Save();
    }
}
