#include "app/Autoplay.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "players/HumanPlayer.h"
#include "players/PlayerCamera.h"
#include "players/ScriptedHuman.h"

namespace autoplay {
namespace {

struct Scripts {
    std::vector<HumanPlayer*> humans;
    std::vector<std::unique_ptr<ScriptedHuman>> people;
    // A scene was loaded since the scripts were made: their players and cameras are gone, even
    // where the new ones were allocated at the old addresses (the lesson's person and the career
    // match's after it often are, and a script kept then aimed through a camera that was freed).
    bool sceneChanged = true;
};

const engine::Camera* ViewOf(const HumanPlayer* human) {
    return human->myCamera ? human->myCamera->view() : nullptr;
}

void AddScriptedFingers(Scripts& s, engine::Input::FrameState& frame) {
    std::vector<HumanPlayer*> humans = engine::World::Current().FindObjectsOfType<HumanPlayer>();
    // A new match (or none) means new players: the old scripts hold pointers that are gone.
    if (s.sceneChanged || humans != s.humans) {
        s.sceneChanged = false;
        s.people.clear();
        s.humans = humans;
        for (HumanPlayer* h : humans) s.people.push_back(std::make_unique<ScriptedHuman>(h, ViewOf(h)));
    }
    for (auto& person : s.people) person->AddTouches(frame);
}

}  // namespace

void Install() {
    auto scripts = std::make_shared<Scripts>();
    engine::Scenes::onSceneLoaded().Add([scripts](const std::string&) { scripts->sceneChanged = true; });
    engine::Input::SetFrameFilter(
        [scripts](engine::Input::FrameState& frame) { AddScriptedFingers(*scripts, frame); });
}

}  // namespace autoplay
