#pragma once
// The animated hand of the guided first match: it draws the swipe to make over the 3D view, from
// a world point toward another, again and again, leaving a fading trail and a stretched stroke
// behind it, with a small dot at each end. The stroke is anchored to the world start point, so
// it follows the camera as it moves.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {
class Camera;
}
namespace engine::ui2d {
class Sprite;
}

// A fading trail of dots behind a moving 2D point. `time` is how long a dot stays; a negative
// time erases the trail and lays no dots.
class UITrailRenderer : public engine::Component {
public:
    float time = 0.3f;
    std::vector<engine::ui2d::Sprite*> dots;

    void Follow(glm::vec2 screenPoint);
    void Clear();
    void LateUpdate() override;

private:
    struct Point {
        glm::vec2 pos;
        float age;
    };
    std::vector<Point> points_;
};

class UIHand : public engine::Component {
public:
    engine::ui2d::Sprite* hand = nullptr;
    engine::ui2d::Sprite* trail = nullptr;
    engine::ui2d::Sprite* startSprite = nullptr;  // optional
    engine::ui2d::Sprite* endSprite = nullptr;    // optional
    UITrailRenderer* trailRend = nullptr;
    // The world camera the stroke's points are seen through; the main camera when not set. The
    // 2D overlay is laid out in screen pixels, which stand for the UI camera's space.
    engine::Camera* worldCamera = nullptr;

    glm::vec3 origin{0.0f};     // world point where the stroke starts
    glm::vec2 direction{0.0f};  // the stroke on screen
    glm::vec2 ortoDirection{0.0f};
    float ortoRadius = 0.0f;
    float time_ = 0.0f;  // stroke progress 0..1
    std::function<void()> onComplete;
    float cachedTrailTime = 0.0f;
    int setTimeAfter = -1;

    // The hand with its stroke, trail and end dots under a canvas or widget, hidden.
    static UIHand* Build(engine::Component* parent);

    void PointFromTo(const glm::vec3& from, const glm::vec3& to, float ortoRadius);
    void Hide(bool shouldHide);
    bool isShown() const;
    // Strokes completed since the hand was built.
    int strokes() const { return strokes_; }

    void Update() override;

private:
    glm::vec2 Project(const glm::vec3& world) const;
    void UpdatePosition();
    int strokes_ = 0;
};
