/*
 * Forwards static calls to handlers stored in one shared instance. They are looked up at call
 * time, so a handler installed later takes effect from the next call.
 */
#include "ui/widgets/PublisherServices.h"

#include "engine/Application.h"
#include "engine/Log.h"

PublisherServices& PublisherServices::instance() {
    static PublisherServices services;
    return services;
}

void PublisherServices::InitData() {
    // With no handler installed this does nothing, not even a log line.
    if (auto& f = instance().initData) f();
}

void PublisherServices::ShowPrivacyPolicy() {
    if (auto& f = instance().showPrivacyPolicy) return f();
    engine::Log::Info("Privacy policy requested");
}

void PublisherServices::QuitApplication() {
    if (auto& f = instance().quitApplication) return f();
    // Without the publisher's service the program ends itself, through its orderly exit.
    engine::Application::Quit();
}

void PublisherServices::ShowRateApp(const std::string& rateProvider) {
    if (auto& f = instance().showRateApp) return f(rateProvider);
    engine::Log::Info("Rate page requested (" + rateProvider + ")");
}
