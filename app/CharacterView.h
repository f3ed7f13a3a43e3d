#pragma once
// The drawing of a player: low-poly body parts hung on the rig's bones, found by name
// ("Bip001", "Bip001 Spine", "Bip001 L UpperArm", ..., "Racket"), so any rig with those names is
// drawn and the parts follow the animation. The parts whose look can change are named objects:
// "Player" (the body, whose material carries the body texture), "Cap", "Hair", "Bandana" and
// "Bandana001".
#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "players/data/CharacterLook.h"

namespace characters {

// Adds the parts to every bone found under the player; returns how many bones got a part.
int BuildView(engine::GameObject& player, glm::vec4 shirtColor = {0.85f, 0.18f, 0.16f, 1.0f});

// Shows and tints the optional parts and sets the body texture: the cap only with `usesCap`, the
// hair only with `longHair`; with long hair the bandana in use is "Bandana", otherwise
// "Bandana001", shown only with `usesBandana`, the other one hidden.
void ApplyLook(engine::GameObject& player, const CharacterLook::LookDescriptor& look);

}  // namespace characters
