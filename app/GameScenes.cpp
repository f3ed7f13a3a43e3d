/*
 * Ties each scene name to the function that builds it, in the order that gives the scenes their
 * build indices.
 */
#include "app/GameScenes.h"

#include "app/GameMatchScene.h"
#include "app/Showcase.h"
#include "app/WatchMatch.h"
#include "engine/Scenes.h"
#include "ui/FirstScenes.h"
#include "ui/MenuScene.h"

namespace scenes {

void RegisterAll() {
    // Starting from an empty registry keeps the indices the same if this is called again.
    engine::Scenes::ClearRegistry();
    engine::Scenes::Register(kConsent, first_scenes::BuildConsentScene);
    engine::Scenes::Register(kStart, first_scenes::BuildStartScene);
    engine::Scenes::Register(kMenu, first_scenes::BuildMenuScene);
    engine::Scenes::Register(kMatch, game_match_scene::Build);
    // Not the game's scenes: registered after them so their build indices stay 0..3.
    engine::Scenes::Register(showcase::kSceneName, showcase::Build);
    engine::Scenes::Register(watch_match::kSceneName, watch_match::Build);
}

}  // namespace scenes
