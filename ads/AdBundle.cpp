/*
 * Polls the ad server for a zipped bundle, makes a good download the current one, then picks ads
 * from it and counts their showings and clicks. Update calls TryToRefreshBundle, which builds the
 * URL for LoadFromURL; Download waits for the answer, and FinishDownload swaps in the bundle,
 * writes the cache file and raises onBundleLoaded. A bundle is replaced whole, so whoever holds
 * the shared pointer keeps a consistent copy. The choosing methods return pointers into the
 * current bundle, and the counts that the report methods write to InAppAdLog steer later choices.
 */
#include "ads/AdBundle.h"

#include <ctime>
#include <exception>

#include "ads/InAppAdLog.h"
#include "ads/InAppAdsConfig.h"
#include "ads/analytics/Analytics.h"
#include "core/ConfigBase.h"
#include "core/Ticks.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/web/WebRequest.h"
#include "progression/profile/PlayerSettings.h"
#include "social/RVSupportMenu.h"
#include "storage/RVFileIO.h"

namespace {

void Complete(AdBundleLoadingListener* listener) {
    if (!listener) return;
    try {
        listener->OnBundleLoadingComplete();
    } catch (...) {
        // A listener's fault must not stop the ad service.
    }
}

// Local calendar fields are converted as if they were UTC: at UTC+2 the result is 7200 more than
// the real Unix time. Poll times are stamped with this same clock, so their differences hold, but
// the value must not be compared with CachedBundleTimestamp, which is true UTC.
std::int64_t LocalNowAsUtc() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<std::int64_t>(timegm(&local));
}

int TotalGamesPlayed() {
    return PlayerSettings::instance().TotalGamesPlayed();
}

}  // namespace

// Returns a reference to the stored clock, so assigning to the result replaces it for all later
// polls.
std::function<std::int64_t()>& AdBundle::Now() {
    static std::function<std::int64_t()> clock = LocalNowAsUtc;
    return clock;
}

std::string AdBundle::GetAdBundleName() {
    ConfigBase* config = ConfigBase::instance();
    return config ? config->inAppAdsName : "";
}

std::string AdBundle::CacheFileName() {
    return GetAdBundleName() + ".zip";
}

std::string AdBundle::DefaultServerURL() {
    if (ConfigBase* config = ConfigBase::instance()) {
        auto it = config->extra.find("inAppAdsServerURL");
        if (it != config->extra.end() && it->is_string()) return it->get<std::string>();
    }
    return "http://127.0.0.1:2567/inappads/adbundle.php";
}

bool AdBundle::isNetworkAvailable() const {
    return RVSupportMenu::instance().isNetworkConnected();
}

std::shared_ptr<const AdBundle::Bundle> AdBundle::GetBundle() const {
    engine::Log::Info("Get Bundle");
    return bundle;
}

int AdBundle::columnsTip() const {
    return bundle && bundle->hasModel ? bundle->model.columnstip() : 0;
}

std::string AdBundle::getCampaignName() const {
    if (bundle && bundle->hasModel && !bundle->model.campaignname().empty())
        return bundle->model.campaignname();
    return "camp";
}

// File times are in ticks, so the Unix epoch is subtracted before dividing down to seconds. The
// name is built from a setting and must pass the plain-name check before it reaches the file
// system; a refused name gives 0, just as a missing file does.
std::int64_t AdBundle::CachedBundleTimestamp() const {
    RVFileIO& files = RVFileIO::instance();
    std::string name = CacheFileName();
    if (!RVFileIO::IsPlainFileName(name) || !files.FileExists(name)) return 0;
    std::int64_t since = files.LastWriteTimeUTC(name) - ticks::kUnixEpoch;
    return static_cast<std::int32_t>(since / ticks::kPerSecond);
}

