/*
 * Holds two separate routes to ads and the rules on who sees them. PublisherAds and
 * PublisherRewardedVideo pass requests to AdSimulator, while Ads drives interstitials through
 * RVMoPub and RVAmazonAds, whose load and show calls here only write to the log.
 * Ads::shouldShowAds guards creating, loading and showing on the second route; on the first,
 * interstitial and banner callers must check for themselves. Install should run before rewarded
 * videos are requested, as it reads the shield setting and registers the provider.
 */
#include "ads/Ads.h"

#include <algorithm>

#include "ads/AdSimulator.h"
#include "core/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "shop/PlayerInventory.h"

namespace {
constexpr int kSplitScreenMode = 4;
constexpr int kTutorialMode = 5;
}  // namespace

PublisherAds& PublisherAds::instance() {
    static PublisherAds ads;
    return ads;
}

void PublisherAds::Configure() {
    if (ConfigBase* config = ConfigBase::instance()) {
        auto it = config->extra.find("shieldAds");
        // A missing or non-boolean setting turns the shield off. Without any configuration the
        // flag keeps its earlier value.
        ShieldAddress = it != config->extra.end() && it->is_boolean() && it->get<bool>();
    }
}

// The SDK shows what it is asked for; the callers (ad_placement) keep to the shield.
void PublisherAds::ChaPing(bool flag) {
    AdSimulator::instance()->ShowInterstitial(flag ? "interstitial" : "pause interstitial");
}

void PublisherAds::ShowBanner() {
    AdSimulator::instance()->SetBanner(true);
}

void PublisherAds::HideBanner() {
    AdSimulator::instance()->SetBanner(false);
}

void PublisherAds::CallAdEvent(AdKind kind, std::function<void()> onComplete) {
    (void)kind;
    // The callback is moved into the lambda because the video ends long after this call returns.
    // It runs only on completion; a video closed early or refused gives the caller no signal.
    AdSimulator::instance()->Show([onComplete = std::move(onComplete)](bool completed) {
        if (completed && onComplete) onComplete();
    });
}

void PublisherRewardedVideo::Show(std::function<void(bool completed)> onFinished) {
    if (PublisherAds::instance().ShieldAddress) {
        engine::Log::Info("[ads] Shielded: no rewarded video");
        // The caller still gets an answer, so a screen waiting for the result can move on.
        if (onFinished) onFinished(false);
        return;
    }
    AdSimulator::instance()->Show(std::move(onFinished));
}

void PublisherAds::Install() {
    instance().Configure();
    RewardedVideo::SetInstance(std::make_shared<PublisherRewardedVideo>());
}

Ads& Ads::instance() {
    static Ads ads;
    return ads;
}

// Any one of promotion, an owned NoAds item or the professional edition is enough to stop ads.
// Without a configuration only the inventory is consulted.
bool Ads::shouldShowAds() const {
    const ConfigBase* config = ConfigBase::instance();
    if (config && config->isPromotedUser()) {
        engine::Log::Info("Promoted user, don't show ads");
        return false;
    }
    if (PlayerInventory::instance().isOwned(PlayerInventory::Item::NoAds)) return false;
    return !(config && config->isProVersion);
}

std::string Ads::interstitialAdId() const {
    const ConfigBase* config = ConfigBase::instance();
    return config ? config->interstitialAdId : "";
}

void Ads::CreateInterstitial() {
    // The flag makes this a one-time step, so returning to the main menu does not create the
    // interstitial again. A player without ads leaves it unset, and a later call can still create
    // one.
    if (!shouldShowAds() || interstitialCreated) return;
    if (RVMoPub* mopub = RVMoPub::instance()) mopub->createInterstitial(interstitialAdId());
    interstitialCreated = true;
}

void Ads::LoadInterstitial() {
    if (!shouldShowAds()) return;
    const ConfigBase* config = ConfigBase::instance();
    if (config && config->shouldShowAmazonAds())
        RVAmazonAds::Instance().loadInterstitial(config->amazonAppKey);
    if (RVMoPub* mopub = RVMoPub::instance()) mopub->load();
}

