#include "app/GameScenes.h"

#include "app/Showcase.h"
#include "app/WatchMatch.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scenes.h"

namespace scenes {

namespace {
// Until the screens exist, each scene is a named root object so scene changes are observable.
void Placeholder(const std::string& name) { engine::GameObject::Create(name + ".Root"); }
}  // namespace

void RegisterAll() {
    engine::Scenes::ClearRegistry();
    engine::Scenes::Register(kConsent, [] { Placeholder(kConsent); });
    engine::Scenes::Register(kStart, [] { Placeholder(kStart); });
    engine::Scenes::Register(kMenu, [] { Placeholder(kMenu); });
    engine::Scenes::Register(kMatch, [] { Placeholder(kMatch); });
    // Not the game's scenes: registered after them so their build indices stay 0..3.
    engine::Scenes::Register(showcase::kSceneName, showcase::Build);
    engine::Scenes::Register(watch_match::kSceneName, watch_match::Build);
}

}  // namespace scenes
