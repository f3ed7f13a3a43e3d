/*
 * Turns the bytes of a zip into an AdBundleContent, or into nothing plus a reason. All three
 * entries are extracted first; then the picture is decoded, the atlas text is parsed against that
 * picture, and the config record is deserialized last. The content is returned only after the
 * final step, so a caller never sees a half-filled bundle.
 */
#include "ads/AdBundleReader.h"

#include <exception>

#include "engine/archive/ZipArchive.h"
#include "engine/ui2d/SpriteAtlas.h"
#include "storage/ProtoSerializer.h"

namespace ad_bundle {

std::optional<AdBundleContent> Read(std::string bytes, std::string& error) {
    engine::ZipLimits limits;
    limits.maxEntries = 16;
    limits.maxEntryBytes = kMaxEntryBytes;
    limits.maxTotalBytes = 3 * kMaxEntryBytes;
    auto zip = engine::ZipReader::Open(std::move(bytes), error, limits);
    if (!zip) return std::nullopt;

    auto text = zip->Read(adsTextureAtlasFilename, error);
    if (!text) return std::nullopt;
    auto png = zip->Read(adsTextureFilename, error);
    if (!png) return std::nullopt;
    auto config = zip->Read(adsConfigFilename, error);
    if (!config) return std::nullopt;

    std::string pngError;
    auto image = engine::Image::DecodePng(*png, kMaxAtlasSide, &pngError);
    if (!image) {
        error = adsTextureFilename + ": " + pngError;
        return std::nullopt;
    }
    AdBundleContent content;
    content.texture = std::make_shared<const engine::Image>(std::move(*image));
    // The parsed atlas is discarded: this call just proves that the text describes one, and the
    // raw text is what the bundle keeps.
    if (!engine::ui2d::SpriteAtlas::Parse(*text, content.texture, "house ads")) {
        error = adsTextureAtlasFilename + " is not an atlas description";
        return std::nullopt;
    }
    content.text = std::move(*text);
    try {
        // Deserialize reports malformed data by throwing, which is turned into the error text
        // here.
        content.model = ProtoSerializer().Deserialize<ProtoModels::InAppAdsModel>(std::string_view(*config));
        content.hasModel = true;
    } catch (const std::exception& e) {
        error = adsConfigFilename + ": " + e.what();
        return std::nullopt;
    }
    return content;
}

}  // namespace ad_bundle