// Either network being ready is enough. Asking may create the RVMoPub object as a side effect of
// looking it up.
bool Ads::isInterstitialReady() const {
    RVMoPub* mopub = RVMoPub::instance();
    const ConfigBase* config = ConfigBase::instance();
    bool amazon = config && config->shouldShowAmazonAds() && RVAmazonAds::Instance().isReady();
    return (mopub && mopub->isReady()) || amazon;
}

void Ads::ShowInterstitial() {
    if (!shouldShowAds()) return;
    // Nothing is shown on this call when no ad is ready; it only starts loading, for a later call
    // to use.
    if (!isInterstitialReady()) {
        LoadInterstitial();
        return;
    }
    const ConfigBase* config = ConfigBase::instance();
    // RVAmazonAds goes first when it is enabled and ready, and RVMoPub is the fallback.
    if (config && config->shouldShowAmazonAds() && RVAmazonAds::Instance().isReady()) {
        RVAmazonAds::Instance().showInterstitial();
    } else if (RVMoPub* mopub = RVMoPub::instance()) {
        mopub->show();
    }
}

bool Ads::hideAdsInGame(int gameMode, int screenWidth, int screenHeight) const {
    if (gameMode == kSplitScreenMode || gameMode == kTutorialMode) return true;
    // The longer side decides, so orientation does not matter: 960x540 hides ads, while 1280x720
    // and 720x1280 do not.
    return std::max(screenWidth, screenHeight) <= 960;
}

void Ads::hideBanner(bool hide) {
    engine::Log::Info("Hide banner called " + std::string(hide ? "True" : "False"));
    if (adsShown) {
        if (!shouldShowAds()) hide = true;
        engine::Log::Info("Hide banner called " + std::string(hide ? "True" : "False"));
    }
}

// The interstitial is created on every path, but loading and showing wait until a career league
// has been won. A house message ad takes precedence: the interstitial is then only loaded if
// needed, never shown.
void Ads::OnMainMenuCreated(bool careerLeagueWon, bool hasHouseMessageAd, int matchesPlayed) {
    CreateInterstitial();
    if (!careerLeagueWon) return;
    if (!hasHouseMessageAd) {
        // Showing starts from the fourth match played; before that, even a ready interstitial only
        // leads to another load.
        if (isInterstitialReady() && matchesPlayed > 3)
            ShowInterstitial();
        else
            LoadInterstitial();
    } else if (!isInterstitialReady()) {
        LoadInterstitial();
    }
}

RVMoPub* RVMoPub::instance() {
    // Looked up each time: the object is cheap to find and may have gone with a world reset.
    engine::GameObject* object = engine::GameObject::Find("RVMoPub");
    if (!object) {
        object = engine::World::Current().CreateObject("RVMoPub");
        // Keeps the object across scene changes, so its component and initialised state survive
        // them.
        engine::GameObject::DontDestroyOnLoad(object);
    }
    RVMoPub* mopub = object->GetComponent<RVMoPub>();
    if (!mopub) {
        mopub = object->AddComponent<RVMoPubAndroid>();
        // Init runs only when the component is first added; later lookups return it as it is.
        mopub->Init();
    }
    return mopub;
}

void RVMoPub::createInterstitial(const std::string& adId) {
    engine::Log::Info("Create Interstitial " + adId);
}
void RVMoPub::load() {
    engine::Log::Info("Load Interstitial");
}
void RVMoPub::show() {
    engine::Log::Info("Show Interstitial");
}

void RVMoPubAndroid::Init() {
    // Being on the matching platform is all that makes this plugin ready, since isReady returns
    // this flag whether or not load was called.
    pluginActive = runningPlatform() == platform;
}
void RVMoPubAndroid::createInterstitial(const std::string& adId) {
    RVMoPub::createInterstitial(adId);
}
bool RVMoPubAndroid::isReady() {
    return pluginActive;
}
void RVMoPubAndroid::load() {
    RVMoPub::load();
}
void RVMoPubAndroid::show() {
    RVMoPub::show();
}

RVAmazonAds& RVAmazonAds::Instance() {
    static RVAmazonAds ads;
    return ads;
}
void RVAmazonAds::loadInterstitial(const std::string& appKey) {
    if (pluginActive) engine::Log::Info("Amazon load interstitial " + appKey);
}
void RVAmazonAds::showInterstitial() {
    if (pluginActive) engine::Log::Info("Amazon show interstitial");
}
bool RVAmazonAds::isReady() const {
    return pluginActive;
}
