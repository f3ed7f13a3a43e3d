/*
 * Drives a label's per-letter scale and alpha from a running clock. Play rewinds the clock and
 * draws time zero at once; each Update then advances it, restyles the letters through Apply and,
 * when the total duration is reached, stops and runs the callback. The label is looked up on each
 * use, so without one the clock still runs and the callback still comes.
 */
#include "engine/ui2d/TextAnimation.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui2d/Tween.h"

namespace engine::ui2d {

void TextAnimation::SetText(const engine::Text& text) {
    if (Label* l = Target()) {
        l->SetText(text);
        l->glyphStyles.clear();
    }
}

const std::string& TextAnimation::text() const {
    static const std::string kEmpty;
    Label* l = Target();
    return l ? l->text() : kEmpty;
}

float TextAnimation::totalDuration() const {
    Label* l = Target();
    // An empty text counts as one letter. With the defaults, 5 letters take 4 * 0.05 + 0.25 = 0.45
    // s to come in, so the run lasts 0.45 + 1 + 0.3 = 1.75 s.
    int n = l ? std::max(l->letterCount(), 1) : 1;
    float entrance = style == Style::Fade ? letterDuration : (n - 1) * letterInterval + letterDuration;
    return entrance + hold + fadeOut;
}

void TextAnimation::Play(std::function<void()> onFinished) {
    onFinished_ = std::move(onFinished);
    time_ = 0.0f;
    playing_ = true;
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    Apply(0.0f);
}

void TextAnimation::Stop() {
    playing_ = false;
    onFinished_ = nullptr;
}

void TextAnimation::Apply(float t) {
    Label* l = Target();
    if (!l) return;
    int n = l->letterCount();
    l->glyphStyles.assign(static_cast<std::size_t>(n), GlyphStyle{});
    float entranceEnd = totalDuration() - hold - fadeOut;
    // With those 5 letters the fade starts at 1.45 s, and at 1.6 s it stands at 1 - 0.15 / 0.3 =
    // 0.5. A fadeOut of zero cuts to hidden without dividing.
    float fade = t <= entranceEnd + hold ? 1.0f
                 : fadeOut > 0.0f        ? std::clamp(1.0f - (t - entranceEnd - hold) / fadeOut, 0.0f, 1.0f)
                                         : 0.0f;
    for (int i = 0; i < n; ++i) {
        GlyphStyle& s = l->glyphStyles[static_cast<std::size_t>(i)];
        float start = style == Style::Fade ? 0.0f : i * letterInterval;
        float u = letterDuration > 0.0f ? std::clamp((t - start) / letterDuration, 0.0f, 1.0f)
                                        : (t >= start ? 1.0f : 0.0f);
        switch (style) {
            case Style::PopLetters:
                s.scale = ApplyEase(Ease::OutBack, u);
                s.alpha = std::min(1.0f, u * 3.0f);
                break;
            case Style::Typewriter:
                s.alpha = u > 0.0f ? 1.0f : 0.0f;
                break;
            case Style::Fade:
                s.alpha = u;
                break;
        }
        s.alpha *= fade;
    }
}

void TextAnimation::Update() {
    if (!playing_) return;
    World::Current().RequestFrame(World::Current().clocks().realtime);
    time_ += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    Apply(time_);
    if (time_ < totalDuration()) return;
    playing_ = false;
    // Moved out first: the callback commonly plays the next text on this same animation.
    auto callback = std::move(onFinished_);
    // A moved-from function may still hold something. Clearing it before the call keeps a callback
    // set by a nested Play.
    onFinished_ = nullptr;
    if (callback) callback();
}

}  // namespace engine::ui2d
