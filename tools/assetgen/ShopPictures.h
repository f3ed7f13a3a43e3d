#pragma once
// The shop's item pictures ("racket0", "shoe0", "court0", "look0", ...): one small drawing per
// catalogue entry, richer as the items get dearer, written under UI/ like the other sprites.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Image.h"

namespace assetgen {

const std::vector<std::string>& ShopPictureNames();
engine::Image DrawShopPicture(const std::string& name);
bool WriteShopPictures(const std::filesystem::path& dataDir);

}  // namespace assetgen
