/*
 * Keeps a running input snapshot in state_ and publishes it once per Poll. A Poll first ages what
 * the last frame left behind (one-frame flags, ended touches), then Handle folds the queued SDL
 * events into state_ and fingers_, and last the touches are copied out in order_ and the snapshot
 * goes to Input::SetFrame. What concerns the window itself travels back in Events. fingers_ and
 * order_ must hold the same SDL ids, and controllers_ is keyed by the instance id that also labels
 * the Gamepad entries.
 */
#include "engine/window/InputPump.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/KeyBindings.h"

namespace engine {
namespace {
// The result indexes mouseButtons, mouseDown and mouseUp. Side buttons give -1, which Handle has
// to test before indexing.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
// "Left Shift" becomes "left shift". Key-down, key-up and the binding comparison share this
// spelling, so a change here must also suit the names KeyBindings returns.
std::string KeyName(SDL_Keycode k) {
    std::string name = SDL_GetKeyName(k);
    // tolower is undefined for negative values, and a byte of a non-ASCII key name can be a
    // negative char, hence the cast.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The PadButton value itself is the index into held, down and up. Buttons without a case, such as
// the shoulders, give -1 and Handle drops them.
int PadIndex(Uint8 b) {
    PadButton button;
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            button = PadButton::A;
            break;
        case SDL_CONTROLLER_BUTTON_B:
            button = PadButton::B;
            break;
        case SDL_CONTROLLER_BUTTON_X:
            button = PadButton::X;
            break;
        case SDL_CONTROLLER_BUTTON_Y:
            button = PadButton::Y;
            break;
        case SDL_CONTROLLER_BUTTON_BACK:
            button = PadButton::Back;
            break;
        case SDL_CONTROLLER_BUTTON_START:
            button = PadButton::Start;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            button = PadButton::DPadUp;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            button = PadButton::DPadDown;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            button = PadButton::DPadLeft;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            button = PadButton::DPadRight;
            break;
        default:
            return -1;
    }
    return static_cast<int>(button);
}

float Axis(Sint16 v) {
    // SDL's range is lopsided: -32768 / 32767 lands just past -1, so it is clamped. The dead zone
    // cuts without rescaling: 3000 (about 0.09) reads 0, while 4000 stays about 0.122.
    const float f = std::max(-1.0f, static_cast<float>(v) / 32767.0f);
    return std::abs(f) < 0.12f ? 0.0f : f;  // a resting stick is not quite still
}

// The pointer leads into s.gamepads, so it holds only until a pad is added or removed. Null means
// no entry has that id.
Gamepad* PadFor(Input::FrameState& s, int id) {
    for (Gamepad& g : s.gamepads)
        if (g.id == id) return &g;
    return nullptr;
}
}  // namespace

void InputPump::CloseControllers() {
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
    controllers_.clear();
    state_.gamepads.clear();
}

// deviceIndex is a place in SDL's current device list and shifts as devices come and go; the
// instance id stays with the device while it is connected, so that is the key kept.
void InputPump::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // Opening a device that is already open returns the same handle with one more reference, so a
    // repeated arrival gives that reference back and adds no second Gamepad.
    if (controllers_.count(id)) {
        SDL_GameControllerClose(c);
        return;
    }
    controllers_[id] = c;
    Gamepad g;
    g.id = static_cast<int>(id);
    state_.gamepads.push_back(g);
}

// Takes an instance id, not a device index, because that is what SDL's removal event carries. An
// id not in the map is ignored.
void InputPump::CloseController(SDL_JoystickID id) {
    auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    std::erase_if(state_.gamepads, [id](const Gamepad& g) { return g.id == static_cast<int>(id); });
}

void InputPump::Reset() {
    fingers_.clear();
    order_.clear();
    state_ = {};
    paused_ = false;
}

// Gives the smallest number not in use: with touches 0 and 2 down, the next one gets 1. A touch
// that has ended keeps its number until the following Poll drops it, so a new finger in the same
// frame cannot be mistaken for it.
int InputPump::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = std::any_of(fingers_.begin(), fingers_.end(),
                                [id](auto& f) { return f.second.touch.fingerId == id; });
        if (!used) return id;
    }
}

// Scales window units to drawable pixels and flips y. In an 800x600 window with a 1600x1200
// drawable, (100, 50) becomes (200, 1100).
glm::vec2 InputPump::ToPixels(SDL_Window* window, float x, float y) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    if (window) {
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
    }
    // Both are divisors below, so a window reporting no size must not reach them as zero.
    ww = std::max(ww, 1);
    wh = std::max(wh, 1);
    float sx = static_cast<float>(dw) / ww, sy = static_cast<float>(dh) / wh;  // high-DPI displays
    return {x * sx, (wh - y) * sy};
}

