#pragma once
// What makes the shell of the hall read as a sports hall above the stands. Nothing of it costs a
// draw of its own, and little of it a texture lookup:
// - the shell's mesh (lit) gains pillars, the big screens' housings, a dark roof on steel
//   trusses and the rails the lamps hang from;
// - the lamps' mesh (unlit, plain colours) gains the red bands, light strips and window glass;
// - the signs (advertising boards round the walls, team banners, a big screen on each end wall)
//   are one unlit mesh cut from one painted picture.
// No piece is put where another hides it: on a software rasteriser hidden layers still cost.
// Everything hangs on the walls or under the roof, within kDressingDepth of them: nothing reaches
// the stands, the stage or the cameras' room.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace arena {

inline constexpr float kDressingDepth = 0.6f;

// Darkens the shell (the walls and the roof built for a floor at `floorY`) towards the roof, as
// the light falls off upwards, and adds the hall's structure to it.
void DressShell(engine::Mesh& shell, float floorY);
// Adds the plain glowing pieces to the lamps' mesh, whose unlit material has `lampColour`.
void AddGlowingPieces(engine::Mesh& lamps, glm::vec4 lampColour, float floorY);

engine::Mesh BuildSigns(float floorY);
engine::MaterialPtr SignMaterial();

}  // namespace arena
