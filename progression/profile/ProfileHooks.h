#pragma once
// What the profile needs from services that live elsewhere (owned items, analytics, the support
// plug-in, the career). Their owners install these at start-up; the defaults keep the profile
// working on its own: nothing is recorded or reported, there is no network, no stage is passed.
#include <functional>

class ShopItem;

struct ProfileHooks {
    // Records ownership of a bought item (the owned-items store).
    std::function<void(const ShopItem&)> recordOwnedItem = [](const ShopItem&) {};
    // Analytics reports.
    std::function<void(const ShopItem&)> reportBuyItem = [](const ShopItem&) {};
    std::function<void()> reportRateAppSuccess = [] {};
    std::function<void()> reportLikedFacebookPage = [] {};
    // The support plug-in's network check.
    std::function<bool()> hasNetworkConnection = [] { return false; };
    // Career stages passed so far.
    std::function<int()> careerStagesPassed = [] { return 0; };

    // Installed once for the whole program; tests put back the defaults with Reset().
    static ProfileHooks& instance();
    static void Reset();
};
