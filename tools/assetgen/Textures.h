#pragma once
// The other generated pictures: the four court surfaces, the six body textures and the UI
// sprites (buttons, stars, medals, the ball icon, panels).
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Image.h"

namespace assetgen {

engine::Image DrawCourt(int index);  // 0..3
engine::Image DrawBody(int index);   // 0..5
engine::Image DrawChest();
// UI sprite names (files UI/<name>.png) and their pictures.
const std::vector<std::string>& UiSpriteNames();
engine::Image DrawUiSprite(const std::string& name);

bool WriteCourts(const std::filesystem::path& dataDir);
bool WriteBodies(const std::filesystem::path& dataDir);
bool WriteUiSprites(const std::filesystem::path& dataDir);

}  // namespace assetgen
