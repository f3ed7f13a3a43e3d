#pragma once
// The 25 country emblems of the game's country table, as simple geometric flags in each
// country's colours, drawn to stay recognisable at 64 pixels.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Image.h"

namespace assetgen {

// The sprite names in the order of the country table ("china-flag" ... "vietnam-flag").
const std::vector<std::string>& FlagSpriteNames();
engine::Image DrawFlag(int index);
// Writes Flags/<spriteName>.png under the folder; false when a file could not be written.
bool WriteFlags(const std::filesystem::path& dataDir);

}  // namespace assetgen
