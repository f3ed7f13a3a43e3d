#pragma once
// The feedback after each swipe: the timing bar moved to the timing (early left, late right), the
// quality text at the finger ("继续保持", "非常棒", "早了" or "晚了", a tip after two poor timings in a
// row, or the hint that the aim was wide), fading out after `qualityDuration`, and the colour of
// the quality class, which the ball's trail takes.
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/Text.h"

namespace engine::ui2d {
class Label;
}
class UITimingSlider;

class UITimingFeedback {
public:
    // The game's own texts.
    static inline const engine::Text kQualityGreat = engine::tr("非常棒");
    static inline const engine::Text kQualityGood = engine::tr("继续保持");
    static inline const engine::Text kEarly = engine::tr("早了");
    static inline const engine::Text kLate = engine::tr("晚了");
    static inline const std::array<engine::Text, 2> kEarlyTips{engine::tr("稍微晚一点挥拍！"),
                                                               engine::tr("等一下再挥拍！")};
    static inline const std::array<engine::Text, 2> kLateTips{engine::tr("再早一点挥拍！"),
                                                              engine::tr("尽早开始挥拍！")};
    static inline const engine::Text kAimWide = engine::tr("偏宽了，试着调整一下方向！");

    // --- given by the layout ---
    UITimingSlider* timingSlider = nullptr;
    engine::ui2d::Label* qualityLabel = nullptr;
    glm::vec4 qualityGreatCol{0.2f, 1.0f, 0.3f, 1.0f};
    glm::vec4 qualityGoodCol{1.0f, 0.85f, 0.1f, 1.0f};
    glm::vec4 qualityBadCol{1.0f, 0.25f, 0.2f, 1.0f};
    float qualityTime = 0.0f;
    float qualityDuration = 3.0f;
    float qualityFade = 0.2f;
    int numWrongMoves = 0;

    // The bar and the quality text for a timing (`value` < 0: early) of quality class
    // `qualityIndex` (0 the best) at `screenPos` (screen pixels, origin bottom-left, like
    // touches); `showText` off (split screen) shows no text, `tips` off (the lesson) gives no
    // tips. Returns the class's colour.
    glm::vec4 Show(float value, const glm::vec3& screenPos, int qualityIndex, bool onTable, bool showText,
                   bool tips);
    glm::vec4 ColorForQuality(int qualityIndex) const;
    // Each frame: the text fades out; `hidden` (a replay plays) takes it away at once.
    void Update(float dt, bool hidden);
};
