#pragma once
// The rankings points ledger: every finished career, league and tournament match earns one point
// per hundred experience, counted towards the player's standing in the current competition and
// towards a pool for the player's country. The ledger lives in the profile; no request leaves the
// device, so the lists stay empty and the completion events are never raised.
#include <cstdint>
#include <optional>
#include <string>

#include "core/BehaviourSingleton.h"
#include "engine/Event.h"
#include "progression/profile/PlayerSettings.h"
#include "social/Rankings.h"

class OnlineRankings : public BehaviourSingleton<OnlineRankings> {
public:
    using OnComplete = engine::Event<OnlineRankings&>;

    Rankings rankings;
    const Rankings& rank() const { return rankings; }
    // The country points moved out by the latest RequestRankings.
    std::int64_t sentCountryPoints = 0;
    // Stays false: there is no request in flight, so the bookkeeping always runs.
    bool inRequest = false;
    OnComplete onSuccess;
    OnComplete onFail;

    // The ledger's fields, kept in the profile. A change is held here until Save() stores them
    // all in one save of the profile.
    std::int64_t myPoints() const;
    void myPoints(std::int64_t value);
    std::int64_t countryPoints() const;
    void countryPoints(std::int64_t value);
    std::int64_t myPointsTimestamp() const;
    void myPointsTimestamp(std::int64_t value);
    std::int64_t competitionStart() const;
    void competitionStart(std::int64_t value);
    std::int64_t competitionEnd() const;
    void competitionEnd(std::int64_t value);
    void Save();

    // Books addedScore / 100 points (toward zero) and returns them.
    int ReportGameDone(int addedScore);
    // Forgets the player's points when they were collected outside the competition window.
    void CheckPoints();
    // Whole milliseconds since 1970-01-01 00:00 UTC of a UTC tick count.
    static std::int64_t timestamp(std::int64_t utcTicks);
    void RequestRankings(bool addCountryPoints);
    // The install id the requests would carry.
    std::string installId() const { return lastInstallId_; }

    // ReportGameDone through the scene singleton; 0 points while the program quits.
    static int ReportGameDoneIfRunning(int addedScore);

private:
    using Field = std::int64_t PlayerSettings::RankingsFields::*;
    PlayerSettings::RankingsFields fields() const;
    void change(Field field, std::int64_t value);

    std::optional<PlayerSettings::RankingsFields> pending_;
    std::string lastInstallId_;
};
