#pragma once
// Where and when the outside networks' ads are asked for, and the rules that withhold them. The
// MoPub and Amazon plug-ins answer only on their own platform; the publisher's SDK (PublisherAds)
// is the desktop's ad simulator.
#include <functional>
#include <memory>
#include <string>

#include "core/BehaviourSingleton.h"
#include "engine/Component.h"
#include "shop/RewardedVideo.h"

enum class AdKind { None = 0, VideoClick = 1 };

// The publisher's ad SDK as the screens call it. The shield flag withholds every ad it would show.
class PublisherAds {
public:
    bool ShieldAddress = false;

    static PublisherAds& instance();
    // Interstitial; the flag is the SDK's own (passed through).
    void ChaPing(bool flag);
    void ShowBanner();
    void HideBanner();
    // Rewarded video; onComplete runs only when the video was watched to the end.
    void CallAdEvent(AdKind kind, std::function<void()> onComplete);

    // Reads the shield flag from the build's settings ("shieldAds").
    void Configure();
    // Configures the SDK and makes it the shop's rewarded video (start-up).
    static void Install();
};

// The shop's rewarded video through the SDK: nothing plays while shielded.
class PublisherRewardedVideo : public RewardedVideo {
public:
    void Show(std::function<void(bool completed)> onFinished) override;
};

class Ads {
public:
    bool interstitialCreated = false;
    bool interstitialLoading = false;
    bool adsShown = false;

    static Ads& instance();

    bool shouldShowAds() const;
    std::string interstitialAdId() const;
    void CreateInterstitial();
    void LoadInterstitial();
    bool isInterstitialReady() const;
    void ShowInterstitial();
    // Split-screen and tutorial matches, and small screens (larger side at most 960 pixels).
    bool hideAdsInGame(int gameMode, int screenWidth, int screenHeight) const;
    void hideBanner(bool hide);
    void createBanner() {}

    // The main menu's interstitial rule, once it is created.
    void OnMainMenuCreated(bool careerLeagueWon, bool hasHouseMessageAd, int matchesPlayed);
};

class RVMoPub : public engine::Component {
public:
    // The object "RVMoPub", found or made (with the Android plug-in adapter) and kept across scenes.
    static RVMoPub* instance();
    virtual void Init() {}
    virtual void createInterstitial(const std::string& adId);
    virtual bool isReady() { return true; }
    virtual void load();
    virtual void show();
};

class RVMoPubAndroid : public RVMoPub {
public:
    static constexpr int platform = 8;
    // The running platform; nothing here is that platform, so the plug-in never answers.
    static int runningPlatform() { return 0; }
    void Init() override;
    void createInterstitial(const std::string& adId) override;
    bool isReady() override;
    void load() override;
    void show() override;
    bool pluginActive = false;
};

class RVAmazonAds {
public:
    static constexpr int platform = 8;
    static RVAmazonAds& Instance();
    void loadInterstitial(const std::string& appKey);
    void showInterstitial();
    bool isReady() const;
    bool pluginActive = RVMoPubAndroid::runningPlatform() == platform;
};