void AdBundle::TryToRefreshBundle(bool force, AdBundleLoadingListener* listener) {
    if (!isNetworkAvailable()) {
        Complete(listener);
        return;
    }
    std::int64_t now = Now()();
    std::int64_t last = InAppAdLog::instance().lastSuccessfullPollUnixTimestamp();
    std::int64_t interval = defaultSecondsBetweenPolls;
    std::string server = DefaultServerURL();
    if (bundle && bundle->hasModel) {
        // A loaded model overrides the default interval, and its server address too unless that is
        // empty, so one bundle can direct where the next is fetched.
        interval = bundle->model.secondstillpoll();
        if (!bundle->model.serverurl().empty()) server = bundle->model.serverurl();
    }
    // With the default interval of 43200 seconds and a last poll at 1000000, a call at 1043199
    // only completes the listener, while one at 1043200 starts a download. Forcing skips this wait
    // but not the network check above.
    if (now - last >= interval || force) {
        std::string url = server + "?app=" + engine::WebRequest::Escape(GetAdBundleName()) +
                          "&t=" + std::to_string(CachedBundleTimestamp());
        engine::Log::Info("URL " + url);
        LoadFromURL(url, listener);
    } else {
        Complete(listener);
    }
}

void AdBundle::LoadFromURL(std::string url, AdBundleLoadingListener* listener) {
    // One download runs at a time. A second caller is told at once that loading is complete,
    // although the bundle it asked for has not been fetched.
    if (inRequest) {
        Complete(listener);
        return;
    }
    StartRoutine(Download(std::move(url), listener));
}

// The listener is a raw pointer used again after the wait, so it must stay alive until the
// download has finished.
engine::Routine AdBundle::Download(std::string url, AdBundleLoadingListener* listener) {
    inRequest = true;
    url += "&t=" + std::to_string(CachedBundleTimestamp());
    engine::Log::Info("AdURL: " + url);
    lastRequestUrl_ = url;
    ++requestsStarted_;
    engine::WebRequestOptions options;
    // Room for three entries of the largest allowed size, 3 * 8 MiB = 24 MiB in all.
    options.maxBytes = 3 * ad_bundle::kMaxEntryBytes;
    // Held by the service rather than the routine's frame: the request must outlive every resume.
    request_ = engine::WebRequest::Get(url, options);
    if (listener) {
        // An exception escaping here would end the routine before FinishDownload, leaving
        // inRequest set and blocking later downloads.
        try {
            listener->OnRequestStarted(*request_);
        } catch (...) {
        }
    }
    co_await engine::WaitUntil([this] { return request_ && request_->isDone(); });
    FinishDownload(listener);
}

void AdBundle::FinishDownload(AdBundleLoadingListener* listener) {
    // The request is moved to a local and the flag cleared before any callback runs, so a listener
    // or subscriber may start a new download while this answer is still being read.
    std::shared_ptr<engine::WebRequest> request = std::move(request_);
    inRequest = false;
    const std::string& error = request->error();
    // An answer without error, or an error containing 406, counts as a finished poll and restarts
    // the interval, even if the bundle is then refused. Other errors leave the old time, so the
    // next periodic check tries again.
    if (error.empty() || error.find("406") != std::string::npos)
        InAppAdLog::instance().setLastSuccessfullPollUnixTimestamp(Now()());
    if (error.empty()) {
        std::string why;
        if (auto content = ad_bundle::Read(request->bytes(), why)) {
            bundle = std::make_shared<const Bundle>(std::move(*content));
            std::string name = CacheFileName();
            // The new bundle is already current here, so a failed cache write costs only the copy
            // on disk.
            if (RVFileIO::IsPlainFileName(name)) {
                try {
                    const std::string& bytes = request->bytes();
                    RVFileIO::instance().Write(name, Bytes(bytes.begin(), bytes.end()));
                } catch (const std::exception& e) {
                    engine::Log::Warning(std::string("[ads] Cannot cache the bundle: ") + e.what());
                }
            }
            engine::Log::Info("Successfull loading of AdBundle");
            // Subscribers are told before the listener, and both find the new bundle in place.
            onBundleLoaded.Raise();
        } else {
            // The previous bundle and its cache stay as they were.
            engine::Log::Warning("[ads] Refused the downloaded bundle: " + why);
        }
        Complete(listener);
        return;
    }
    engine::Log::Info("Error " + error);
    Complete(listener);
}

