#pragma once
// The desktop's stand-in for the outside ad networks: one interstitial or one rewarded video at a
// time, each plainly a sample. An interstitial can be closed once its delay has passed; a rewarded
// video counts down and reports completion once, or is closed early and reports nothing earned.
// The overlay on screen (ui/AdSimulatorOverlay) only draws this state and forwards the close button.
#include <functional>
#include <memory>
#include <string>

#include "shop/RewardedVideo.h"

class AdSimulator : public RewardedVideo {
public:
    enum class Showing { None, Interstitial, RewardedVideo };

    float interstitialCloseDelay = 3.0f;
    float videoSeconds = 5.0f;

    // The program's one simulator (created on first use, installed as the rewarded video).
    static std::shared_ptr<AdSimulator> instance();

    void ShowInterstitial(const std::string& placement);
    // Rewarded video: onFinished(true) when the countdown completed, (false) when closed early or
    // when another ad is already showing.
    void Show(std::function<void(bool completed)> onFinished) override;
    // The countdown, in real seconds (ads run while the game is paused).
    void Tick(float realSeconds);
    // The close button; an interstitial closes only after its delay.
    void Close();
    // What a network reports when a video ends; only the first report of a video counts.
    void ReportVideoCompleted();

    // Nothing showing, no banner, counters at zero (program start, tests).
    void Reset();

    void SetBanner(bool visible) { bannerVisible_ = visible; }
    bool bannerVisible() const { return bannerVisible_; }
    Showing showing() const { return showing_; }
    bool canClose() const;
    // Seconds left of the delay or the countdown.
    float remaining() const;
    const std::string& placement() const { return placement_; }
    int interstitialsShown() const { return interstitials_; }
    int videosCompleted() const { return completed_; }

private:
    Showing showing_ = Showing::None;
    float elapsed_ = 0.0f;
    std::string placement_;
    std::function<void(bool)> onFinished_;
    bool bannerVisible_ = false;
    int interstitials_ = 0;
    int completed_ = 0;
};
