/*
 * Runs one sample ad at a time as a small state machine driven by Tick. Showing an ad resets the
 * elapsed time, and Close or a completed countdown returns the state to None. A rewarded video's
 * callback is moved out and the state cleared before it is called, so it runs once and may itself
 * start another ad.
 */
#include "ads/AdSimulator.h"

#include <algorithm>

#include "engine/Log.h"

std::shared_ptr<AdSimulator> AdSimulator::instance() {
    static std::shared_ptr<AdSimulator> held = std::make_shared<AdSimulator>();
    return held;
}

void AdSimulator::ShowInterstitial(const std::string& placement) {
    if (showing_ != Showing::None) return;
    showing_ = Showing::Interstitial;
    elapsed_ = 0.0f;
    placement_ = placement;
    ++interstitials_;
    engine::Log::Info("[ad simulator] Sample interstitial (" + placement + ")");
}

void AdSimulator::Show(std::function<void(bool completed)> onFinished) {
    // A busy simulator answers false at once and leaves the running ad and its callback alone.
    if (showing_ != Showing::None) {
        if (onFinished) onFinished(false);
        return;
    }
    showing_ = Showing::RewardedVideo;
    elapsed_ = 0.0f;
    placement_ = "rewarded video";
    onFinished_ = std::move(onFinished);
    engine::Log::Info("[ad simulator] Sample rewarded video");
}

void AdSimulator::Tick(float realSeconds) {
    if (showing_ == Showing::None) return;
    // Negative time is treated as zero, so the countdown never runs backwards.
    elapsed_ += std::max(0.0f, realSeconds);
    if (showing_ == Showing::RewardedVideo && elapsed_ >= videoSeconds) ReportVideoCompleted();
}

bool AdSimulator::canClose() const {
    // A video may be closed at any moment, at the price of its reward; an interstitial must first
    // wait out its delay.
    return showing_ == Showing::RewardedVideo ||
           (showing_ == Showing::Interstitial && elapsed_ >= interstitialCloseDelay);
}

float AdSimulator::remaining() const {
    float total = showing_ == Showing::Interstitial ? interstitialCloseDelay : videoSeconds;
    return showing_ == Showing::None ? 0.0f : std::max(0.0f, total - elapsed_);
}

void AdSimulator::Close() {
    if (showing_ == Showing::Interstitial) {
        if (elapsed_ < interstitialCloseDelay) return;
        showing_ = Showing::None;
        return;
    }
    if (showing_ == Showing::RewardedVideo) {
        showing_ = Showing::None;
        auto done = std::move(onFinished_);
        onFinished_ = nullptr;
        engine::Log::Info("[ad simulator] Rewarded video closed early");
        if (done) done(false);
    }
}

void AdSimulator::ReportVideoCompleted() {
    // A report after an early close finds no video showing and earns nothing.
    if (showing_ != Showing::RewardedVideo || !onFinished_) return;
    showing_ = Showing::None;
    auto done = std::move(onFinished_);
    onFinished_ = nullptr;
    ++completed_;
    engine::Log::Info("[ad simulator] Rewarded video completed");
    done(true);
}

// A pending callback is dropped without being called.
void AdSimulator::Reset() {
    showing_ = Showing::None;
    elapsed_ = 0.0f;
    placement_.clear();
    onFinished_ = nullptr;
    bannerVisible_ = false;
    interstitials_ = 0;
    completed_ = 0;
}
