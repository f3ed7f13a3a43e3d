#pragma once
// The spectators on stands along both side walls, merged into one mesh so a full hall costs a
// single draw call.
#include "engine/GameObject.h"

namespace arena {
engine::GameObject* BuildCrowd(engine::GameObject* parent, float floorY);
}
