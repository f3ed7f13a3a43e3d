/*
 * Moves one property of an object from a start to an end value over time. A Begin function stores
 * both ends and calls Play; Update then turns the elapsed time into a position between 0 and 1,
 * eases it and hands the factor to the subclass's Sample. A tween that runs once disables itself
 * at the end and raises onFinished, while the other styles go on.
 */
#include "engine/ui2d/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui2d/Widget.h"

namespace engine::ui2d {

float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::EaseIn:
            return t * t;
        case Ease::EaseOut:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::EaseInOut:
            return t * t * (3.0f - 2.0f * t);
        case Ease::OutBack: {
            // Overshoots by about 10 % before settling: the "pop" of a badge or a letter.
            const float c = 1.70158f;
            float u = t - 1.0f;
            // Halfway, u is -0.5 and the result 1 - 0.338 + 0.425 = 1.09, already past the end; at
            // t = 1 it is exactly 1.
            return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
        }
    }
    return t;
}

void Tween::Play() {
    elapsed_ = 0.0f;
    factor_ = 0.0f;
    playing_ = true;
    SetEnabled(true);
    // With a delay, the object keeps its present look until the delay is over.
    if (delay <= 0.0f) Sample(ApplyEase(ease, 0.0f));
}

void Tween::Update() {
    if (!playing_) return;
    elapsed_ += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    World& world = World::Current();
    if (elapsed_ < delay) {
        // Nothing moves until the delay is over: a resting window may sleep until then.
        const float scale = ignoreTimeScale ? 1.0f : Time::timeScale();
        // At half speed, 1 s of remaining delay takes 2 real seconds. When time stands still the
        // delay cannot run out, so no frame is asked for.
        if (scale > 0.0f) world.RequestFrame(world.clocks().realtime + (delay - elapsed_) / scale);
        return;
    }
    world.RequestFrame(world.clocks().realtime);
    // Time past the delay counts towards the motion. A duration of zero goes straight to the end.
    float t = duration > 0.0f ? (elapsed_ - delay) / duration : 1.0f;
    bool done = false;
    if (style == Style::Once) {
        done = t >= 1.0f;
        t = std::min(t, 1.0f);
    } else if (style == Style::Loop) {
        // Keeps the fraction: 2.3 becomes 0.3.
        t = t - std::floor(t);
    } else {
        float cycle = std::fmod(t, 2.0f);
        // Runs there and back: 1.3 becomes 0.7.
        t = cycle <= 1.0f ? cycle : 2.0f - cycle;
    }
    factor_ = ApplyEase(ease, t);
    Sample(factor_);
    if (done) {
        playing_ = false;
        SetEnabled(false);
        // The callback may start this tween again; it then belongs to the new run.
        onFinished.Raise();
    }
}

namespace {
Widget* W(Component* c) {
    return c->gameObject().GetComponent<Widget>();
}
}  // namespace

TweenAlpha* TweenAlpha::Begin(GameObject* go, float duration, float to) {
    Widget* w = go->GetComponent<Widget>();
    return Begin(go, duration, w ? w->alpha : 1.0f, to);
}
TweenAlpha* TweenAlpha::Begin(GameObject* go, float duration, float from, float to) {
    auto* t = Prepare<TweenAlpha>(go, duration);
    t->from = from;
    t->to = to;
    t->Play();
    return t;
}
void TweenAlpha::Sample(float f) {
    if (Widget* w = W(this)) w->alpha = from + (to - from) * f;
}

TweenColor* TweenColor::Begin(GameObject* go, float duration, glm::vec4 to) {
    auto* t = Prepare<TweenColor>(go, duration);
    Widget* w = go->GetComponent<Widget>();
    t->from = w ? w->color : glm::vec4(1.0f);
    t->to = to;
    t->Play();
    return t;
}
void TweenColor::Sample(float f) {
    if (Widget* w = W(this)) w->color = glm::mix(from, to, f);
}

TweenScale* TweenScale::Begin(GameObject* go, float duration, glm::vec3 to) {
    auto* t = Prepare<TweenScale>(go, duration);
    // Starts from the present scale, so a new tween picks up where the object stands.
    t->from = go->transform().localScale();
    t->to = to;
    t->Play();
    return t;
}
void TweenScale::Sample(float f) {
    // The mix is not limited to the two ends, so OutBack can overshoot: from 0 to 2, a factor of
    // 1.09 gives 2.18.
    transform().SetLocalScale(glm::mix(from, to, f));
}

TweenRotation* TweenRotation::Begin(GameObject* go, float duration, glm::vec3 toDegrees) {
    auto* t = Prepare<TweenRotation>(go, duration);
    t->from = QuatToEuler(go->transform().localRotation());
    t->to = toDegrees;
    t->Play();
    return t;
}
void TweenRotation::Sample(float f) {
    // Blends each angle by itself and does not look for the shorter way: 0 to 270 turns three
    // quarters round.
    transform().SetLocalEulerAngles(glm::mix(from, to, f));
}

TweenPosition* TweenPosition::Begin(GameObject* go, float duration, glm::vec3 to) {
    auto* t = Prepare<TweenPosition>(go, duration);
    t->from = go->transform().localPosition();
    t->to = to;
    t->Play();
    return t;
}
void TweenPosition::Sample(float f) {
    transform().SetLocalPosition(glm::mix(from, to, f));
}

}  // namespace engine::ui2d
