#pragma once
// The keyboard's and a controller's way through every screen: a focus ring on one widget that
// the arrows (or the d-pad and the left stick) move to the nearest widget in their direction, Tab
// and Shift+Tab move in reading order (rows from the top, each from the left), and Enter, Space
// or the controller's A press. Escape and B stay the back key, which the screens handle.
//
// What the ring can reach is what a press could reach: a widget that takes navigation (buttons,
// toggles, text fields) and that the pointer would hit at its centre, so a dialog's backdrop
// leaves only the dialog, a hidden screen nothing, and a widget scrolled out of its strip is
// reached by scrolling the strip to it. A screen needs no wiring of its own. When the focused
// widget is covered (a dialog opens, another screen is pushed) it is remembered and the focus
// comes back to it once it can be reached again.
//
// The ring shows from the first key or controller input and hides when the pointer moves, so
// mouse and touch players never see it. Every canvas ticks it from its update; it acts once per
// frame and draws over every canvas.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Overlay2D.h"

namespace engine::ui2d {

class Canvas;
class PointerHandler;
class Widget;

class FocusNavigator : public Overlay2DSource {
public:
    static FocusNavigator& instance();

    // Called by the canvases: they come and go with their objects.
    static void AddCanvas(Canvas* canvas);
    static void RemoveCanvas(Canvas* canvas);
    // A widget going away is forgotten before its memory is.
    static void Forget(const Widget* widget);

    // Reads this frame's keys and controllers once (later calls in the frame do nothing).
    void Tick();

    Widget* focused() const { return focused_; }
    bool ringShown() const { return shown_; }
    // Focuses a widget as if navigated to (tests, screens that know their first control).
    void Focus(Widget* widget);
    // What the ring can reach now, in reading order (the ones reached last at the end).
    std::vector<Widget*> Reachable() const;

    void BuildOverlay(DrawList2D& list, glm::ivec2 screenSize) override;
    int overlayOrder() const override;

private:
    enum class Move { None, Up, Down, Left, Right, Next, Previous };
    struct PadRepeat {
        Move held = Move::None;
        double nextAt = 0.0;
    };
    Move ReadMove(bool& submit);
    Move PadMove(double now);
    bool PointerUsed();
    bool Reaches(const Widget& w) const;
    PointerHandler* HandlerOf(const Widget& w) const;
    bool Alive(const Widget* w) const;
    Widget* Nearest(const std::vector<Widget*>& reachable, Move move) const;
    void SetFocused(Widget* w, bool byPerson);
    void Reset();

    std::vector<Canvas*> canvases_;
    Widget* focused_ = nullptr;
    std::vector<Widget*> covered_;  // focused once, covered since; the latest last
    bool shown_ = false;
    long long frame_ = -1;
    std::uint64_t generation_ = 0;
    glm::vec2 lastMouse_{-1.0f};
    PadRepeat pad_;
    double focusedAt_ = 0.0;  // real time the focus last moved by itself
};

}  // namespace engine::ui2d
