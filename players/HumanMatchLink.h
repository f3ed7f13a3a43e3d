#pragma once
// What a human player needs of its match beyond the common link: the pause and split-screen
// state and the display it drives (timing feedback, ball marker, serve bar, warning text). A match
// that hosts humans implements this; every display call may be left empty.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/Text.h"
#include "players/PlayerMatchLink.h"

namespace engine {
class Transform;
}
class HumanPlayer;

class HumanMatchLink : public PlayerMatchLink {
public:
    virtual bool isMatchPaused() const { return false; }
    virtual bool isSplitScreen() const { return false; }
    // Timing feedback: value < 0 early, > 0 late; quality 0 best, 1 good, 2+ poor.
    virtual void ShowTiming(HumanPlayer*, float /*value*/, const glm::vec3& /*screenPos*/, int /*quality*/,
                            bool /*landingIsIn*/, float /*spinX*/) {}
    virtual void OnCanCompleteSwing(HumanPlayer*) {}
    virtual void ShowAlert(const engine::Text&) {}
    virtual void HideAlert() {}
    virtual void ShowBallMarker(const glm::vec3& /*pos*/, float /*scale*/) {}
    virtual void SetBallMarkerScale(float) {}
    virtual void HideBallMarker() {}
    virtual void HideAimPointers() {}
    // The serve bar beside the player (value -1..1); hidden again once the serve is struck.
    virtual void ShowServeTimingBar(HumanPlayer*, float /*value*/, engine::Transform* /*beside*/) {}
    virtual void HideServeTimingBar(HumanPlayer*) {}
    // The ring closing on the coming ball: `secondsLeft` (game time) until the swipe grades best,
    // negative once the moment has passed.
    virtual void ShowSwipeCue(HumanPlayer*, float /*secondsLeft*/, const glm::vec3& /*ball*/) {}
    virtual void HideSwipeCue(HumanPlayer*) {}

    // --- what the lesson's guidance shows (empty outside the tutorial) ---
    // The game-time scale of play, to return to after a slow-motion or frozen moment.
    virtual float PlayTimeScale() const { return 1.0f; }
    // The bubble over the trainer, until replaced or hidden.
    virtual void ShowTutorialNotification(const engine::Text&) {}
    // The same bubble pointing at a world point instead.
    virtual void ShowNotificationOnWorld(const glm::vec3& /*pos*/, const engine::Text&) {}
    virtual void HideTutorialNotification() {}
    // The hand drawing the swipe from `from` to `to` (world points), again and again.
    virtual void PointHand(const glm::vec3& /*from*/, const glm::vec3& /*to*/, float /*ortoRadius*/) {}
    // Called after each of the hand's strokes, to choose the next one.
    virtual void SetHandStrokeListener(std::function<void()>) {}
    virtual void HideHand() {}
};
