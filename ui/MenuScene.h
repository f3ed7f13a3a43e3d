#pragma once
// The menu scene ("MenuScene") as the program registers it, and the loading curtain that the
// scenes of the menus share so every scene change fades.
namespace engine {
class GameObject;
}

namespace first_scenes {

// Canvas, navigation with the scene loaders, curtain, the main menu and every screen it opens,
// the achievement dialog and the message dialog.
void BuildMenuScene();

// A curtain object for NavigationManager::curtainTemplate: its own canvas, drawn above every
// other one, with a full-screen black background whose alpha the LoadingLayer fades.
engine::GameObject* MakeCurtain();

}  // namespace first_scenes
