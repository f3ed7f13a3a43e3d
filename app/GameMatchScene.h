#pragma once
// The match scene as the program builds it: the dressed court, the match display with its
// dialogs, the sound, and the start script that switches on the controller of the mode.
namespace game_match_scene {

void Build();

}  // namespace game_match_scene
