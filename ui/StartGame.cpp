/*
 * Pulses the object between two scales in unscaled time, so a changed time scale does not affect
 * it, and loads the main scene on startGame().
 */
#include "ui/StartGame.h"

#include <algorithm>
#include <utility>

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/PublisherServices.h"

void StartGame::Update() {
    lastTime += engine::Time::unscaledDeltaTime();
    // A zero or negative duration counts as finished, which avoids dividing by zero.
    const float f = animationTime > 0.0f ? std::clamp(lastTime / animationTime, 0.0f, 1.0f) : 1.0f;
    transform().SetLocalScale(from + (to - from) * f);
    if (f < 1.0f) return;
    std::swap(from, to);
    lastTime = 0.0f;
}

void StartGame::startGame() {
    engine::Scenes::LoadScene(NavigationManager::kMainSceneName);
}

void StartGame::Hide() {
    PublisherServices::ShowPrivacyPolicy();
}
