#pragma once
// Keeps a screen's layout clear of the banner along the top: the widget's top edge moves down by
// the banner's height (or by a sliver where no banner shows, as in split-screen and tutorial
// matches), and with onlyIncludeTopAnchor the whole widget moves instead of stretching.
#include "engine/Component.h"

namespace engine::ui2d {
class Widget;
}

class TopAdsAnchor : public engine::Component {
public:
    float adHeight = 60.0f;
    float noAdHeight = 10.0f;
    float screenDimensionFor2x = 800.0f;
    bool checkInGameAds = false;
    bool onlyIncludeTopAnchor = false;
    // The match's mode, for the in-game rule.
    int gameMode = 0;
    float usedAdHeight = 0.0f;
    bool started = false;

    void Start() override;
    void OnDestroy() override;
    // The gap in the canvas's reference units.
    float gapUnits() const;
    void UpdateAnchor();

private:
    engine::ui2d::Widget* widget_ = nullptr;
    float applied_ = 0.0f;
    bool doubled_ = false;
};
