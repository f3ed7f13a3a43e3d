#pragma once
// Tells the player, once a run for each kind, when progress is not being saved: the save file
// could not be read (so it is left alone and nothing is saved), or saving fails (a full disk).
// It waits for a moment the menus can take a dialog: the navigation's first screen is up and no
// other question is being asked, so the dialog lands on top of the stack and keeps every press
// from the screen behind it until it is answered.
#include "engine/Component.h"
#include "engine/Text.h"

class SaveProblemNotice : public engine::Component {
public:
    struct Notice {
        engine::Text header, text;
    };
    // What the player should be told now, if anything: the unreadable save first, then a save
    // that failed (a full disk named as such).
    static Notice Pending();

    void Update() override;
};
