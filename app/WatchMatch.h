#pragma once
// A computer-versus-computer match in the dressed arena: the real match code (court, ball,
// players, referee) with the meshes, trail and shadows of the window. Until the menus exist it is
// the way to watch the game play itself: `courthero --scene WatchMatch`.
#include <string>

namespace watch_match {

inline const std::string kSceneName = "WatchMatch";

// Dresses every court, ball and character the match scene builds from now on.
void InstallDresser();
// The scene builder: two mid-ladder opponents, one eleven-point game, then another.
void Build();

}  // namespace watch_match
