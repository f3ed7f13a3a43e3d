/*
 * Lowers a widget's top by the banner gap. Start() picks the gap and subscribes UpdateAnchor() to
 * layer changes; applied_ holds what has already been taken off, so repeated calls move only by
 * the difference. OnDestroy() must unsubscribe, because the callback holds this object.
 */
#include "ui/TopAdsAnchor.h"

#include <algorithm>

#include "ads/Ads.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui2d/Widget.h"
#include "ui/widgets/NavigationManager.h"

void TopAdsAnchor::Start() {
    widget_ = gameObject().GetComponent<engine::ui2d::Widget>();
    const glm::ivec2 screen(engine::Input::screenWidth(), engine::Input::screenHeight());
    usedAdHeight = adHeight;
    if (checkInGameAds &&
        (Ads::instance().hideAdsInGame(gameMode, screen.x, screen.y) || !Ads::instance().shouldShowAds())) {
        usedAdHeight = noAdHeight;
        Ads::instance().hideBanner(true);
    }
    doubled_ = static_cast<float>(std::max(screen.x, screen.y)) >= screenDimensionFor2x;
    if (doubled_) usedAdHeight *= 2.0f;
    started = true;
    NavigationManager::onLayerChanged().Add(this, [this] { UpdateAnchor(); });
    UpdateAnchor();
}

void TopAdsAnchor::OnDestroy() {
    NavigationManager::onLayerChanged().RemoveOwner(this);
}

float TopAdsAnchor::gapUnits() const {
    // The doubling stands for a dense screen's pixels; the canvas already scales reference units to
    // the screen, so in units the gap is the undoubled height.
    return doubled_ ? usedAdHeight * 0.5f : usedAdHeight;
}

void TopAdsAnchor::UpdateAnchor() {
    if (!started || !widget_) return;
    const float d = gapUnits() - applied_;
    if (d == 0.0f) return;
    glm::vec2 p = widget_->position();
    if (onlyIncludeTopAnchor) {
        widget_->SetPosition({p.x, p.y - d});
    } else {
        // Losing d in height and moving the centre down by half of it keeps the bottom edge still:
        // height 600 at y 0 with d 60 becomes 540 at -30, so the top goes from 300 to 240.
        widget_->size.y -= d;
        widget_->SetPosition({p.x, p.y - d * 0.5f});
    }
    applied_ += d;
}
