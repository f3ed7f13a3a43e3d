/*
 * Sets up a match between two computer players and, once it has ended, loads the same scene again,
 * so matches follow each other without input. Build hands over the parameters before it creates
 * the match. A separate component then polls the match each frame for its end.
 */
#include "app/WatchMatch.h"

#include <memory>

#include "app/MatchDressing.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "match/AiMatchController.h"
#include "match/InstantReplay.h"
#include "match/MatchController.h"
#include "match/MatchParameters.h"
#include "match/MatchScene.h"
#include "match/MatchSimulator.h"
#include "match/MatchUI.h"

namespace watch_match {
namespace {
// When a match is over, the next one starts after a short pause.
class NextMatch : public engine::Component {
public:
    AiMatchController* match = nullptr;
    float doneFor = 0.0f;
    void Update() override {
        if (!match || !match->isGameDone()) return;
        // Time adds up only after the game is done; from 3 seconds on the scene is requested, and
        // loadPending keeps later frames from requesting it again.
        doneFor += engine::Time::deltaTime();
        if (doneFor >= 3.0f && !engine::Scenes::loadPending()) engine::Scenes::LoadScene(kSceneName);
    }
};
}  // namespace

void InstallDresser() {
    match_dressing::Install();
}

void Build() {
    InstallDresser();
    auto parameters = std::make_shared<MatchParameters>();
    parameters->gameMode = GameMode::GameModeArcade;
    MatchController::SetInitParameters(parameters);
    // Neighbours high on the ladder play the longest rallies.
    int first = engine::Random::Range(17, 22);
    // The two indices lie three apart: a draw of 17 meets 20.
    AiMatchController* match = BuildAiMatch(first, first + 3, true);
    if (match->replay()) {
        auto* canvas = engine::GameObject::Create("WatchMatch.UI")->AddComponent<engine::ui2d::Canvas>();
        auto* mark = engine::ui2d::Label::Create(canvas, MatchUI::kReplay, 56, {520.0f, 300.0f});
        mark->color = {1.0f, 0.85f, 0.2f, 1.0f};
        // Starts hidden; the replay is handed the whole object, not just the label.
        mark->gameObject().SetActive(false);
        match->replay()->mark = &mark->gameObject();
    }
    engine::GameObject::Create("WatchMatch.Next")->AddComponent<NextMatch>()->match = match;
}

}  // namespace watch_match
