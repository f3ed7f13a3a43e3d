/*
 * Turns a controller button or the space bar into a finger that goes down, moves and comes up.
 * Poll compares this frame's button with the held state left by the last poll, so it has to run
 * each frame before the state is read. The finger lies at the centre in the frame of the press and
 * jumps to the aimed point in the next.
 */
#include "players/PadFinger.h"

#include "engine/Input.h"
#include "engine/World.h"

void PadFinger::Poll() {
    const long long frame = engine::World::Current().clocks().frameCount;
    if (frame == frame_) return;
    frame_ = frame;

    bool heldNow = false, pressed = false;
    glm::vec2 stick{0.0f};
    const auto& pads = engine::Input::gamepads();
    if (gamepad >= 0 && gamepad < static_cast<int>(pads.size())) {
        const engine::Gamepad& g = pads[static_cast<std::size_t>(gamepad)];
        heldNow = g.held[0];
        pressed = g.down[0];
        stick = g.leftStick;
    }
    if (keyboard) {
        using engine::Input;
        heldNow = heldNow || Input::GetKey("space");
        pressed = pressed || Input::GetKeyDown("space");
        const glm::vec2 keys{(Input::GetKey("right") ? 1.0f : 0.0f) - (Input::GetKey("left") ? 1.0f : 0.0f),
                             (Input::GetKey("up") ? 1.0f : 0.0f) - (Input::GetKey("down") ? 1.0f : 0.0f)};
        if (glm::length(keys) > glm::length(stick)) stick = keys;
    }
    // A press and release inside one frame still makes a (short) swipe: down now, up next frame.
    const bool wasHeld = held_;
    down_ = !wasHeld && (heldNow || pressed);
    held_ = heldNow || down_;
    up_ = wasHeld && !heldNow;

    aim_ = glm::length(stick) > deadZone ? glm::normalize(stick) : glm::vec2(0.0f, 1.0f);
    if (down_) {
        position_ = centre;
    } else if (held_) {
        // aim_ has unit length, so any stick past the dead zone travels the full reach: 0.12 of a
        // 1000 pixel screen is 120 pixels.
        const float travel = reach * static_cast<float>(engine::Input::screenHeight());
        position_ = centre + aim_ * travel;
    }
}
