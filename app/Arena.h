#pragma once
// The match arena built in code: the court as a big table-tennis table (5 x 11.76, its top the
// plane y = 0 the players stand on) with its lines and court texture, the net at z = 0, and the
// hall around it with walls, lights and a crowd.
#include <string>

#include "engine/GameObject.h"
#include "engine/render/Material.h"

namespace arena {

inline constexpr float kTableWidth = 5.0f;
inline constexpr float kTableLength = 11.76f;
inline constexpr float kNetHeight = 1.549825f;
inline constexpr float kHallHalfWidth = 9.5f;
inline constexpr float kHallHalfLength = 22.5f;
// The hall floor lies this far below the table top, as a real table stands on the floor.
inline constexpr float kFloorDepth = 2.4f;

struct Arena {
    engine::GameObject* root = nullptr;
    engine::GameObject* tableTop = nullptr;
    engine::GameObject* net = nullptr;
    engine::GameObject* crowd = nullptr;
    // The materials the court texture goes on (the start script of a match sets them).
    engine::MaterialPtr courtMaterial;
};

// `courtTexture` is the texture name under "Court/" ("court0"); a missing one leaves the
// table its plain blue.
Arena Build(const std::string& courtTexture = "court0");
void SetCourtTexture(const Arena& arena, const std::string& courtTexture);

}  // namespace arena
