#pragma once
// How a match looks in the window: the arena around the court's invisible colliders, the ball
// with its trail and shadow, and the players in the shirts of their ends. Every match scene of
// the program installs it before building its court.
#include <functional>

#include "app/Arena.h"

namespace match_dressing {

// `onArena` receives each arena built, so a scene can reach its court material.
void Install(std::function<void(const arena::Arena&)> onArena = {});

}  // namespace match_dressing
