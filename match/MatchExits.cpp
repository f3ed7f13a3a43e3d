/*
 * Holds one program-wide set of exit callbacks, made on first use; resetting assigns fresh
 * defaults into that same object.
 */
#include "match/MatchExits.h"

#include "engine/Scenes.h"
#include "ui/widgets/NavigationManager.h"

MatchExits& MatchExits::instance() {
    static MatchExits exits;
    return exits;
}

void MatchExits::Reset() {
    instance() = MatchExits{};
}

void MatchExits::ToMenus() {
    instance().throughCurtain([] { engine::Scenes::LoadScene(NavigationManager::kMainSceneName); });
}
