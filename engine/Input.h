#pragma once
// Touches, the mouse and the back key as the game reads them each frame. The window backend
// fills this from SDL; headless runs and tests feed it through a script of frames.
#include <glm/glm.hpp>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};  // pixels, origin at the bottom-left of the screen
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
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
    };
    static void SetFrame(const FrameState& state);
    static void SetScreenSize(int width, int height);
};

}  // namespace engine
