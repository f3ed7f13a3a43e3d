/*
 * Shows how well a swipe was timed and returns the colour of its quality. Show moves the bar,
 * picks the text and restarts `qualityTime`; Update then ages that text and switches its label
 * off. `numWrongMoves` carries over between calls to Show, and is what brings a tip instead of the
 * plain text.
 */
#include "match/UITimingFeedback.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "match/UITimingSlider.h"

glm::vec4 UITimingFeedback::Show(float value, const glm::vec3& screenPos, int qualityIndex, bool onTable,
                                 bool showText, bool tips) {
    if (timingSlider) timingSlider->SetPosition(value);
    qualityTime = 0.0f;
    // Classes 0 and 1 end the row of poor timings; 2 and above lengthen it.
    numWrongMoves = qualityIndex < 2 ? 0 : numWrongMoves + 1;

    engine::Text text;
    if (qualityIndex == 1) {
        text = kQualityGood;
    } else if (qualityIndex == 0) {
        text = kQualityGreat;
    } else {
        const bool early = value < 0.0f;
        text = early ? kEarly : kLate;
        if (tips && numWrongMoves > 1) {
            const auto& choice = early ? kEarlyTips : kLateTips;
            text = choice[engine::Random::Range(0, 2)];
            // Starting over means the next tip needs two more poor timings: four in a row give
            // plain, tip, plain, tip.
            numWrongMoves = 0;
        }
    }

    if (showText && qualityLabel) {
        qualityLabel->gameObject().SetActive(true);
        // A hidden label was left out of the last layout and has no place to move from yet.
        if (!qualityLabel->layout().valid)
            if (auto* c = qualityLabel->canvas()) c->LayoutNow();
        qualityLabel->SetScreenPosition(glm::vec2(screenPos));
        // A wide aim replaces the text even for a good timing, while the returned colour still
        // follows the quality.
        qualityLabel->SetText(onTable ? text : kAimWide);
        qualityLabel->color = glm::vec4(1.0f);
        qualityLabel->alpha = 1.0f;
    }
    return ColorForQuality(qualityIndex);
}

glm::vec4 UITimingFeedback::ColorForQuality(int qualityIndex) const {
    glm::vec4 c = qualityIndex == 0 ? qualityGreatCol : qualityIndex == 1 ? qualityGoodCol : qualityBadCol;
    c.a = 1.0f;
    return c;
}

void UITimingFeedback::Update(float dt, bool hidden) {
    if (!qualityLabel) return;
    if (hidden) qualityLabel->gameObject().SetActive(false);
    // A label that is off stops here, so its time stands still until the next Show.
    if (!qualityLabel->gameObject().activeSelf()) return;
    qualityTime += dt;
    qualityLabel->alpha = std::clamp(1.0f - (qualityTime - qualityDuration + qualityFade), 0.0f, 1.0f);
    if (qualityTime > qualityDuration) qualityLabel->gameObject().SetActive(false);
}
