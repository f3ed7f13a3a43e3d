#pragma once
// The match arena built in code. The players stand and run on the plane of play (y = 0), so the
// court is drawn as a court, not as a table on legs: a blue table-tennis-styled playing surface
// (5 x 11.76) with its lines and court texture, flush with the top of a low stage that gives the
// players room to run around it, the net at z = 0, and the hall around the stage with walls,
// lights and a crowd; app/HallDressing dresses its walls and roof as a sports hall's.
#include <string>

#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "physics/Table.h"

namespace arena {

// The court drawn is the table the referee plays on; the hall's walls stand at the edge of the
// floor the players may run on.
inline constexpr float kTableWidth = Table::kWidth;
inline constexpr float kTableLength = Table::kLength;
inline constexpr float kNetHeight = Table::kNetHeight;
inline constexpr float kHallHalfWidth = Table::kPlaygroundHalfWidth;
inline constexpr float kHallHalfLength = Table::kPlaygroundHalfLength;
// The stage the court is laid on: its top is the plane of play, the hall floor this far below.
inline constexpr float kFloorDepth = 0.45f;
inline constexpr float kStageHalfWidth = 5.3f;
inline constexpr float kStageHalfLength = 13.5f;
// The hall's ceiling over the plane of play, and how far below it the lamps' undersides hang.
// Every camera of a match must see the hall from inside, under the lamps: the opening show circles
// at ten net heights (about 15.5), a person's camera climbs to about 12.9 while it waits for the
// other side's serve. Lower, the cameras rise through the open top of the hall, look down on the
// lamps and out over the walls.
inline constexpr float kCeilingHeight = 17.0f;
inline constexpr float kLampDrop = 0.55f;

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
