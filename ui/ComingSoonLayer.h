#pragma once
// A screen slot whose screen is not built yet: says so, keeps the tab working, and, in the
// settings slot, still makes the player's profile so a new player's way into the career holds.
#include "ui/BallsLayer.h"

class ComingSoonLayer : public BallsLayer {
public:
    bool createsProfile = false;

    // A full screen under a canvas with its title and a one-line note.
    static ComingSoonLayer* Build(engine::Component* canvas, const std::string& objectName, const std::string& title,
                                  const std::string& note);
    void OnEnter() override;
};
