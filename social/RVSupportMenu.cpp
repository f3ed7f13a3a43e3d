/*
 * Answers whether the network is up and opens store, publisher, rating and like pages through one
 * replaceable service object. Callers get it from instance(), which hands out the fixed-answer
 * base until SetInstance installs another. The desktop version keeps one probe request and a
 * cached answer: StartProbe sends the request, Collect turns a finished one into the answer,
 * isNetworkConnected polls without waiting and CheckNow waits. Page addresses come from the
 * configuration's extra settings, with built-in defaults behind them.
 */
#include "social/RVSupportMenu.h"

#include <chrono>

#include "core/ConfigBase.h"
#include "core/RVNotificationCenter.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Shell.h"
#include "engine/web/WebRequest.h"

namespace {
// Built on first use and never null, since SetInstance swaps null for a new base; instance()
// relies on that when it dereferences without a check.
std::unique_ptr<RVSupportMenu>& SupportSlot() {
    static std::unique_ptr<RVSupportMenu> slot = std::make_unique<RVSupportMenu>();
    return slot;
}

// Steady rather than wall time, so setting the computer's clock cannot stretch or cut the cache
// age. Only differences between two readings mean anything.
double Seconds() {
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

std::string ExtraSetting(const std::string& key, const std::string& fallback) {
    if (ConfigBase* config = ConfigBase::instance()) {
        // A missing key, a value that is not a string and an empty string all end in the fallback,
        // so a blank setting cannot blank out an address.
        auto it = config->extra.find(key);
        if (it != config->extra.end() && it->is_string() && !it->get<std::string>().empty())
            return it->get<std::string>();
    }
    return fallback;
}

// scheme://host[:port]/ of an address.
std::string Origin(const std::string& url) {
    auto scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    // Starts past the marker so the scheme's own slashes are not taken for the path: with http the
    // marker is at 4 and the search begins at 7.
    auto path = url.find('/', scheme + 3);
    return path == std::string::npos ? url + "/" : url.substr(0, path + 1);
}

void Broadcast(const std::string& message) {
    if (auto* center = RVNotificationCenter::instance()) center->Broadcast(message);
}
}  // namespace

std::string RVSupportMenu::GetInternalPath() {
    return engine::Paths::persistentDataPath();
}

void RVSupportMenu::Exit() {
    // Without a handler the call only logs and returns, so callers must be ready for the program
    // to go on.
    if (auto& quit = OnExit()) return quit();
    engine::Log::Warning("[support] Exit asked but no quit handler is installed");
}

std::function<void()>& RVSupportMenu::OnExit() {
    static std::function<void()> hook;
    return hook;
}

std::function<void(const std::function<void()>&)>& RVSupportMenu::OnUIThread() {
    static std::function<void(const std::function<void()>&)> hook;
    return hook;
}

void RVSupportMenu::OpenOnUIThread(const std::function<void()>& callback) {
    if (auto& hook = OnUIThread()) {
        hook(callback);
    } else if (callback) {
        callback();
    }
}

RVSupportMenu& RVSupportMenu::instance() {
    return *SupportSlot();
}

void RVSupportMenu::SetInstance(std::unique_ptr<RVSupportMenu> service) {
    // The old service is destroyed here, so a reference taken earlier from instance() must not be
    // kept across this call.
    SupportSlot() = service ? std::move(service) : std::make_unique<RVSupportMenu>();
}

RVSupportMenuDesktop::RVSupportMenuDesktop(std::string probeUrl, double cacheSeconds, double timeoutSeconds)
    : probeUrl_(std::move(probeUrl)), cacheSeconds_(cacheSeconds), timeoutSeconds_(timeoutSeconds) {
    // An address passed in wins, then networkCheckURL, then the ad server's address cut down to
    // its origin.
    if (probeUrl_.empty())
        probeUrl_ = ExtraSetting(
            "networkCheckURL",
            Origin(ExtraSetting("inAppAdsServerURL", "http://127.0.0.1:2567/inappads/adbundle.php")));
    // The first answer is wanted within the first frames (the menu's first poll), so ask now.
    StartProbe();
}

RVSupportMenuDesktop::~RVSupportMenuDesktop() = default;

void RVSupportMenuDesktop::StartProbe() {
    engine::WebRequestOptions options;
    // The same limit covers connecting and the whole request. The body is never read, only the
    // status, hence the small size cap.
    options.timeoutSeconds = timeoutSeconds_;
    options.connectTimeoutSeconds = timeoutSeconds_;
    options.maxBytes = 64 * 1024;
    probe_ = engine::WebRequest::Get(probeUrl_, options);
}

void RVSupportMenuDesktop::Collect() {
    if (!probe_ || !probe_->isDone()) return;
    // An error page such as 404 still proves that the server was reached, so it counts as
    // connected.
    bool answered = probe_->status() > 0;
    // Logs changes only. As connected_ starts false, a failed first probe leaves no line.
    if (answered != connected_)
        engine::Log::Info(std::string("[network] ") + probeUrl_ +
                          (answered ? " answers" : " does not answer: ") + (answered ? "" : probe_->error()));
    connected_ = answered;
    // The age runs from the moment the answer is collected, not from when the probe was sent.
    checkedAt_ = Seconds();
    probe_.reset();
}

bool RVSupportMenuDesktop::isNetworkConnected() {
    Collect();
    // With 30 seconds, an answer collected at 100 is served until a poll at 130 starts a new
    // probe. That poll still returns the old answer; the new one shows in a later poll.
    if (!probe_ && Seconds() - checkedAt_ >= cacheSeconds_) StartProbe();
    return connected_;
}

bool RVSupportMenuDesktop::CheckNow() {
    // A check already under way may have begun before the change the caller wants to see.
    if (probe_) probe_->Wait();
    // The probe waited for above is replaced without being collected, so the result comes from the
    // fresh one alone.
    StartProbe();
    probe_->Wait();
    Collect();
    return connected_;
}

std::string RVSupportMenuDesktop::StoreUrl(const std::string& packageName) {
    // The setting replaces only the part before the name, so it must end where the escaped name
    // can follow.
    return ExtraSetting("storeUrl", "https://play.google.com/store/apps/details?id=") +
           engine::WebRequest::Escape(packageName);
}

std::string RVSupportMenuDesktop::PublisherUrl(const std::string& publisherName) {
    return ExtraSetting("publisherStoreUrl", "https://play.google.com/store/apps/developer?id=") +
           engine::WebRequest::Escape(publisherName);
}

std::string RVSupportMenuDesktop::RateUrl() {
    std::string app = "courthero3d";
    if (ConfigBase* config = ConfigBase::instance(); config && !config->rankingsApp.empty())
        app = config->rankingsApp;
    // Unlike storeUrl, a rateUrl setting is used whole and no app name is added.
    return ExtraSetting("rateUrl", StoreUrl(app));
}

std::string RVSupportMenuDesktop::LikeUrl() {
    return ExtraSetting("likeUrl", "https://www.facebook.com/");
}

void RVSupportMenuDesktop::showRateApp(const std::string& rateProvider) {
    engine::Log::Info("[support] Rate page (" + rateProvider + ")");
    // The desktop cannot see the store's answer; opening the page is as far as the player can be
    // taken, so it counts as done.
    if (engine::Shell::OpenUrl(RateUrl())) Broadcast(RateSuccessNotification);
}

void RVSupportMenuDesktop::OpenStoreUrl(const std::string& packageName, const std::string& provider) {
    engine::Log::Info("[support] Store page of " + packageName + " (" + provider + ")");
    engine::Shell::OpenUrl(StoreUrl(packageName));
}

void RVSupportMenuDesktop::OpenPublisherStoreUrl(const std::string& publisherName,
                                                 const std::string& provider) {
    engine::Log::Info("[support] Publisher page of " + publisherName + " (" + provider + ")");
    engine::Shell::OpenUrl(PublisherUrl(publisherName));
}

void RVSupportMenuDesktop::showFacebookLike() {
    engine::Log::Info("[support] Like page");
    if (engine::Shell::OpenUrl(LikeUrl())) Broadcast(LikeSuccessNotification);
}
