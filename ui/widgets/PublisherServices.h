#pragma once
// The calls the screens make into the publisher's ad and store service. The program installs the
// real handlers; until then each call only logs, so headless runs and tests see what was asked,
// except quitting, which without a handler ends the program (engine::Application::Quit).
#include <functional>
#include <string>

struct PublisherServices {
    std::function<void()> initData;
    std::function<void()> showPrivacyPolicy;
    std::function<void()> quitApplication;
    std::function<void(const std::string& rateProvider)> showRateApp;

    static PublisherServices& instance();

    static void InitData();
    static void ShowPrivacyPolicy();
    static void QuitApplication();
    static void ShowRateApp(const std::string& rateProvider);
};
