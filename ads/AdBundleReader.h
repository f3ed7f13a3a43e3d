#pragma once
// Reads a downloaded house-ad bundle (a zip of "ads.txt", "ads.png" and "config.bytes"). The bytes
// come from the network, so they are checked before anything is trusted: the archive's entry names
// and declared sizes, the picture's dimensions, the atlas description and the protobuf record. Any
// fault refuses the whole bundle with a reason; nothing is written anywhere.
#include <memory>
#include <optional>
#include <string>

#include "engine/Image.h"
#include "storage/ProtoModels.pb.h"

struct AdBundleContent {
    std::shared_ptr<const engine::Image> texture;
    std::string text;
    ProtoModels::InAppAdsModel model;
    bool hasModel = false;
    std::int64_t lastModifiedUnixTimestamp = 0;
};

namespace ad_bundle {

inline const std::string adsTextureAtlasFilename = "ads.txt";
inline const std::string adsTextureFilename = "ads.png";
inline const std::string adsConfigFilename = "config.bytes";

// Far above any real bundle (a few hundred kB), far below what would hurt.
constexpr std::uint64_t kMaxEntryBytes = std::uint64_t{8} << 20;
constexpr int kMaxAtlasSide = 4096;

// Nothing, with the reason in `error`, for any fault.
std::optional<AdBundleContent> Read(std::string bytes, std::string& error);

}  // namespace ad_bundle
