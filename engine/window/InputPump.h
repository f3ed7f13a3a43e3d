#pragma once
// Turns one frame's SDL events into engine::Input: touches keep a small finger id for as long as
// the finger is down and go Began -> Moved/Stationary -> Ended; the mouse is the fallback pointer
// (SDL's mouse events made from touches are ignored so a finger is not seen twice); Escape is the
// back key. Positions are drawable pixels with the origin at the bottom-left.
#include <SDL.h>

#include <map>
#include <vector>

#include "engine/Input.h"

namespace engine {

class InputPump {
public:
    struct Events {
        bool quit = false;
        bool toggleFullscreen = false;
        bool toggleStats = false;  // F3: the frame-time readout
        bool pauseChanged = false;
        bool paused = false;
        // The window's picture must be drawn whole again (shown after being covered, resized).
        bool redraw = false;
    };

    ~InputPump() { CloseControllers(); }
    void Reset();
    void CloseControllers();
    // Drains SDL's queue, publishes the frame through Input::SetFrame and reports what the
    // window itself must act on.
    Events Poll(SDL_Window* window);
    bool paused() const { return paused_; }

private:
    struct Finger {
        Touch touch;
        bool endPending = false;  // lifted in the frame it went down: Ended next frame
    };
    void Handle(const SDL_Event& e, SDL_Window* window, Events& out);
    glm::vec2 ToPixels(SDL_Window* window, float windowX, float windowY) const;
    int FreeFingerId() const;

    void OpenController(int deviceIndex);
    void CloseController(SDL_JoystickID instance);

    std::map<SDL_FingerID, Finger> fingers_;
    // Open game controllers by SDL instance id; their published order is the order they came in.
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::vector<SDL_FingerID> order_;  // touches are reported in the order they began
    Input::FrameState state_;
    bool paused_ = false;
};

}  // namespace engine