// A missing, unreadable or refused cache file leaves the current bundle untouched and raises no
// event.
void AdBundle::LoadBundleFromCache() {
    std::string name = CacheFileName();
    RVFileIO& files = RVFileIO::instance();
    if (!RVFileIO::IsPlainFileName(name) || !files.FileExists(name)) return;
    try {
        auto bytes = files.Read(name);
        if (!bytes) return;
        std::string why;
        auto content = ad_bundle::Read(std::string(bytes->begin(), bytes->end()), why);
        if (!content) {
            engine::Log::Warning("[ads] The cached bundle is unreadable: " + why);
            return;
        }
        bundle = std::make_shared<const Bundle>(std::move(*content));
        engine::Log::Info("AdBundle loaded from Cache");
        onBundleLoaded.Raise();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[ads] Cannot read the cached bundle: ") + e.what());
    }
}

void AdBundle::LoadBundleFromDefault() {
    std::string name = GetAdBundleName();
    auto config = InAppAdsConfig::Load(name);
    engine::Log::Info("Load Bundle From Default " + std::string(config ? "asset" : "none") + " name " + name);
    auto content = std::make_shared<Bundle>();
    // Without a config asset the model keeps its default field values but is still marked as
    // present. Unlike the other two loaders, this one does not raise onBundleLoaded.
    if (config) content->model = config->toProtoModel();
    content->hasModel = true;
    content->texture = engine::Textures::Load(adsResourcesName);
    if (auto text = engine::Resources::LoadText(adsResourcesName + ".txt")) content->text = *text;
    engine::Log::Info(std::string("Loaded Bundle Model Exists ") + (content->hasModel ? "True" : "False"));
    engine::Log::Info("Bundle size " + std::to_string(content->model.adconfig_size()));
    bundle = std::move(content);
}

// Returns the first message in bundle order that passes the checks, so earlier entries have
// priority. The pointer leads into the current bundle and is valid only while someone still holds
// that bundle; keep GetBundle's result if a refresh may come in between.
const ProtoModels::MessageAdConfigModel* AdBundle::InterstitialAd() {
    if (!isNetworkAvailable() || !bundle || !bundle->hasModel || bundle->model.admessageconfig_size() == 0)
        return nullptr;
    const auto& messages = bundle->model.admessageconfig();
    engine::Log::Info("Messages " + std::to_string(messages.size()));
    int played = TotalGamesPlayed();
    InAppAdLog& log = InAppAdLog::instance();
    for (const auto& ad : messages) {
        const ProtoModels::AdLogModel& entry = log.LogForAd(ad);
        // One click retires an ad for good as far as the log remembers it. A maximum of 0 shows
        // means the ad never appears, since 0 >= 0.
        if (entry.timesclicked() > 0 || entry.timesshown() >= ad.maxnumshows()) continue;
        if (played < ad.playedgamesbeforeshow()) continue;
        if (entry.timesshown() <= 0) return &ad;
        // Despite its name, this field is written by ReportShown and holds the games played at the
        // last showing. Shown at game 7 with a gap of 10, the ad may return from game 17.
        if (played >= entry.gamesplayedwhenlastclick() + ad.playedgamesbeforeshowagain()) return &ad;
    }
    return nullptr;
}

void AdBundle::ReportShown(const ProtoModels::MessageAdConfigModel& ad) {
    InAppAdLog& log = InAppAdLog::instance();
    // The entry is a reference into the log, so the changes below are what Save then stores.
    ProtoModels::AdLogModel& entry = log.LogForAd(ad);
    entry.set_timesshown(entry.timesshown() + 1);
    entry.set_gamesplayedwhenlastclick(TotalGamesPlayed());
    log.Save();
}

void AdBundle::ReportShownAds(const std::vector<const ProtoModels::AdConfigModel*>& ads) {
    InAppAdLog& log = InAppAdLog::instance();
    for (const auto* ad : ads) {
        if (!ad) continue;
        ProtoModels::AdLogModel& entry = log.LogForAd(*ad);
        entry.set_timesshown(entry.timesshown() + 1);
    }
    // Saved once after the loop, not once for each ad.
    log.Save();
}

void AdBundle::ReportAdClick(const ProtoModels::MessageAdConfigModel& ad) {
    // The link is opened first, and the click is logged and reported only if the network was
    // available; otherwise the ad can still be offered.
    if (!AdClick(ad.linktype(), ad.actionlink())) return;
    InAppAdLog& log = InAppAdLog::instance();
    ProtoModels::AdLogModel& entry = log.LogForAd(ad);
    entry.set_timesclicked(entry.timesclicked() + 1);
    log.Save();
    if (Analytics* analytics = Analytics::instance()) analytics->ReportMessageAdClick(ad.iconimage());
}

