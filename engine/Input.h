#pragma once
// Touches, the mouse and the back key as the game reads them each frame. The window backend
// fills this from SDL; headless runs and tests feed it through a script of frames.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};  // pixels, origin at the bottom-left of the screen
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// A game controller as the game reads it: the left stick (x right, y up, -1..1) and the face
// buttons in the order A, B, X, Y.
struct Gamepad {
    static constexpr int kButtons = 4;
    int id = 0;  // stable while the controller stays connected
    glm::vec2 leftStick{0.0f};
    std::array<bool, kButtons> held{};
    std::array<bool, kButtons> down{};  // pressed this frame
    std::array<bool, kButtons> up{};    // released this frame
};

class Input {
public:
    static const std::vector<Touch>& touches();
    static int touchCount() { return static_cast<int>(touches().size()); }
    static bool mousePresent();
    static glm::vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool backKeyDown();  // Escape, this frame
    // Keys by lower-case name ("r", "space", "up", "left shift"): pressed this frame, held now.
    static bool GetKeyDown(std::string_view name);
    static bool GetKey(std::string_view name);
    static bool anyKeyDown();
    static const std::vector<Gamepad>& gamepads();
    static const std::string& textInput();
    static bool backspaceDown();
    static bool enterDown();
    // Text fields ask the backend to show the text-input method while they have focus.
    static void SetTextInputActive(bool active);
    static bool textInputActive();
    // Where the field being typed into is (x, y, width, height in pixels from the bottom-left), so
    // an input method can put its candidate list next to it rather than in a corner.
    static void SetTextInputRect(glm::vec4 rect);
    static glm::vec4 textInputRect();

    static int screenWidth();
    static int screenHeight();

    // Backend side: the state of the coming frame.
    struct FrameState {
        std::vector<Touch> touches;
        bool mousePresent = false;
        glm::vec2 mousePosition{0.0f};
        bool mouseButtons[3] = {false, false, false};
        bool mouseDown[3] = {false, false, false};
        bool mouseUp[3] = {false, false, false};
        bool backKey = false;
        std::string textInput;  // UTF-8 typed this frame (text fields)
        bool backspace = false;
        bool enter = false;
        std::vector<std::string> keysDown;  // lower-case names, key repeats left out
        std::vector<std::string> keysHeld;
        std::vector<Gamepad> gamepads;
    };
    static void SetFrame(const FrameState& state);
    // A developer's stand-in for the person: sees every frame the backend sets and may add to it
    // (fingers of a scripted player). Empty removes it.
    static void SetFrameFilter(std::function<void(FrameState&)> filter);
    static void SetScreenSize(int width, int height);
};

}  // namespace engine
