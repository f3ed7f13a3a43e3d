#pragma once
// What the human player shows while a person plays: the marker of the coming contact point, the
// serve bar beside the player, the ring closing on the coming ball, the multi-finger warning and,
// in the guided first match, the hand drawing the swipe. The match display implements it. Marks
// that follow the court are drawn as the player's own camera shows them (`view`; null: the main
// camera), so each half of a split screen shows its own.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/Text.h"
#include "players/PlayerDisplay.h"

namespace engine {
class Camera;
}

class HumanDisplay : public PlayerDisplay {
public:
    virtual void ShowAlert(const engine::Text& text) = 0;
    virtual void HideAlert() = 0;

    virtual void ShowBallMarker(const glm::vec3& at, float scale) = 0;
    virtual void SetBallMarkerScale(float scale) = 0;
    virtual void HideBallMarker() = 0;
    virtual void HideAimPointers() = 0;

    // The serve bar at `value` (-1..1) with its best and good bands (the largest |value| grading
    // best, x, and good, y), beside the serving player standing at `player`.
    virtual void ShowServeBar(float value, const glm::vec2& bands, const engine::Camera* view,
                              const glm::vec3& player) = 0;
    virtual void HideServeBar() = 0;

    // The ring around the coming ball: `secondsLeft` (game time) until the swipe grades best,
    // negative once the moment has passed.
    virtual void ShowSwipeCue(float secondsLeft, const engine::Camera* view, const glm::vec3& ball) = 0;
    virtual void HideSwipeCue() = 0;

    // The hand drawing the swipe from `from` to `to` (world points) again and again, bulging
    // sideways by `ortoRadius` of its length; `onStroke` after each stroke, to choose the next.
    virtual void PointHand(const glm::vec3& from, const glm::vec3& to, float ortoRadius) = 0;
    virtual void SetHandStrokeListener(std::function<void()> onStroke) = 0;
    virtual void HideHand() = 0;
};
