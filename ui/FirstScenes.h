#pragma once
// The contents of the two scenes before the menus: the consent screen (build index 0) and the
// start screen (build index 1). The program registers these as the scene builders.
namespace first_scenes {

void BuildConsentScene();
void BuildStartScene();

}  // namespace first_scenes
