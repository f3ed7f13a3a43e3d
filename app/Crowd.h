#pragma once
// The spectators on stands along both side walls, merged into a few blocks per side: a handful of
// draw calls for a full hall, and blocks out of view are culled.
#include "engine/GameObject.h"

namespace arena {
inline constexpr int kCrowdBlocksPerSide = 8;
// The "Crowd" object; the blocks are its children.
engine::GameObject* BuildCrowd(engine::GameObject* parent, float floorY);
}  // namespace arena