void AdBundle::ReportAdClick(const ProtoModels::AdConfigModel& ad) {
    if (!AdClick(ad)) return;
    InAppAdLog& log = InAppAdLog::instance();
    ProtoModels::AdLogModel& entry = log.LogForAd(ad);
    entry.set_timesclicked(entry.timesclicked() + 1);
    log.Save();
    if (Analytics* analytics = Analytics::instance()) analytics->ReportPanelAdClick(ad.badgeimage());
}

bool AdBundle::AdClick(ProtoModels::ActionLinkType linkType, const std::string& actionLink) {
    ConfigBase* config = ConfigBase::instance();
    std::string provider = config ? config->rateProvider : "";
    if (linkType == ProtoModels::AppLink) {
        RVSupportMenu::instance().OpenStoreUrl(actionLink, provider);
    } else if (linkType == ProtoModels::PublisherLink) {
        RVSupportMenu::instance().OpenPublisherStoreUrl(actionLink, provider);
    }
    // The result tells whether the network is available, not whether a store page opened. Link
    // types other than the two above open nothing but give the same answer.
    return isNetworkAvailable();
}

// The weight falls in a straight line from weight towards minweight as the ad is used, following
// whichever of showings or clicks has gone further. A limit of 0 or less switches that measure off
// and avoids dividing by zero.
float AdBundle::GetWeight(const ProtoModels::AdConfigModel& ad) {
    const ProtoModels::AdLogModel& entry = InAppAdLog::instance().LogForAd(ad);
    float t = 0.0f;
    if (ad.impressionstominweight() > 0)
        t = std::max(
            t, static_cast<float>(entry.timesshown()) / static_cast<float>(ad.impressionstominweight()));
    if (ad.clickstominweight() > 0)
        t = std::max(t,
                     static_cast<float>(entry.timesclicked()) / static_cast<float>(ad.clickstominweight()));
    // With weight 10, minweight 2 and one of 4 showings used, t is 0.25 and the result is 10 - 8 *
    // 0.25 = 8.
    return ad.weight() - (ad.weight() - ad.minweight()) * t;
}

// Draws without replacement, each ad's chance being its share of the weight still left. The
// pointers last only as long as the bundle they came from.
std::vector<const ProtoModels::AdConfigModel*> AdBundle::ChooseAdsToDisplay() {
    std::vector<const ProtoModels::AdConfigModel*> chosen;
    if (!bundle || !bundle->hasModel || bundle->model.adconfig_size() == 0) return chosen;
    std::vector<const ProtoModels::AdConfigModel*> available;
    for (const auto& ad : bundle->model.adconfig()) available.push_back(&ad);
    const std::size_t total = available.size();
    while (chosen.size() < total && !available.empty()) {
        float sum = 0.0f;
        for (const auto* ad : available) sum += GetWeight(*ad);
        float r = engine::Random::Range(0.0f, sum);
        // The last ad is the fallback when rounding leaves r just above zero after every
        // subtraction. With weights 3 and 1 and r = 3.5, r goes to 0.5 and then -0.5, so the
        // second ad is drawn.
        std::size_t drawn = available.size() - 1;
        for (std::size_t i = 0; i < available.size(); ++i) {
            r -= GetWeight(*available[i]);
            if (r <= 0.0f) {
                drawn = i;
                break;
            }
        }
        chosen.push_back(available[drawn]);
        // Filling the gap with the last element removes the drawn ad without shifting the rest;
        // order does not affect the chances.
        available[drawn] = available.back();
        available.pop_back();
    }
    chosen.insert(chosen.end(), available.begin(), available.end());
    return chosen;
}

void AdBundle::Update() {
    // The countdown starts at 0, so the first update checks at once, then about every 30 seconds
    // of frame time. This is only how often the question is asked; TryToRefreshBundle applies the
    // much longer poll interval.
    if (timeToNextPoll <= 0.0f) {
        timeToNextPoll = minimalTimeBetweenPolls;
        TryToRefreshBundle(false, nullptr);
    }
    timeToNextPoll -= engine::Time::deltaTime();
}
