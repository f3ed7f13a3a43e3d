#pragma once
// The platform's store, network and like services. The base answers with fixed values (no
// network, no store pages); the desktop adapter makes the network check real and opens store,
// rating and like pages with the desktop's URL opener.
#include <functional>
#include <memory>
#include <string>

namespace engine {
class WebRequest;
}

class RVSupportMenu {
public:
    static inline const std::string RateSuccessNotification = "Rate.Success";
    static inline const std::string LikeSuccessNotification = "Like.Success";

    virtual ~RVSupportMenu() = default;
    virtual bool isNetworkConnected() { return false; }
    virtual bool isWifiConnected() { return true; }
    virtual std::string appUrl(const std::string& /*buildType*/, bool /*webFormat*/) { return ""; }
    virtual bool isAppInstalled(const std::string&) { return false; }
    virtual std::string GetInternalPath();
    virtual void showRateApp(const std::string& /*rateProvider*/) {}
    virtual void OpenStoreUrl(const std::string& /*packageName*/, const std::string& /*provider*/) {}
    virtual void OpenPublisherStoreUrl(const std::string& /*publisherName*/,
                                       const std::string& /*provider*/) {}
    virtual void showFacebookLike() {}
    virtual void SubmitFeedback(const std::string&, const std::string&, const std::string&) {}
    virtual void SubmitBugReport(const std::string&, const std::string&, const std::string&) {}
    virtual void dissableScreenSleep() {}
    virtual void Exit();
    void OpenOnUIThread(const std::function<void()>& callback);

    // Runs callbacks asked for "on the UI thread"; unset means at once.
    static std::function<void(const std::function<void()>&)>& OnUIThread();
    // How Exit() quits the program (installed by the program).
    static std::function<void()>& OnExit();

    static RVSupportMenu& instance();
    // Null puts the fixed-answer base back.
    static void SetInstance(std::unique_ptr<RVSupportMenu> service);
};

// The desktop: the network counts as connected while the configured server answers. The check
// runs on a worker thread with a short time-out; its answer is kept for a while so callers each
// frame cost nothing.
class RVSupportMenuDesktop : public RVSupportMenu {
public:
    // probeUrl: any HTTP answer from it means "connected". Empty: the house-ad server's address.
    explicit RVSupportMenuDesktop(std::string probeUrl = "", double cacheSeconds = 30.0,
                                  double timeoutSeconds = 2.0);
    ~RVSupportMenuDesktop() override;

    bool isNetworkConnected() override;
    void showRateApp(const std::string& rateProvider) override;
    void OpenStoreUrl(const std::string& packageName, const std::string& provider) override;
    void OpenPublisherStoreUrl(const std::string& publisherName, const std::string& provider) override;
    void showFacebookLike() override;

    // Blocks until a fresh check has an answer (start-up and tests), at most the time-out.
    bool CheckNow();
    const std::string& probeUrl() const { return probeUrl_; }

    // The addresses pages are opened at: per-build settings with working defaults.
    static std::string StoreUrl(const std::string& packageName);
    static std::string PublisherUrl(const std::string& publisherName);
    static std::string RateUrl();
    static std::string LikeUrl();

private:
    void StartProbe();
    void Collect();
    std::string probeUrl_;
    double cacheSeconds_;
    double timeoutSeconds_;
    bool connected_ = false;
    double checkedAt_ = -1e9;
    std::shared_ptr<engine::WebRequest> probe_;
};
