#pragma once
// The game's icon: a red paddle and an orange ball on the blue of the court, drawn afresh at
// every size the desktop's icon theme asks for, so small sizes stay sharp instead of scaled down.
#include <filesystem>
#include <vector>

#include "engine/Image.h"

namespace assetgen {

// The square sizes of the hicolor icon theme that launchers and menus look up.
const std::vector<int>& IconSizes();
engine::Image DrawIcon(int size);
// Icons/courthero-<size>.png for every size under the data folder.
bool WriteIcons(const std::filesystem::path& dataDir);

}  // namespace assetgen
