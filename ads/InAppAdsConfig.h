#pragma once
// The built-in house-ad configuration (a data asset named after the bundle), used when no bundle
// was ever downloaded. Its ad lists carry the fields of the bundle's records under the same names.
#include <optional>
#include <string>
#include <vector>

#include "storage/ProtoModels.pb.h"

class InAppAdsConfig {
public:
    std::string serverURL;
    std::int64_t secondsBetweenPolls = 43200;
    std::string campaignName = "ad";
    int columnsTip = 0;
    std::vector<ProtoModels::AdConfigModel> adConfigDao;
    std::vector<ProtoModels::MessageAdConfigModel> adMessageConfigDao;

    // Nothing for a missing asset; entries that do not read as ads are logged and dropped.
    static std::optional<InAppAdsConfig> Load(const std::string& assetName);
    ProtoModels::InAppAdsModel toProtoModel() const;
};