InputPump::Events InputPump::Poll(SDL_Window* window) {
    // Last frame's ended touches go away; the rest hold still unless an event moves them.
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        TouchPhase p = it->second.touch.phase;
        if (p == TouchPhase::Ended || p == TouchPhase::Canceled) {
            // The id leaves order_ together with fingers_; otherwise the fingers_[id] lookup
            // further down would create an empty touch for it.
            std::erase(order_, it->first);
            it = fingers_.erase(it);
            continue;
        }
        Finger& f = it->second;
        f.touch.deltaPosition = glm::vec2(0.0f);
        // A tap that began and ended inside one Poll was published as Began; here it becomes Ended
        // for this frame, and the next Poll removes it. Each tap is thus seen in two frames.
        f.touch.phase = f.endPending ? TouchPhase::Ended : TouchPhase::Stationary;
        f.endPending = false;
        ++it;
    }
    // From here on the one-frame fields are emptied, which has to happen before events are read.
    // keysHeld, mouseButtons, held pad buttons and positions are left alone, since they stay true
    // until an event says otherwise.
    state_.backKey = state_.backspace = state_.enter = false;
    state_.textInput.clear();
    state_.keysDown.clear();
    state_.keysRepeated.clear();
    for (Gamepad& g : state_.gamepads) g.down.fill(false), g.up.fill(false);
    std::fill(std::begin(state_.mouseDown), std::end(state_.mouseDown), false);
    std::fill(std::begin(state_.mouseUp), std::end(state_.mouseUp), false);

    Events out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, window, out);

    state_.touches.clear();
    // Copied after the queue is drained, so each touch carries its final position and phase for
    // the frame.
    for (SDL_FingerID id : order_) state_.touches.push_back(fingers_[id].touch);
    Input::SetFrame(state_);

    bool wantText = Input::textInputActive();
    // SDL is called only when the wanted state differs from its own, so the rectangle is sent
    // once, as typing starts, and not every frame.
    if (wantText != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (wantText) {
            // SDL measures from the window's top-left in window units; the game from the bottom-left
            // in screen pixels.
            const glm::vec4 r = Input::textInputRect();
            int ww = 1, wh = 1;
            if (window) SDL_GetWindowSize(window, &ww, &wh);
            const float sx = static_cast<float>(ww) / static_cast<float>(Input::screenWidth());
            const float sy = static_cast<float>(wh) / static_cast<float>(Input::screenHeight());
            // SDL wants the top edge, so the rectangle's height is taken off as well as its y.
            // With a 1600x1200 screen in an 800x600 window, a field at y 200 and 60 high starts at
            // (1200 - 200 - 60) * 0.5 = 470.
            SDL_Rect rect{static_cast<int>(r.x * sx),
                          static_cast<int>((Input::screenHeight() - r.y - r.w) * sy),
                          static_cast<int>(r.z * sx), static_cast<int>(r.w * sy)};
            SDL_SetTextInputRect(&rect);
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
    return out;
}

void InputPump::Handle(const SDL_Event& e, SDL_Window* window, Events& out) {
    switch (e.type) {
        case SDL_QUIT:
            out.quit = true;
            break;
        case SDL_FINGERDOWN: {
            int ww = 1, wh = 1;
            if (window) SDL_GetWindowSize(window, &ww, &wh);
            Finger f;
            f.touch.fingerId = FreeFingerId();
            // SDL gives finger positions as fractions of the window, so they are multiplied up to
            // window units before ToPixels.
            f.touch.position = ToPixels(window, e.tfinger.x * ww, e.tfinger.y * wh);
            f.touch.phase = TouchPhase::Began;
            // Tested before the assignment below creates the entry; an id already present keeps
            // its one place in order_.
            if (!fingers_.count(e.tfinger.fingerId)) order_.push_back(e.tfinger.fingerId);
            fingers_[e.tfinger.fingerId] = f;
            break;
        }
        case SDL_FINGERMOTION: {
            auto it = fingers_.find(e.tfinger.fingerId);
            if (it == fingers_.end()) break;  // a finger that went down before we were listening
            int ww = 1, wh = 1;
            if (window) SDL_GetWindowSize(window, &ww, &wh);
            Touch& t = it->second.touch;
            glm::vec2 p = ToPixels(window, e.tfinger.x * ww, e.tfinger.y * wh);
            // Several motions can arrive in one Poll, so the deltas add up: moves from 10 to 14
            // and on to 20 give 10.
            t.deltaPosition += p - t.position;
            t.position = p;
            // A finger that moves in the frame it went down still reads Began, or the game would
            // miss its start.
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
            break;
        }
        case SDL_FINGERUP: {
            auto it = fingers_.find(e.tfinger.fingerId);
            if (it == fingers_.end()) break;
            if (it->second.touch.phase == TouchPhase::Began)
                it->second.endPending = true;  // let the game see the touch begin first
            else
                it->second.touch.phase = TouchPhase::Ended;
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            state_.mousePresent = true;
            state_.mousePosition =
                ToPixels(window, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int b = ButtonIndex(e.button.button);
            if (b < 0) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            state_.mousePresent = true;
            state_.mousePosition =
                ToPixels(window, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // A click shorter than a frame leaves mouseButtons false by the time it is published;
            // mouseDown and mouseUp both stay true, so the press is not lost.
            state_.mouseButtons[b] = down;
            (down ? state_.mouseDown : state_.mouseUp)[b] = true;
            break;
        }
        case SDL_KEYUP:
            std::erase(state_.keysHeld, KeyName(e.key.keysym.sym));
            break;
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(e.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (Gamepad* g = PadFor(state_, e.caxis.which)) {
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) g->leftStick.x = Axis(e.caxis.value);
                // SDL's stick y grows downwards; negated, up is positive like the screen
                // positions.
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) g->leftStick.y = -Axis(e.caxis.value);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Gamepad* g = PadFor(state_, e.cbutton.which);
            const int b = PadIndex(e.cbutton.button);
            // Covers both a pad that has no entry and a button without an index, before either is
            // used.
            if (!g || b < 0) break;
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            g->held[static_cast<std::size_t>(b)] = down;
            (down ? g->down : g->up)[static_cast<std::size_t>(b)] = true;
            break;
        }
        case SDL_KEYDOWN: {
            SDL_Keycode k = e.key.keysym.sym;
            std::string name = KeyName(k);
            // Only a first press reaches the shortcuts below; repeats leave through the break, so
            // holding the fullscreen key does not flip the window back and forth.
            if (!e.key.repeat) {
                if (std::find(state_.keysHeld.begin(), state_.keysHeld.end(), name) == state_.keysHeld.end())
                    state_.keysHeld.push_back(name);
                state_.keysDown.push_back(name);
            } else {
                // Held keys repeat for menus and for deleting text, and for nothing else.
                state_.keysRepeated.push_back(name);
                if (k == SDLK_BACKSPACE) state_.backspace = true;
                break;
            }
            // The frame-time readout and fullscreen are the window's own, on the keys the player
            // chose; Alt+Enter also switches fullscreen, as on every desktop. A key capture for
            // the key page takes the next key whatever it is.
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            // The name was just added, so a size of 1 means this is the first key pressed in this
            // Poll. That one goes to the capture; a second in the same frame acts as usual.
            const bool capturing = Input::capturingKey() && state_.keysDown.size() == 1;
            // One chain, so Alt+Enter switches fullscreen without also counting as enter. During a
            // capture it does count as enter. Escape sets backKey in either case.
            if (k == SDLK_ESCAPE || k == SDLK_AC_BACK)
                state_.backKey = true;
            else if (!capturing && ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && alt))
                out.toggleFullscreen = true;
            else if (k == SDLK_RETURN || k == SDLK_KP_ENTER)
                state_.enter = true;
            else if (k == SDLK_BACKSPACE)
                state_.backspace = true;
            // Tested apart from the chain above, so a key bound to fullscreen or the readout still
            // does its menu work too.
            if (!capturing && name == KeyBindings::Key(KeyAction::Fullscreen) && !alt)
                out.toggleFullscreen = true;
            else if (!capturing && name == KeyBindings::Key(KeyAction::Readout))
                out.toggleStats = !out.toggleStats;
            break;
        }
        case SDL_TEXTINPUT:
            // Appended, because one Poll can bring several text events.
            state_.textInput += e.text.text;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
        case SDL_WINDOWEVENT: {
            if (e.type == SDL_WINDOWEVENT &&
                (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                 e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                 e.window.event == SDL_WINDOWEVENT_RESTORED))
                out.redraw = true;
            bool pause;
            if (e.type == SDL_APP_WILLENTERBACKGROUND)
                pause = true;
            else if (e.type == SDL_APP_DIDENTERFOREGROUND)
                pause = false;
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                     e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                pause = true;
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                     e.window.event == SDL_WINDOWEVENT_RESTORED)
                pause = false;
            else
                break;
            // Losing focus and being minimized often come together; only a real change is
            // reported. If the state flips twice in one Poll, paused holds the last value.
            if (pause == paused_) break;
            paused_ = pause;
            out.pauseChanged = true;
            out.paused = pause;
            if (pause) {
                // Fingers on a window that lost focus will never be lifted for us.
                for (auto& [id, f] : fingers_) f.touch.phase = TouchPhase::Canceled;
                // The releases may go to another window, so whatever was held is let go here
                // rather than staying pressed after the return.
                std::fill(std::begin(state_.mouseButtons), std::end(state_.mouseButtons), false);
                state_.keysHeld.clear();
                for (Gamepad& g : state_.gamepads) g.held.fill(false);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
