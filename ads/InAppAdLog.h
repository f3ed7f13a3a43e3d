#pragma once
// How often each house ad was shown and clicked, and when the ad server last answered, kept in
// "AdLog.bytes" so the message ads' "shown at most N times" rules hold across restarts.
#include <cstdint>
#include <map>
#include <string>

#include "storage/ProtoModels.pb.h"

class InAppAdLog {
public:
    static inline const std::string filename = "AdLog.bytes";

    ProtoModels::InAppAdsLogModel model;

    // One log per run of the game, read from the data folder on first use.
    static InAppAdLog& instance();

    void Save();
    std::int64_t lastSuccessfullPollUnixTimestamp() const;
    void setLastSuccessfullPollUnixTimestamp(std::int64_t t);

    // The entry of a panel ad (keyed by its link) or a message ad (keyed by its id), created when
    // missing; saved with the next Save().
    ProtoModels::AdLogModel& LogForAd(const ProtoModels::AdConfigModel& ad);
    ProtoModels::AdLogModel& LogForAd(const ProtoModels::MessageAdConfigModel& ad);
    ProtoModels::AdLogModel& LogForKey(const std::string& key);

private:
    void Load();
    // Indexes into model.adLog; rebuilt whenever the list grows, since the list may move.
    std::map<std::string, int> adLogs_;
};
