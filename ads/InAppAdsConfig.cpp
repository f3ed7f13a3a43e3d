/*
 * Turns a JSON asset into a house-ad configuration and that into the protobuf model. Load reads
 * the plain values with their defaults, then ReadList fills the two ad lists. toProtoModel copies
 * everything over, keeping the list order and leaving the configuration unchanged.
 */
#include "ads/InAppAdsConfig.h"

#include <google/protobuf/util/json_util.h>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {
// T must be a protobuf message type. A missing key or a value that is not an array leaves the list
// as it was.
template <class T>
void ReadList(const nlohmann::ordered_json& json, const char* key, std::vector<T>& out,
              const std::string& asset) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_array()) return;
    for (const auto& entry : *it) {
        T ad;
        // Protobuf's parser takes text, so the entry is dumped first. With default options an
        // unknown field fails the parse, which drops that entry while the rest are still read.
        auto status = google::protobuf::util::JsonStringToMessage(entry.dump(), &ad);
        if (!status.ok()) {
            engine::Log::Warning("[ads] " + asset + ": dropped an entry of " + key + ": " +
                                 std::string(status.message()));
            continue;
        }
        out.push_back(std::move(ad));
    }
}
}  // namespace

std::optional<InAppAdsConfig> InAppAdsConfig::Load(const std::string& assetName) {
    if (assetName.empty()) return std::nullopt;
    auto json = engine::Resources::LoadJson(assetName);
    if (!json || !json->is_object()) return std::nullopt;
    InAppAdsConfig config;
    config.serverURL = json->value("serverURL", std::string());
    // The default, 12 hours in seconds, applies only when the key is absent.
    config.secondsBetweenPolls = json->value("secondsBetweenPolls", std::int64_t{43200});
    config.campaignName = json->value("campaignName", std::string("ad"));
    config.columnsTip = json->value("columnsTip", 0);
    ReadList(*json, "adConfigDao", config.adConfigDao, assetName);
    ReadList(*json, "adMessageConfigDao", config.adMessageConfigDao, assetName);
    return config;
}

ProtoModels::InAppAdsModel InAppAdsConfig::toProtoModel() const {
    ProtoModels::InAppAdsModel model;
    for (const auto& ad : adConfigDao) *model.add_adconfig() = ad;
    for (const auto& ad : adMessageConfigDao) *model.add_admessageconfig() = ad;
    model.set_secondstillpoll(secondsBetweenPolls);
    model.set_serverurl(serverURL);
    model.set_campaignname(campaignName);
    model.set_columnstip(columnsTip);
    return model;
}
