#include "match/GameStartScript.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "match/MatchController.h"
#include "progression/profile/PlayerSettings.h"
#include "shop/catalogue/ShopItems.h"

void GameStartScript::Awake() {
    // The engine frees memory as it goes; there is no collector to run before the match.
    PlayerSettings& profile = PlayerSettings::instance();
    const std::string court =
        "Court/" + ShopItems::instance().GetCourt(profile.Model().usedCourt).textureName;
    for (const engine::MaterialPtr& m : courtMaterials)
        if (m) m->SetMainTexture(court);

    MatchParameters& p = MatchController::InitParameters();
    engine::GameObject* controller = gameMatch;
    if (p.gameMode == GameMode::Tutorial) {
        if (tutorialMatch) {
            controller = tutorialMatch;
        } else {
            // Until the guided match exists, the match the player chose is played as it is.
            engine::Log::Info("No tutorial in this scene; playing the chosen match itself");
            p.gameMode = p.originalGameMode;
        }
    } else if (p.gameMode == GameMode::Multiplayer) {
        controller = multiplayerMatch;
    }
    if (!controller) {
        engine::Log::Error("The match scene has no controller for this mode");
    } else {
        controller->SetActive(true);
    }
    if (keepScreenAwake) keepScreenAwake(true);

    profile.CountGameStarted();
}

void GameStartScript::OnDestroy() {
    if (keepScreenAwake) keepScreenAwake(false);
}
