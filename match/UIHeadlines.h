#pragma once
// The match's animated headlines: one across the screen, or in split screen one in the middle of
// each half, turned the way its half is (the second half of the face-to-face layout is upside
// down), so neither runs across the divider. A long text shrinks rather than running off.
#include <functional>
#include <string>

#include "engine/Text.h"

namespace engine::ui2d {
class TextAnimation;
}

class UIHeadlines {
public:
    static constexpr float kHeadlineFontSize = 64.0f;
    static constexpr float kSplitHeadlineFontSize = 56.0f;

    // --- given by the layout ---
    engine::ui2d::TextAnimation* textEffect = nullptr;
    engine::ui2d::TextAnimation* textEffectCam2 = nullptr;  // the second half's

    // The first headline shows `text1`, then `onFinish` (at once without a headline, so the match
    // still moves on); the second half's shows `text2` while it is on.
    void Show(const engine::Text& text1, const engine::Text& text2, std::function<void()> onFinish,
              bool splitScreen);
    void UseSecondHalf(bool on);
    // Lays the two headlines out in the halves of a camera set-up turned `camRotation` degrees,
    // the second half turned round as well when the halves face each other.
    void PlaceInHalves(float camRotation, bool facing);

private:
    void Set(engine::ui2d::TextAnimation* headline, const engine::Text& text, bool splitScreen);
    // A headline turned across a half runs along the screen's height.
    static constexpr float kSplitHeadlineLength = 680.0f;
    // Along its half, it stays clear of the camera button between the halves.
    static constexpr float kSplitHeadlineWidth = 540.0f;
};
