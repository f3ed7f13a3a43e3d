/*
 * Keeps the service hooks and the match-loading flag in function-local statics, which are made on
 * first use and outlast scene changes. The static helpers test the shield flag and empty hooks
 * before they call anything.
 */
#include "ui/MenuServices.h"

#include <utility>

MenuServices& MenuServices::instance() {
    static MenuServices services;
    return services;
}

bool MenuServices::ShieldAddress() {
    // An unset hook counts as no shield.
    auto& f = instance().shieldAddress;
    return f && f();
}

void MenuServices::RequestInterstitial() {
    if (ShieldAddress()) return;
    if (auto& f = instance().requestInterstitial) f();
}

void MenuServices::BeforeMatch(std::function<void()> start) {
    auto& chest = instance().showChest;
    if (ShieldAddress() || !chest) {
        start();
        return;
    }
    chest(std::move(start));
}

namespace {
bool& Loading() {
    static bool loading = false;
    return loading;
}
}  // namespace

bool MenuServices::matchLoading() {
    return Loading();
}

void MenuServices::SetMatchLoading(bool loading) {
    Loading() = loading;
}
