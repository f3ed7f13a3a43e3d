#pragma once
// What the menus ask of services that arrive later (the publisher's ads, the online lobby, the
// shop screen), as plain hooks. Empty hooks give the behaviour of a build without that service:
// no chest mini-game, no interstitial, no ad panel, a dialog for online play. Each later service
// sets its hook once at start-up; tests set them to watch the calls.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui2d {
class Widget;
}

struct MenuServices {
    // The ad service's shield flag: set, no chest game and no interstitials.
    std::function<bool()> shieldAddress;
    // The chest mini-game before a career, league or tournament match; calls onClosed once.
    std::function<void(std::function<void()> onClosed)> showChest;
    std::function<void()> requestInterstitial;
    // The main menu's ad slot (hidden until this fills it).
    std::function<void(engine::ui2d::Widget* slot)> fillAdPanel;
    // The main menu's house interstitial, once per visit of the menus; true when one was shown.
    std::function<bool()> showHouseInterstitial;
    // The multiplayer screen's online button: opens the lobby. Empty: a dialog says online play
    // is not there yet.
    std::function<void()> openOnlineLobby;

    static MenuServices& instance();

    static bool ShieldAddress();
    static void RequestInterstitial();
    // Runs start behind the chest game, or at once with the shield flag or without the game.
    static void BeforeMatch(std::function<void()> start);

    // One match load per visit of the menu scene: the first press wins, later presses (a double
    // tap, a second button while the curtain closes) are ignored. Building the scene clears it.
    static bool matchLoading();
    static void SetMatchLoading(bool loading);
};
