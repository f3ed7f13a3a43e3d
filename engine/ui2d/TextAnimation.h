#pragma once
// Animated headline texts: set a text, play its animation, hear back once it is over. The
// letters come in one after another (popping up from nothing, or typed), the text holds, then
// fades away; the finished callback runs exactly once per Play, after the fade. A new Play
// before the end replaces the running one, whose callback is dropped.
//
//   auto* fx = headline->gameObject().AddComponent<engine::ui2d::TextAnimation>();
//   fx->SetText(engine::tr("继续保持"));
//   fx->Play([] { /* next serve */ });
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/ui2d/Label.h"

namespace engine::ui2d {

class TextAnimation : public Component {
public:
    enum class Style { PopLetters, Typewriter, Fade };
    Style style = Style::PopLetters;
    float letterInterval = 0.05f;  // seconds between two letters' starts
    float letterDuration = 0.25f;  // one letter's entrance
    float hold = 1.0f;             // the whole text standing
    float fadeOut = 0.3f;
    bool ignoreTimeScale = false;

    void SetText(const engine::Text& text);
    const std::string& text() const;
    void Play(std::function<void()> onFinished = {});
    void Stop();  // ends without calling back; the text stays as it is
    bool isPlaying() const { return playing_; }
    // Length of one run for the current text.
    float totalDuration() const;

    void Update() override;

private:
    Label* Target() const { return gameObject().GetComponent<Label>(); }
    void Apply(float t);

    bool playing_ = false;
    float time_ = 0.0f;
    std::function<void()> onFinished_;
};

}  // namespace engine::ui2d
