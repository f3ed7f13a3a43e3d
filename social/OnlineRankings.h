#pragma once
// The rankings points ledger: every finished career, league and tournament match earns one point
// per hundred experience, counted towards the player's standing in the current competition and
// towards a pool for the player's country. The ledger lives in the profile.
//
// With the game's server, each match's points are reported to it (at most what one match can
// give; offline they wait in MatchReports), and RequestRankings asks it for the lists, raising
// onSuccess or onFail when it answers; adding the pool moves the points the server holds for
// this account to the country's score. Its answers set the competition window and the player's
// points and pool to the server's. Without one, nothing is requested and nothing is raised.
#include <cstdint>
#include <memory>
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
    // A request to the server is under way; the bookkeeping waits for its answer.
    bool inRequest = false;
    // The most points the server takes for one match (an Olympics final won).
    static constexpr int kMaxMatchPoints = 50;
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
    // The install id of the latest request.
    std::string installId() const { return lastInstallId_; }

    void OnDestroy() override;

    // ReportGameDone through the scene singleton; 0 points while the program quits.
    static int ReportGameDoneIfRunning(int addedScore);

private:
    using Field = std::int64_t PlayerSettings::RankingsFields::*;
    PlayerSettings::RankingsFields fields() const;
    void change(Field field, std::int64_t value);

    // Asks the server: first the matches waiting to be reported, then the lists (adding the sent
    // pool first when there is one).
    void Fetch();
    void OnLists(const nlohmann::ordered_json& lists);
    void Finish(bool answered);
    // The server's word on the player's points and pool, with the matches still waiting here.
    void TakePending(const nlohmann::ordered_json& answer);

    std::optional<PlayerSettings::RankingsFields> pending_;
    std::string lastInstallId_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
