#pragma once
// The other generated pictures: the four court surfaces, the six body textures and the UI
// sprites (buttons, stars, medals, the ball icon, panels).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Image.h"

namespace assetgen {

// The clothes people wear, by look: the body texture of the match and the shop's picture of the
// item are painted from the same kit, so what is bought is what is played in. In the order of the
// shop's looks: the plain sports shirt, then the red, blue, black, gold and champion's kits.
struct Kit {
    std::uint32_t shirt, trim, shorts;
    int pattern;  // 0 plain, 1 stripes, 2 sash, 3 halves
};
const Kit& KitForLook(int index);
// The playing surface of each court, by court index (the shop's picture and the court itself).
std::uint32_t CourtSurface(int index);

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
