#pragma once
// Touches, the mouse and the back key as the game reads them each frame. The window backend
// fills this from SDL; headless runs and tests feed it through a script of frames.
#include <array>
#include <functional>
#include <optional>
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

// The buttons of a game controller in SDL's layout of an Xbox pad: A is the bottom face button
// whatever the pad prints on it.
enum class PadButton { A, B, X, Y, Back, Start, DPadUp, DPadDown, DPadLeft, DPadRight, Count };

// A game controller as the game reads it: the left stick (x right, y up, -1..1) and its buttons
// (indexed by PadButton).
struct Gamepad {
    static constexpr int kButtons = static_cast<int>(PadButton::Count);
    int id = 0;  // stable while the controller stays connected
    glm::vec2 leftStick{0.0f};
    std::array<bool, kButtons> held{};
    std::array<bool, kButtons> down{};  // pressed this frame
    std::array<bool, kButtons> up{};    // released this frame

    bool Held(PadButton b) const { return held[static_cast<std::size_t>(b)]; }
    bool Down(PadButton b) const { return down[static_cast<std::size_t>(b)]; }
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
    // Escape, Android's back or a controller's B, this frame.
    static bool backKeyDown();
    // Keys by lower-case name ("r", "space", "up", "left shift"): pressed this frame, held now.
    static bool GetKeyDown(std::string_view name);
    static bool GetKey(std::string_view name);
    // Pressed this frame, or repeating while held (the system's key repeat): menus move on both.
    static bool GetKeyRepeat(std::string_view name);
    static bool anyKeyDown();
    // Whether this frame has any key down, held or repeating, or Enter: false lets a reader of
    // many keys (the menus' focus) skip asking for each by name.
    static bool anyKeyInFrame();
    static const std::vector<Gamepad>& gamepads();
    // The button pressed this frame on any controller.
    static bool AnyPadDown(PadButton button);
    // The next key pressed goes to whoever asked (the key-binding page) and to no one else: the
    // frame it comes in sees no key, no back key and no Enter. Escape comes as "escape" too.
    static void CaptureNextKey(bool capture);
    static bool capturingKey();
    static std::optional<std::string> TakeCapturedKey();
    // A press that did its work (Enter on a focused button): the key, or the controller button,
    // is seen by no one else, as neither down nor held, until it is let go, so the same press
    // cannot also start a swing once the dialog it answered is gone.
    static void Swallow(std::string_view key);
    static void SwallowPad(PadButton button);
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
        std::vector<std::string> keysRepeated;  // the system's repeats of held keys
        std::vector<Gamepad> gamepads;
    };
    static void SetFrame(const FrameState& state);
    // A developer's stand-in for the person: sees every frame the backend sets and may add to it
    // (fingers of a scripted player). Empty removes it.
    static void SetFrameFilter(std::function<void(FrameState&)> filter);
    static void SetScreenSize(int width, int height);
};

}  // namespace engine
