#pragma once
// Tweens: components that move one property of their object from a start value to an end value
// over a duration, after a delay, with an easing curve, on game time (stands still while the
// game is paused) or on real time (`ignoreTimeScale`, for pause menus). A tween played once
// raises onFinished exactly once, at its end, then disables itself.
//
//   engine::ui2d::TweenScale::Begin(thumb, 0.1f, {1, 1, 1});   // from its current scale
//   auto* fade = engine::ui2d::TweenAlpha::Begin(badge, 0.15f, 0.0f, 1.0f);  // from, to
//   fade->onFinished.Add([] { ... });
//
// Begin on an object that already has a tween of that kind restarts it, dropping the callbacks
// of the run it replaces.
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

namespace engine::ui2d {

enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, OutBack };
float ApplyEase(Ease ease, float t);

class Tween : public Component {
public:
    enum class Style { Once, Loop, PingPong };
    float duration = 0.3f;
    float delay = 0.0f;
    Ease ease = Ease::Linear;
    Style style = Style::Once;
    bool ignoreTimeScale = false;
    Event<> onFinished;

    // Starts from the beginning; the start value shows at once unless there is a delay.
    void Play();
    bool isPlaying() const { return playing_; }
    // The eased progress last applied, 0..1.
    float factor() const { return factor_; }
    // Applies the value at a progress 0..1 (eased already).
    virtual void Sample(float easedFactor) = 0;

    void Update() override;

protected:
    template <class T>
    static T* Prepare(GameObject* go, float duration) {
        T* t = go->GetComponent<T>();
        if (!t) t = go->AddComponent<T>();
        t->onFinished.Clear();
        t->duration = duration;
        t->delay = 0.0f;
        t->style = Style::Once;
        return t;
    }

private:
    float elapsed_ = 0.0f;
    float factor_ = 0.0f;
    bool playing_ = false;
};

class TweenAlpha : public Tween {
public:
    float from = 1.0f, to = 1.0f;
    static TweenAlpha* Begin(GameObject* go, float duration, float to);
    static TweenAlpha* Begin(GameObject* go, float duration, float from, float to);
    void Sample(float f) override;
};

class TweenColor : public Tween {
public:
    glm::vec4 from{1.0f}, to{1.0f};
    static TweenColor* Begin(GameObject* go, float duration, glm::vec4 to);
    void Sample(float f) override;
};

class TweenScale : public Tween {
public:
    glm::vec3 from{1.0f}, to{1.0f};
    static TweenScale* Begin(GameObject* go, float duration, glm::vec3 to);
    void Sample(float f) override;
};

// Euler angles in degrees, blended per axis (a turn of 90° about z for the camera button).
class TweenRotation : public Tween {
public:
    glm::vec3 from{0.0f}, to{0.0f};
    static TweenRotation* Begin(GameObject* go, float duration, glm::vec3 toDegrees);
    void Sample(float f) override;
};

class TweenPosition : public Tween {
public:
    glm::vec3 from{0.0f}, to{0.0f};
    static TweenPosition* Begin(GameObject* go, float duration, glm::vec3 to);
    void Sample(float f) override;
};

}  // namespace engine::ui2d
