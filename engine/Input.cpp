/*
 * Holds one frame of input in a single static state and answers the game's questions from it.
 * SetFrame copies the backend's frame in, lets the filter change the copy, then applies key
 * capture and swallowing, so the getters only see what is left. Swallowing spans frames: a key or
 * controller button stays on a list, and is removed from every new frame, until a frame shows it
 * released. The getters that return references point into this state, so their contents change
 * with the next SetFrame.
 */
#include "engine/Input.h"

#include <algorithm>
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
    bool capturing = false;
    std::optional<std::string> captured;
    std::vector<std::string> swallowed;
    std::vector<std::pair<int, PadButton>> swallowedPads;  // controller id, button
};
InputState& TheInput() {
    static InputState s;
    return s;
}
// The mouse arrays hold three buttons; the getters test this first, so another index reads as not
// pressed instead of reaching past the array.
bool Valid(int b) {
    return b >= 0 && b < 3;
}
bool Has(const std::vector<std::string>& keys, std::string_view name) {
    return std::find(keys.begin(), keys.end(), name) != keys.end();
}
// A swallowed key or button that a new frame shows let go is an ordinary one again.
void ForgetReleased(InputState& in) {
    // Needs the frame as the backend and filter gave it. After HideSwallowed each swallowed key
    // would look released and come back one frame later while still held down.
    const Input::FrameState& f = in.frame;
    std::erase_if(in.swallowed,
                  [&f](const std::string& k) { return !Has(f.keysHeld, k) && !Has(f.keysDown, k); });
    std::erase_if(in.swallowedPads, [&f](const std::pair<int, PadButton>& s) {
        for (const Gamepad& g : f.gamepads)
            if (g.id == s.first) return !g.Held(s.second) && !g.Down(s.second);
        // The controller is gone from the frame, so its entry is dropped; otherwise it could mute
        // a later controller that gets the same id.
        return true;
    });
}
// Takes the swallowed keys and buttons out of the frame.
void HideSwallowed(InputState& in) {
    Input::FrameState& f = in.frame;
    for (const std::string& k : in.swallowed) {
        std::erase(f.keysDown, k);
        std::erase(f.keysHeld, k);
        std::erase(f.keysRepeated, k);
        // Enter and back also travel as flags of their own, so removing the names alone would
        // still let enterDown or backKeyDown report the press.
        if (k == "return" || k == "keypad enter") f.enter = false;
        if (k == "escape") f.backKey = false;
    }
    // Matches by controller id, not by position in the list, so the same button on another
    // controller still works.
    for (Gamepad& g : f.gamepads)
        for (const auto& [id, b] : in.swallowedPads)
            if (g.id == id) g.held[static_cast<std::size_t>(b)] = g.down[static_cast<std::size_t>(b)] = false;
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
    // Since B counts as back, hiding an escape press does not hide a B press; that takes
    // SwallowPad.
    return TheInput().frame.backKey || AnyPadDown(PadButton::B);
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
bool Input::GetKeyRepeat(std::string_view name) {
    if (GetKeyDown(name)) return true;
    for (const std::string& k : TheInput().frame.keysRepeated)
        if (k == name) return true;
    return false;
}
bool Input::AnyPadDown(PadButton button) {
    for (const Gamepad& g : TheInput().frame.gamepads)
        if (g.Down(button)) return true;
    return false;
}
// Starting and cancelling both throw away a captured key that nobody collected, so a new request
// cannot receive an old answer.
void Input::CaptureNextKey(bool capture) {
    TheInput().capturing = capture;
    TheInput().captured.reset();
}
bool Input::capturingKey() {
    return TheInput().capturing;
}
std::optional<std::string> Input::TakeCapturedKey() {
    std::optional<std::string> key = std::move(TheInput().captured);
    // Moving from an optional leaves it holding a value, so without the reset the next call would
    // return a key again.
    TheInput().captured.reset();
    return key;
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
bool Input::anyKeyInFrame() {
    const FrameState& f = TheInput().frame;
    return f.enter || !f.keysDown.empty() || !f.keysHeld.empty() || !f.keysRepeated.empty();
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
    // The filter works on the copy and runs before the rest, so scripted input is captured and
    // swallowed like real input.
    if (in.filter) in.filter(in.frame);
    ForgetReleased(in);
    // The first key of the frame wins and ends the capture. It is then put on the swallowed list,
    // because clearing this frame is not enough: the key is usually still held in the next ones
    // and would show up in GetKey.
    if (in.capturing && !in.frame.keysDown.empty()) {
        in.captured = in.frame.keysDown.front();
        in.capturing = false;
        in.frame.keysDown.clear();
        in.frame.keysRepeated.clear();
        in.frame.backKey = in.frame.enter = in.frame.backspace = false;
        in.frame.textInput.clear();
        in.swallowed.push_back(*in.captured);
    }
    HideSwallowed(in);
}

void Input::Swallow(std::string_view key) {
    InputState& in = TheInput();
    // The back key may come without its key's name (Android's back, a script of frames).
    if (key == "escape") in.frame.backKey = false;
    // A key absent from the frame is not recorded; otherwise a fresh press in the next frame would
    // be hidden although nobody had used it.
    if (!Has(in.frame.keysDown, key) && !Has(in.frame.keysHeld, key)) return;
    if (!Has(in.swallowed, key)) in.swallowed.emplace_back(key);
    HideSwallowed(in);
}

void Input::SwallowPad(PadButton button) {
    InputState& in = TheInput();
    // Records each controller on which the button is down or held. A second call in the same frame
    // adds nothing, because the first has already cleared those flags.
    for (const Gamepad& g : in.frame.gamepads)
        if (g.Held(button) || g.Down(button)) in.swallowedPads.emplace_back(g.id, button);
    HideSwallowed(in);
}
void Input::SetFrameFilter(std::function<void(FrameState&)> filter) {
    TheInput().filter = std::move(filter);
}
void Input::SetScreenSize(int w, int h) {
    // A side of zero or less, as a minimised window may report, becomes 1, so dividing by the
    // screen size stays defined.
    TheInput().width = w > 0 ? w : 1;
    TheInput().height = h > 0 ? h : 1;
}

}  // namespace engine
