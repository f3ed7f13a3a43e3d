#include "engine/Input.h"

#include <utility>

namespace engine {
namespace {
struct InputState {
    Input::FrameState frame;
    int width = 1280;
    int height = 720;
    bool textActive = false;
    glm::vec4 textRect{0.0f};
    std::function<void(Input::FrameState&)> filter;
};
InputState& TheInput() {
    static InputState s;
    return s;
}
bool Valid(int b) {
    return b >= 0 && b < 3;
}
}  // namespace

const std::vector<Touch>& Input::touches() {
    return TheInput().frame.touches;
}
bool Input::mousePresent() {
    return TheInput().frame.mousePresent;
}
glm::vec2 Input::mousePosition() {
    return TheInput().frame.mousePosition;
}
bool Input::GetMouseButton(int b) {
    return Valid(b) && TheInput().frame.mouseButtons[b];
}
bool Input::GetMouseButtonDown(int b) {
    return Valid(b) && TheInput().frame.mouseDown[b];
}
bool Input::GetMouseButtonUp(int b) {
    return Valid(b) && TheInput().frame.mouseUp[b];
}
bool Input::backKeyDown() {
    return TheInput().frame.backKey;
}
bool Input::GetKeyDown(std::string_view name) {
    for (const std::string& k : TheInput().frame.keysDown)
        if (k == name) return true;
    return false;
}
bool Input::GetKey(std::string_view name) {
    for (const std::string& k : TheInput().frame.keysHeld)
        if (k == name) return true;
    return false;
}
bool Input::anyKeyDown() {
    const Input::FrameState& f = TheInput().frame;
    return !f.keysDown.empty() || f.backKey || f.enter || f.backspace;
}
const std::vector<Gamepad>& Input::gamepads() {
    return TheInput().frame.gamepads;
}
const std::string& Input::textInput() {
    return TheInput().frame.textInput;
}
bool Input::backspaceDown() {
    return TheInput().frame.backspace;
}
bool Input::enterDown() {
    return TheInput().frame.enter;
}
void Input::SetTextInputActive(bool active) {
    TheInput().textActive = active;
}
bool Input::textInputActive() {
    return TheInput().textActive;
}
void Input::SetTextInputRect(glm::vec4 rect) {
    TheInput().textRect = rect;
}
glm::vec4 Input::textInputRect() {
    return TheInput().textRect;
}
int Input::screenWidth() {
    return TheInput().width;
}
int Input::screenHeight() {
    return TheInput().height;
}
void Input::SetFrame(const FrameState& state) {
    InputState& in = TheInput();
    in.frame = state;
    if (in.filter) in.filter(in.frame);
}
void Input::SetFrameFilter(std::function<void(FrameState&)> filter) {
    TheInput().filter = std::move(filter);
}
void Input::SetScreenSize(int w, int h) {
    TheInput().width = w > 0 ? w : 1;
    TheInput().height = h > 0 ? h : 1;
}

}  // namespace engine
