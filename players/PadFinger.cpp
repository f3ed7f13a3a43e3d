/*
 * Imitates a finger with a gamepad button or a key: a press puts it down at `centre`, and holding
 * moves it a fixed distance in the aimed direction. Poll merges both devices into one state per
 * frame, which the down, held and position queries then read; the caller sets `centre` before
 * polling.
 */
#include "players/PadFinger.h"

#include "engine/Input.h"
#include "engine/KeyBindings.h"
#include "engine/World.h"

bool PadFinger::polledThisFrame() const {
    return frame_ == engine::World::Current().clocks().frameCount;
}

void PadFinger::Poll() {
    const long long frame = engine::World::Current().clocks().frameCount;
    // Several callers may poll within one frame. A second pass would see held_ already set and
    // wipe out the press edge before it was read.
    if (frame == frame_) return;
    frame_ = frame;

    bool heldNow = false, pressed = false;
    glm::vec2 stick{0.0f};
    const auto& pads = engine::Input::gamepads();
    auto axes = [](bool left, bool right, bool down, bool up) {
        return glm::vec2{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f),
                         (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
    };
    if (gamepad >= 0 && gamepad < static_cast<int>(pads.size())) {
        using engine::PadButton;
        const engine::Gamepad& g = pads[static_cast<std::size_t>(gamepad)];
        heldNow = g.Held(PadButton::A);
        pressed = g.Down(PadButton::A);
        stick = g.leftStick;
        const glm::vec2 dpad = axes(g.Held(PadButton::DPadLeft), g.Held(PadButton::DPadRight),
                                    g.Held(PadButton::DPadDown), g.Held(PadButton::DPadUp));
        // The longer vector wins, so a resting stick does not mask the d-pad; on a tie the stick
        // stays.
        if (glm::length(dpad) > glm::length(stick)) stick = dpad;
    }
    if (keyboard) {
        using engine::KeyAction;
        using engine::KeyBindings;
        heldNow = heldNow || KeyBindings::Held(KeyAction::Swipe);
        pressed = pressed || KeyBindings::Down(KeyAction::Swipe);
        const glm::vec2 keys =
            axes(KeyBindings::Held(KeyAction::AimLeft), KeyBindings::Held(KeyAction::AimRight),
                 KeyBindings::Held(KeyAction::AimDown), KeyBindings::Held(KeyAction::AimUp));
        if (glm::length(keys) > glm::length(stick)) stick = keys;
    }
    // A press and release inside one frame still makes a (short) swipe: down now, up next frame.
    const bool wasHeld = held_;
    down_ = !wasHeld && (heldNow || pressed);
    held_ = heldNow || down_;
    up_ = wasHeld && !heldNow;

    // Without a clear direction the swipe goes straight up the screen.
    aim_ = glm::length(stick) > deadZone ? glm::normalize(stick) : glm::vec2(0.0f, 1.0f);
    if (down_) {
        position_ = centre;
    } else if (held_) {
        const float travel = reach * static_cast<float>(engine::Input::screenHeight());
        // With reach 0.2 on a screen 1000 pixels high the finger sits 200 pixels from the centre,
        // from the frame after the press onward.
        position_ = centre + aim_ * travel;
    }
}
