#pragma once
// What a match scene gives its controller before switching the controller's object on: the court
// it plays on, the templates it makes its ball and players from, the display and the sound, and
// the few settings of the mode. The controller reads it from its set-up on; nothing else of the
// controller is written from outside.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}
class CameraController;
class MatchUI;
class PositionFollower;
class Table;

struct MatchSetup {
    Table* table = nullptr;
    CameraController* camera = nullptr;
    PositionFollower* trail = nullptr;
    std::function<engine::GameObject*()> ballTemplate;
    std::function<engine::GameObject*(const std::string& name)> characterTemplate;
    // The match display; null in headless simulations, which show nothing.
    MatchUI* ui = nullptr;

    // --- the sound: clip names, the one-shot source and the looping crowd (both empty when the
    // scene has no sound) ---
    std::string racketHitClip = "racketHit";
    std::string cheerGood = "cheerGood";
    std::string cheerBad = "cheerBad";
    std::string excitement = "excitement";
    std::function<void(const std::string& clip, float volume)> ambience;
    std::function<void(float volume)> crowd;
    float normalCrowdLevel = 1.0f;
    float quietCrowdLevel = 0.5f;

    // The game-time scale of play.
    float timeScale = 0.8f;
    bool testHorizontalShots = false;
    // The guided first match: the display gives no timing tips. Cleared when the lesson ends.
    bool isInTutorial = false;
    // Cleared for matches that must never stop for a replay: online matches (the peer plays on)
    // and the guided tutorial (its controller clears it, or `isInTutorial` is set).
    bool replayAllowed = true;
    // For a match nobody looks at (the simulator, the balance report's person): the ball is put
    // away in the frame a point is decided, instead of flying on loose, under the physics engine,
    // until the next serve. Nothing of the match reads a ball out of play, so only what a viewer
    // would see changes.
    bool parkBallBetweenPoints = false;
};
