/*
 * Loads the ad log from disk, hands out changeable entries by key and writes the whole model back.
 * The model's list holds the data, while adLogs_ maps a key to its position there. Callers alter
 * an entry through the returned reference and then call Save(); the poll timestamp setter saves by
 * itself.
 */
#include "ads/InAppAdLog.h"

#include <memory>
#include <optional>

#include "core/PerRunSingleton.h"
#include "engine/Log.h"
#include "storage/ProtoIO.h"

InAppAdLog& InAppAdLog::instance() {
    return *PerRunSingleton<InAppAdLog>::Get([] { return std::make_unique<InAppAdLog>(); },
                                             [](auto& made) { made.Load(); });
}

void InAppAdLog::Load() {
    std::optional<ProtoModels::InAppAdsLogModel> loaded;
    if (ProtoIO::LoadFromFile(filename, RVFileIO::instance(), loaded) && loaded) {
        model = std::move(*loaded);
    } else {
        model = ProtoModels::InAppAdsLogModel();
        Save();
    }
    adLogs_.clear();
    // When two stored entries share a link, emplace keeps the first index, so the later one is not
    // reached by key.
    for (int i = 0; i < model.adlog_size(); ++i) adLogs_.emplace(model.adlog(i).adlink(), i);
}

void InAppAdLog::Save() {
    ProtoIO::SaveToFile(filename, RVFileIO::instance(), model);
}

std::int64_t InAppAdLog::lastSuccessfullPollUnixTimestamp() const {
    return model.lastsuccessfullsuccesspollunixtimestamp();
}

void InAppAdLog::setLastSuccessfullPollUnixTimestamp(std::int64_t t) {
    model.set_lastsuccessfullsuccesspollunixtimestamp(t);
    Save();
}

ProtoModels::AdLogModel& InAppAdLog::LogForKey(const std::string& key) {
    auto it = adLogs_.find(key);
    if (it != adLogs_.end()) return *model.mutable_adlog(it->second);
    ProtoModels::AdLogModel* entry = model.add_adlog();
    entry->set_adlink(key);
    // The new entry is last, so the third one gets index 2; appending leaves the earlier indexes
    // valid.
    adLogs_.emplace(key, model.adlog_size() - 1);
    return *entry;
}

ProtoModels::AdLogModel& InAppAdLog::LogForAd(const ProtoModels::AdConfigModel& ad) {
    return LogForKey(ad.actionlink());
}

ProtoModels::AdLogModel& InAppAdLog::LogForAd(const ProtoModels::MessageAdConfigModel& ad) {
    return LogForKey(ad.aduid());
}
