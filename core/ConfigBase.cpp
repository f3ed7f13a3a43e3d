/*
 * Reads the game's settings from JSON and keeps them in one process-wide object. The first
 * instance() call loads Config_d1, which may name another resource to use in its place, and later
 * calls return the stored result until Unload(). FromJson starts from the defaults and lets Read
 * overwrite a field when the JSON holds a usable value, so a bad entry costs that one setting and
 * not the whole config.
 */
#include "core/ConfigBase.h"

#include <memory>
#include <type_traits>

#include "core/Ticks.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

using engine::Log;
using Json = nlohmann::ordered_json;

namespace {
std::unique_ptr<ConfigBase>& Slot() {
    static std::unique_ptr<ConfigBase> slot;
    return slot;
}
// Kept apart from the slot so that "tried and found nothing" differs from "not tried yet".
bool& Loaded() {
    static bool loaded = false;
    return loaded;
}
// A missing key and an explicit null are treated alike: the field keeps the value it had.
template <class T>
void Read(const Json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if constexpr (std::is_same_v<T, int>) {
        // A number beyond int range (1e300, 3e9) would be undefined behaviour to convert.
        if (auto v = engine::json::ToInt32(*it))
            out = *v;
        else
            Log::Warning(std::string("[config] Ignoring '") + key + "': not a whole number in range");
    } else {
        // The conversion throws before the assignment, so "facebookAppId": 42 logs a warning and
        // leaves the string as it was.
        try {
            out = it->get<T>();
        } catch (const Json::exception&) {
            Log::Warning(std::string("[config] Ignoring '") + key + "': wrong type");
        }
    }
}
}  // namespace

ConfigBase ConfigBase::FromJson(const Json& j) {
    ConfigBase c;
    if (!j.is_object()) return c;
    Read(j, "rankingsServerUrl", c.rankingsServerUrl);
    Read(j, "rankingsApp", c.rankingsApp);
    Read(j, "matchServerApp", c.matchServerApp);
    Read(j, "matchServerUrl", c.matchServerUrl);
    Read(j, "inAppAdsName", c.inAppAdsName);
    Read(j, "activeConfig", c.activeConfig);
    Read(j, "activeConfigIOS", c.activeConfigIOS);
    Read(j, "activeConfigWinRT", c.activeConfigWinRT);
    Read(j, "iosAppId", c.iosAppId);
    Read(j, "isProVersion", c.isProVersion);
    Read(j, "canUseRate", c.canUseRate);
    Read(j, "rateProvider", c.rateProvider);
    Read(j, "useCloudSync", c.useCloudSync);
    Read(j, "facebookAppId", c.facebookAppId);
    // Exactly 1 selects Amazon; 0, 7, a missing key or a value of the wrong type all end as Google
    // Play.
    int provider = 0;
    Read(j, "socialProvider", provider);
    c.socialProvider = provider == 1 ? SocialProvider::AmazonGameCircle : SocialProvider::GooglePlayServices;
    Read(j, "interstitialAdId", c.interstitialAdId);
    Read(j, "amazonAppKey", c.amazonAppKey);
    Read(j, "noAdsOnPromotionDay", c.noAdsOnPromotionDay);
    Read(j, "promotionStart", c.promotionStart);
    Read(j, "promotionEnd", c.promotionEnd);
    Read(j, "promotionMessage", c.promotionMessage);
    if (auto it = j.find("promoItems"); it != j.end() && it->is_array()) {
        // find() on a non-object returns end(), so an entry such as 5 still adds an item, with
        // default names.
        for (const auto& item : *it) {
            PromoListItem p;
            Read(item, "packageName", p.packageName);
            Read(item, "iconName", p.iconName);
            Read(item, "badgeName", p.badgeName);
            c.promoItems.push_back(p);
        }
    }
    Read(j, "tournamentsOnlyAvailableInPro", c.tournamentsOnlyAvailableInPro);
    Read(j, "noWaitingInPro", c.noWaitingInPro);
    Read(j, "allDifficultiesInPro", c.allDifficultiesInPro);
    Read(j, "gameCenterAvailable", c.gameCenterAvailable);
    Read(j, "useGiftiz", c.useGiftiz);
    Read(j, "noAds", c.noAds);
    Read(j, "disableFacebookLoginIOS", c.disableFacebookLoginIOS);
    Read(j, "facebookDisplayName", c.facebookDisplayName);
    Read(j, "suggestionUrl", c.suggestionUrl);
    Read(j, "bugReportUrl", c.bugReportUrl);
    Read(j, "startingBalls", c.startingBalls);
    if (c.startingBalls < 0) {
        Log::Warning("[config] Ignoring 'startingBalls': below zero");
        c.startingBalls = 0;
    }
    if (auto it = j.find("extra"); it != j.end() && it->is_object()) c.extra = *it;
    return c;
}

ConfigBase* ConfigBase::instance() {
    if (Loaded()) return Slot().get();
    // Set before loading, so a missing Config_d1 is not searched for again on each call; callers
    // get null until Unload().
    Loaded() = true;
    auto base = engine::Resources::LoadJson("Config_d1");
    if (!base) return nullptr;
    ConfigBase config = FromJson(*base);
    // The active config replaces the base and is not merged with it: a startingBalls given just in
    // Config_d1 falls back to the default. If the named resource cannot be loaded, the base stays
    // in use. An activeConfig inside the second file is not followed.
    if (!config.activeConfig.empty()) {
        if (auto active = engine::Resources::LoadJson(config.activeConfig)) config = FromJson(*active);
    }
    Slot() = std::make_unique<ConfigBase>(std::move(config));
    return Slot().get();
}

// Destroys the object, so pointers obtained from instance() earlier must not be used afterwards.
void ConfigBase::Unload() {
    Slot().reset();
    Loaded() = false;
}

// Returned by reference so that other code can assign its own source; until then the creation time
// is 0.
std::function<std::int64_t()>& ConfigBase::profileCreationTime() {
    static std::function<std::int64_t()> source = [] { return std::int64_t{0}; };
    return source;
}

// Both ends are exclusive: with a start of 100 and an end of 200, 101 to 199 count as promoted. A
// date that does not parse means no promotion.
bool ConfigBase::isPromotedUser() const {
    if (!noAdsOnPromotionDay) return false;
    auto start = ticks::ParseDateTime(promotionStart);
    auto end = ticks::ParseDateTime(promotionEnd);
    if (!start || !end) return false;
    Log::Info("start " + promotionStart + " end " + promotionEnd);
    std::int64_t created = profileCreationTime()();
    Log::Info("Creation time " + std::to_string(created));
    bool promoted = created > *start && created < *end;
    Log::Info(std::string("Is promote ") + (promoted ? "True" : "False"));
    return promoted;
}

std::string RVBuildConfig::FacebookAppId() {
    ConfigBase* c = ConfigBase::instance();
    return c ? c->facebookAppId : std::string();
}

// The first entry for the platform wins. The pointer refers into this object's own list, so it is
// valid only while that list is unchanged.
const GameAnalyticsKeys* RVBuildConfig::gameAnalyticsKeysForPlatform(BuildPlatform platform) const {
    for (const auto& k : gameAnalytics)
        if (k.platform == platform) return &k;
    return nullptr;
}
