#pragma once
// The read-only settings of one build, loaded from the data asset "Config_d1" (or the asset its
// activeConfig names). Values are build-time data; code never changes them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Text.h"

enum class SocialProvider { GooglePlayServices = 0, AmazonGameCircle = 1 };

struct PromoListItem {
    std::string packageName;
    std::string iconName;
    std::string badgeName;
};

class ConfigBase {
public:
    std::string rankingsServerUrl;
    std::string rankingsApp;
    std::string matchServerApp;
    std::string matchServerUrl;
    std::string inAppAdsName;
    std::string activeConfig;
    std::string activeConfigIOS;
    std::string activeConfigWinRT;
    std::string iosAppId;
    bool isProVersion = false;
    bool canUseRate = false;
    std::string rateProvider;
    bool useCloudSync = false;
    std::string facebookAppId;
    SocialProvider socialProvider = SocialProvider::GooglePlayServices;
    std::string interstitialAdId;
    std::string amazonAppKey;
    bool noAdsOnPromotionDay = false;
    std::string promotionStart;
    std::string promotionEnd;
    std::string promotionMessage;  // as the asset writes it; shownPromotionMessage() is what a player reads
    engine::Text shownPromotionMessage() const { return engine::trAsset("Config_d1", promotionMessage); }
    std::vector<PromoListItem> promoItems;
    bool tournamentsOnlyAvailableInPro = false;
    bool noWaitingInPro = false;
    bool allDifficultiesInPro = false;
    bool gameCenterAvailable = false;
    bool useGiftiz = false;
    bool noAds = false;
    bool disableFacebookLoginIOS = false;
    std::string facebookDisplayName;
    std::string suggestionUrl;
    std::string bugReportUrl;
    // The balls a new profile starts with, enough for the first paid matches.
    int startingBalls = 0;
    // Settings of our own that the desktop adapters read (the room service address, the house-ad
    // server, ...) live in this open map so a new adapter needs no new field here.
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();

    // Loaded on first use; null when the asset is missing (the program checks this at start-up).
    static ConfigBase* instance();
    // Forgets the loaded configuration (tests that switch data roots).
    static void Unload();
    static ConfigBase FromJson(const nlohmann::ordered_json& json);

    bool shouldShowAmazonAds() const { return !amazonAppKey.empty(); }
    bool isProVersionEnabled() const { return isProVersion; }
    bool isPromotedUser() const;
    std::string GetSuggestionUrl(const std::string&, const std::string&, const std::string&) const {
        return "";
    }
    std::string GetBugReportUrl(const std::string&, const std::string&, const std::string&) const {
        return "";
    }

    // The profile's creation time in ticks; the profile installs this when it loads, so the
    // configuration needs no knowledge of the profile.
    static std::function<std::int64_t()>& profileCreationTime();
};

enum class BuildPlatform { Unknown = 0, GooglePlay = 1, Amazon = 2, IOS = 3, WinPhone8 = 4, Metro = 5 };

struct GameAnalyticsKeys {
    BuildPlatform platform = BuildPlatform::Unknown;
    std::string gameKey;
    std::string secretKey;
};

class RVBuildConfig {
public:
    std::vector<std::string> scenesToBuild;
    std::vector<std::string> optionalScenesToBuild;
    std::vector<std::string> standaloneScenesToBuild;
    std::vector<GameAnalyticsKeys> gameAnalytics;
    BuildPlatform buildPlatform = BuildPlatform::Unknown;
    BuildPlatform activeBuildPlatform = BuildPlatform::Unknown;
    bool enableProfiler = false;

    static std::string FacebookAppId();
    const GameAnalyticsKeys* gameAnalyticsKeysForPlatform(BuildPlatform platform) const;
};
