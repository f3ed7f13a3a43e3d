#pragma once
// How a match leaves its scene. The menus, which sit above the match, install their ways when the
// program starts (through the curtain, back onto a tournament's screen); until then, as in
// headless runs and tests without menus, a match loads the next scene at once.
#include <functional>
#include <memory>

class Tournament;

struct MatchExits {
    // Runs |load| (a scene load) once the scene's curtain has closed.
    std::function<void(std::function<void()> load)> throughCurtain = [](std::function<void()> load) {
        if (load) load();
    };
    // The next visit of the menus opens on this tournament's screen; null opens the start screen.
    std::function<void(std::shared_ptr<Tournament>)> reopenTournament = [](std::shared_ptr<Tournament>) {};

    // Installed once for the whole program; tests put back the defaults with Reset().
    static MatchExits& instance();
    static void Reset();

    // Back to the menu scene, through the curtain.
    static void ToMenus();
};
