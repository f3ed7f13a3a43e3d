#pragma once
// A game controller or the keyboard standing in for a finger: the first person plays a match on
// them as well as with the mouse, and in a desktop split screen, where one mouse cannot serve two,
// the second person plays on them alone. The button held down (A, or the swipe key, the space bar
// unless the player chose another) is the finger down, its release the finger up, and while it is
// held the finger moves from the middle of the player's half the way the stick, the d-pad or the
// aim keys (the arrows) point: a swipe in that direction. The swipe therefore keeps every timing
// rule of a touch (it registers when the finger has moved, and its direction is the aim); a stick
// at rest swipes straight away from the player. A press in the serve freezes the serve bar like a
// touch.
#include <glm/glm.hpp>

class PadFinger {
public:
    int gamepad = 0;         // index among the connected controllers; -1 none
    bool keyboard = true;    // the swipe and aim keys count as well
    float reach = 0.12f;     // finger travel at full deflection, as a share of the screen height
    float deadZone = 0.3f;   // a stick nearer its rest than this points nowhere
    glm::vec2 centre{0.0f};  // pixels: where the finger goes down

    // Reads the input once per frame; later calls in the same frame change nothing.
    void Poll();
    // Whether this frame's Poll has been made (a new centre would go unread until the next).
    bool polledThisFrame() const;
    bool down() const { return down_; }  // went down this frame
    bool held() const { return held_; }
    bool up() const { return up_; }  // came up this frame
    glm::vec2 position() const { return position_; }
    // The aim in screen directions (x right, y up), unit length or zero.
    glm::vec2 aim() const { return aim_; }

private:
    long long frame_ = -1;
    bool down_ = false, held_ = false, up_ = false;
    glm::vec2 position_{0.0f};
    glm::vec2 aim_{0.0f};
};
