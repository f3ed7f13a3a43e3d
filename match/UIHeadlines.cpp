/*
 * Fits a text to its label, starts the headline animations and, for split screen, places each
 * headline in its own half. Show puts both headlines through Set, but only the first carries the
 * finish callback, so nothing waits for the second. UseSecondHalf switches the second headline's
 * object on or off, and Show reads that same state to decide whether to play it.
 */
#include "match/UIHeadlines.h"

#include <array>
#include <cmath>
#include <utility>

#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Layouts.h"
#include "engine/ui2d/TextAnimation.h"

void UIHeadlines::Set(engine::ui2d::TextAnimation* headline, const engine::Text& text, bool splitScreen) {
    auto* label = headline->GetComponent<engine::ui2d::Label>();
    if (label) {
        if (!label->layout().valid)
            if (auto* c = label->canvas()) c->LayoutNow();
        // A long name in a headline shrinks rather than running off its half of split screen.
        engine::ui2d::FitText(label, text, splitScreen ? kSplitHeadlineFontSize : kHeadlineFontSize);
    }
    headline->SetText(text);
}

void UIHeadlines::Show(const engine::Text& text1, const engine::Text& text2, std::function<void()> onFinish,
                       bool splitScreen) {
    if (textEffect) {
        Set(textEffect, text1, splitScreen);
        textEffect->Play(std::move(onFinish));
    } else if (onFinish) {
        onFinish();
    }
    // Played without a callback, so `onFinish` is not handed over twice when both headlines run.
    if (textEffectCam2 && textEffectCam2->gameObject().activeSelf()) {
        Set(textEffectCam2, text2, splitScreen);
        textEffectCam2->Play();
    }
}

void UIHeadlines::UseSecondHalf(bool on) {
    if (textEffectCam2) textEffectCam2->gameObject().SetActive(on);
}

void UIHeadlines::PlaceInHalves(float camRotation, bool facing) {
    const std::array<std::pair<engine::ui2d::TextAnimation*, float>, 2> halves{
        {{textEffect, camRotation}, {textEffectCam2, camRotation + (facing ? 180.0f : 0.0f)}}};
    for (std::size_t i = 0; i < halves.size(); ++i) {
        engine::ui2d::TextAnimation* headline = halves[i].first;
        auto* label = headline ? headline->GetComponent<engine::ui2d::Label>() : nullptr;
        if (!label) continue;
        // A quarter and three quarters of the width are the middles of the left and right halves.
        const float x = i == 0 ? 0.25f : 0.75f;
        label->anchorMin = label->anchorMax = {x, 0.5f};
        label->pivot = {0.5f, 0.5f};
        label->SetPosition({0.0f, 0.0f});
        // The remainder by 180 tells a quarter turn from an upright or upside-down headline: 270
        // leaves 90 and counts as turned, 180 leaves 0 and does not.
        const bool turned = std::fmod(std::abs(halves[i].second), 180.0f) > 1.0f;
        // Across its half when turned a quarter, else along it, clear of the camera button between
        // the halves.
        label->size =
            turned ? glm::vec2(kSplitHeadlineLength, 100.0f) : glm::vec2(kSplitHeadlineWidth, 100.0f);
        label->transform().SetLocalEulerAngles({0.0f, 0.0f, halves[i].second});
    }
}
