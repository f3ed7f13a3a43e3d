#include "engine/Input.h"

namespace engine {
namespace {
struct InputState {
    Input::FrameState frame;
    int width = 1280;
    int height = 720;
    bool textActive = false;
};
InputState& S() {
    static InputState s;
    return s;
}
bool Valid(int b) { return b >= 0 && b < 3; }
}  // namespace

const std::vector<Touch>& Input::touches() { return S().frame.touches; }
bool Input::mousePresent() { return S().frame.mousePresent; }
glm::vec2 Input::mousePosition() { return S().frame.mousePosition; }
bool Input::GetMouseButton(int b) { return Valid(b) && S().frame.mouseButtons[b]; }
bool Input::GetMouseButtonDown(int b) { return Valid(b) && S().frame.mouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return Valid(b) && S().frame.mouseUp[b]; }
bool Input::backKeyDown() { return S().frame.backKey; }
const std::string& Input::textInput() { return S().frame.textInput; }
bool Input::backspaceDown() { return S().frame.backspace; }
bool Input::enterDown() { return S().frame.enter; }
void Input::SetTextInputActive(bool active) { S().textActive = active; }
bool Input::textInputActive() { return S().textActive; }
int Input::screenWidth() { return S().width; }
int Input::screenHeight() { return S().height; }
void Input::SetFrame(const FrameState& state) { S().frame = state; }
void Input::SetScreenSize(int w, int h) {
    S().width = w > 0 ? w : 1;
    S().height = h > 0 ? h : 1;
}

}  // namespace engine
