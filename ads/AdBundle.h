#pragma once
// The house-ad service: polls the game's ad server for a new bundle, keeps the current one (and a
// cached copy in the data folder), chooses the message ad to show and the order of the panel ads,
// and counts showings and clicks in the ad log.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdBundleReader.h"
#include "core/BehaviourSingleton.h"
#include "engine/Event.h"

namespace engine {
class WebRequest;
}

class AdBundleLoadingListener {
public:
    virtual ~AdBundleLoadingListener() = default;
    virtual void OnBundleLoadingComplete() {}
    virtual void OnRequestStarted(engine::WebRequest&) {}
};

class AdBundle : public BehaviourSingleton<AdBundle> {
public:
    using Bundle = AdBundleContent;
    static constexpr float minimalTimeBetweenPolls = 30.0f;
    static constexpr std::int64_t defaultSecondsBetweenPolls = 43200;
    static inline const std::string adsResourcesName = "ads";

    std::shared_ptr<const Bundle> bundle;
    // Raised when a downloaded or cached bundle becomes the current one.
    engine::Event<> onBundleLoaded;
    bool inRequest = false;
    float timeToNextPoll = 0.0f;

    static std::string GetAdBundleName();
    // The cache file's name in the data folder.
    static std::string CacheFileName();
    // The build's ad-server address (setting "inAppAdsServerURL").
    static std::string DefaultServerURL();
    // Seconds since 1970 of the device's local date-time read as if it were UTC; tests replace it.
    static std::function<std::int64_t()>& Now();

    bool isNetworkAvailable() const;
    std::shared_ptr<const Bundle> GetBundle() const;
    int columnsTip() const;
    std::string getCampaignName() const;

    void TryToRefreshBundle(bool force, AdBundleLoadingListener* listener);
    void LoadFromURL(std::string url, AdBundleLoadingListener* listener);
    void LoadBundleFromCache();
    void LoadBundleFromDefault();
    // The cached bundle's last write time in whole seconds since 1970 (UTC), 0 without one.
    std::int64_t CachedBundleTimestamp() const;

    // The message ad to show now, or null.
    const ProtoModels::MessageAdConfigModel* InterstitialAd();
    void ReportShown(const ProtoModels::MessageAdConfigModel& ad);
    void ReportShownAds(const std::vector<const ProtoModels::AdConfigModel*>& ads);
    void ReportAdClick(const ProtoModels::MessageAdConfigModel& ad);
    void ReportAdClick(const ProtoModels::AdConfigModel& ad);
    bool AdClick(ProtoModels::ActionLinkType linkType, const std::string& actionLink);
    bool AdClick(const ProtoModels::AdConfigModel& ad) { return AdClick(ad.linktype(), ad.actionlink()); }
    float GetWeight(const ProtoModels::AdConfigModel& ad);
    // Every panel ad once, heavier ones more likely first.
    std::vector<const ProtoModels::AdConfigModel*> ChooseAdsToDisplay();

    // The URL the last poll asked (tests, logs).
    const std::string& lastRequestUrl() const { return lastRequestUrl_; }
    // Polls started since the run began.
    int requestsStarted() const { return requestsStarted_; }

    void Update() override;

private:
    engine::Routine Download(std::string url, AdBundleLoadingListener* listener);
    void FinishDownload(AdBundleLoadingListener* listener);
    std::shared_ptr<engine::WebRequest> request_;
    std::string lastRequestUrl_;
    int requestsStarted_ = 0;
};
