#include "engine/ui2d/FocusNavigator.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/WindowSettings.h"
#include "engine/World.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/PointerHandler.h"
#include "engine/ui2d/ScrollView.h"
#include "engine/ui2d/Widget.h"

namespace engine::ui2d {
namespace {

constexpr float kStickThreshold = 0.5f;
constexpr double kRepeatDelay = 0.4, kRepeatPeriod = 0.12;
// A control that came up by itself (a dialog that opened under a held key) takes no press for a
// moment, so a key meant for the game does not answer a question nobody read.
constexpr double kSettle = 0.25;
constexpr std::size_t kCoveredKept = 16;
constexpr glm::vec4 kRingColour{1.0f, 0.84f, 0.2f, 1.0f};
constexpr glm::vec4 kRingShade{0.0f, 0.0f, 0.0f, 0.55f};

struct Box {
    glm::vec2 lo, hi;
    glm::vec2 centre() const { return (lo + hi) * 0.5f; }
};
Box BoxOf(const Widget& w) {
    const glm::vec4 r = w.screenRect();
    return {{r.x, r.y}, {r.x + r.z, r.y + r.w}};
}

ScrollView* ScrollViewAround(const Widget& w) {
    for (Transform* t = w.transform().parent(); t; t = t->parent())
        if (auto* view = t->gameObject().GetComponent<ScrollView>())
            if (view->content && w.transform().IsChildOf(&view->content->transform())) return view;
    return nullptr;
}

// Whether a press at this screen point would land on `w` or on what it holds.
bool HitsAt(const Widget& w, glm::vec2 p) {
    Canvas* canvas = w.canvas();
    if (!canvas || Overlay2D::SourceAt(p) != canvas) return false;
    const Widget* hit = canvas->Raycast(p);
    return hit && (hit == &w || hit->transform().IsChildOf(&w.transform()));
}

}  // namespace

FocusNavigator& FocusNavigator::instance() {
    // Never destroyed: widgets of the last world forget themselves here while statics go away.
    static FocusNavigator* navigator = [] {
        auto* n = new FocusNavigator;
        Overlay2D::Add(n);
        return n;
    }();
    return *navigator;
}

void FocusNavigator::AddCanvas(Canvas* canvas) {
    auto& list = instance().canvases_;
    if (std::find(list.begin(), list.end(), canvas) == list.end()) list.push_back(canvas);
}

void FocusNavigator::RemoveCanvas(Canvas* canvas) {
    std::erase(instance().canvases_, canvas);
}

void FocusNavigator::Forget(const Widget* widget) {
    FocusNavigator& n = instance();
    if (n.focused_ == widget) n.focused_ = nullptr;
    std::erase(n.covered_, widget);
}

void FocusNavigator::Reset() {
    focused_ = nullptr;
    covered_.clear();
    shown_ = false;
    pad_ = {};
    lastMouse_ = glm::vec2(-1.0f);
    generation_ = World::Generation();
}

PointerHandler* FocusNavigator::HandlerOf(const Widget& w) const {
    for (auto& c : w.gameObject().components())
        if (!c->destroyed() && c->enabled())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get())) return h;
    return nullptr;
}

bool FocusNavigator::Alive(const Widget* w) const {
    // Forget() takes destroyed widgets out, so a remembered one is still an object.
    return w && !w->destroyed();
}

bool FocusNavigator::Reaches(const Widget& w) const {
    if (w.destroyed() || !w.enabled() || !w.gameObject().activeInHierarchy()) return false;
    PointerHandler* h = HandlerOf(w);
    if (!h || !h->TakesNavigation() || w.layout().alpha <= 0.001f) return false;
    Box b = BoxOf(w);
    const glm::vec4 clip = w.layout().clip;
    if (clip.z > 0.0f) {
        b.lo = glm::max(b.lo, glm::vec2(clip.x, clip.y));
        b.hi = glm::min(b.hi, glm::vec2(clip.x + clip.z, clip.y + clip.w));
    }
    if (b.hi.x - b.lo.x > 1.0f && b.hi.y - b.lo.y > 1.0f) return HitsAt(w, b.centre());
    // Scrolled out of its strip: reached when the strip itself is, by scrolling it.
    ScrollView* view = ScrollViewAround(w);
    const Widget* viewWidget = view ? view->gameObject().GetComponent<Widget>() : nullptr;
    if (!viewWidget || !view->isActiveAndEnabled()) return false;
    const Box v = BoxOf(*viewWidget);
    const glm::vec2 p = v.centre();
    Canvas* canvas = viewWidget->canvas();
    if (!canvas || Overlay2D::SourceAt(p) != canvas) return false;
    const Widget* hit = canvas->Raycast(p);
    return hit && (hit == viewWidget || hit->transform().IsChildOf(&viewWidget->transform()));
}

std::vector<Widget*> FocusNavigator::Reachable() const {
    struct Item {
        Widget* w;
        Box box;
        bool last;
    };
    std::vector<Item> items;
    for (Canvas* canvas : canvases_) {
        if (!canvas->isActiveAndEnabled()) continue;
        for (Widget* w : canvas->widgets())
            if (Reaches(*w)) {
                const PointerHandler* h = HandlerOf(*w);
                items.push_back({w, BoxOf(*w), h->NavigatedLast()});
            }
    }
    // Reading order: rows from the top of the screen (y grows upwards), each row from the left. A
    // widget joins a row when its middle lies within the height of the row's first widget.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.box.centre().y > b.box.centre().y; });
    std::vector<Widget*> ordered, last;
    for (std::size_t i = 0; i < items.size();) {
        const Box& first = items[i].box;
        std::size_t j = i + 1;
        while (j < items.size() && items[j].box.centre().y >= first.lo.y &&
               items[j].box.centre().y <= first.hi.y)
            ++j;
        std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(i),
                         items.begin() + static_cast<std::ptrdiff_t>(j),
                         [](const Item& a, const Item& b) { return a.box.centre().x < b.box.centre().x; });
        for (std::size_t k = i; k < j; ++k) (items[k].last ? last : ordered).push_back(items[k].w);
        i = j;
    }
    ordered.insert(ordered.end(), last.begin(), last.end());
    return ordered;
}

bool FocusNavigator::PointerUsed() {
    bool used = false;
    for (const Touch& t : Input::touches()) used = used || t.phase == TouchPhase::Began;
    if (Input::mousePresent()) {
        const glm::vec2 m = Input::mousePosition();
        if (lastMouse_.x >= 0.0f && glm::length(m - lastMouse_) > 2.0f) used = true;
        if (Input::GetMouseButtonDown(0)) used = true;
        lastMouse_ = m;
    }
    return used;
}

FocusNavigator::Move FocusNavigator::PadMove(double now) {
    Move want = Move::None;
    for (const Gamepad& g : Input::gamepads()) {
        if (g.Held(PadButton::DPadUp) || g.leftStick.y > kStickThreshold)
            want = Move::Up;
        else if (g.Held(PadButton::DPadDown) || g.leftStick.y < -kStickThreshold)
            want = Move::Down;
        else if (g.Held(PadButton::DPadLeft) || g.leftStick.x < -kStickThreshold)
            want = Move::Left;
        else if (g.Held(PadButton::DPadRight) || g.leftStick.x > kStickThreshold)
            want = Move::Right;
        if (want != Move::None) break;
    }
    if (want == Move::None) {
        pad_.held = Move::None;
        return Move::None;
    }
    if (want != pad_.held) {
        pad_.held = want;
        pad_.nextAt = now + kRepeatDelay;
        return want;
    }
    if (now < pad_.nextAt) return Move::None;
    pad_.nextAt = now + kRepeatPeriod;
    return want;
}

FocusNavigator::Move FocusNavigator::ReadMove(bool& submit) {
    const double now = Time::realtimeExact();
    const Move pad = PadMove(now);
    submit = false;
    if (Input::capturingKey()) return Move::None;
    if (!Input::anyKeyInFrame()) {
        // Most frames of a match: no key to look up by name.
        if (Input::textInputActive()) return Move::None;
        submit = Input::AnyPadDown(PadButton::A);
        return pad;
    }
    const bool shift = Input::GetKey("left shift") || Input::GetKey("right shift");
    if (Input::GetKeyRepeat("tab")) return shift ? Move::Previous : Move::Next;
    // A field being typed into keeps its letters, blanks, arrows and Enter.
    if (Input::textInputActive()) return Move::None;
    submit = Input::enterDown() || Input::GetKeyDown("return") || Input::GetKeyDown("keypad enter") ||
             Input::GetKeyDown("space") || Input::AnyPadDown(PadButton::A);
    if (Input::GetKeyRepeat("up")) return Move::Up;
    if (Input::GetKeyRepeat("down")) return Move::Down;
    if (Input::GetKeyRepeat("left")) return Move::Left;
    if (Input::GetKeyRepeat("right")) return Move::Right;
    return pad;
}

Widget* FocusNavigator::Nearest(const std::vector<Widget*>& reachable, Move move) const {
    if (reachable.empty()) return nullptr;
    const auto at = std::find(reachable.begin(), reachable.end(), focused_);
    if (move == Move::Next || move == Move::Previous) {
        if (at == reachable.end()) return reachable.front();
        const auto i = static_cast<std::size_t>(at - reachable.begin());
        const std::size_t n = reachable.size();
        return reachable[move == Move::Next ? (i + 1) % n : (i + n - 1) % n];
    }
    if (!focused_) return reachable.front();
    // The nearest widget lying that way: those in the beam of the focused one (overlapping it
    // across the direction) first, then by the distance along the direction, weighted over the
    // distance across it, as a person's eye would jump.
    const Box from = BoxOf(*focused_);
    const glm::vec2 dir = move == Move::Up     ? glm::vec2(0, 1)
                          : move == Move::Down ? glm::vec2(0, -1)
                          : move == Move::Left ? glm::vec2(-1, 0)
                                               : glm::vec2(1, 0);
    const int along = dir.x != 0.0f ? 0 : 1, across = 1 - along;
    const float sign = dir[along];
    Widget* best = nullptr;
    bool bestInBeam = false;
    float bestScore = std::numeric_limits<float>::max();
    for (Widget* w : reachable) {
        if (w == focused_) continue;
        const Box to = BoxOf(*w);
        // Its middle must lie beyond the focused one's edge: a neighbour of the same row sitting a
        // little higher is not "up".
        const float fromEdge = sign > 0 ? from.hi[along] : from.lo[along];
        const float toNear = sign > 0 ? to.lo[along] : to.hi[along];
        if ((to.centre()[along] - fromEdge) * sign <= 0.0f) continue;
        const float gap = std::max(0.0f, (toNear - fromEdge) * sign);
        const float side = std::abs(to.centre()[across] - from.centre()[across]);
        const bool inBeam = to.lo[across] < from.hi[across] && to.hi[across] > from.lo[across];
        const float score = inBeam ? gap : 13.0f * gap * gap + side * side;
        if ((inBeam && !bestInBeam) || (inBeam == bestInBeam && score < bestScore)) {
            best = w;
            bestInBeam = inBeam;
            bestScore = score;
        }
    }
    return best;
}

void FocusNavigator::SetFocused(Widget* w, bool byPerson) {
    // A field left for another widget stops taking the keys.
    if (focused_ && focused_ != w)
        if (PointerHandler* h = HandlerOf(*focused_); h && h->TakesFocus()) h->OnFocusLost();
    focused_ = w;
    focusedAt_ = byPerson ? -1e9 : Time::realtimeExact();
    if (!w) return;
    std::erase(covered_, w);
    if (ScrollView* view = ScrollViewAround(*w)) view->ScrollIntoView(w);
}

void FocusNavigator::Focus(Widget* widget) {
    if (generation_ != World::Generation()) Reset();
    SetFocused(widget, true);
}

void FocusNavigator::Tick() {
    const long long frame = World::Current().clocks().frameCount;
    if (generation_ != World::Generation()) Reset();
    if (frame == frame_) return;
    frame_ = frame;
    if (PointerUsed()) shown_ = false;
    bool submit = false;
    const Move move = ReadMove(submit);
    const bool input = move != Move::None || submit;
    if (!shown_ && !input) return;

    const std::vector<Widget*> reachable = Reachable();
    auto reaches = [&reachable](const Widget* w) {
        return std::find(reachable.begin(), reachable.end(), w) != reachable.end();
    };
    if (focused_ && !reaches(focused_)) {
        if (Alive(focused_)) {
            covered_.push_back(focused_);
            if (covered_.size() > kCoveredKept) covered_.erase(covered_.begin());
        }
        focused_ = nullptr;
    }
    if (!focused_) {
        for (auto it = covered_.rbegin(); it != covered_.rend(); ++it) {
            if (!reaches(*it)) continue;
            SetFocused(*it, false);
            break;
        }
    }
    if (!focused_ && !reachable.empty()) {
        // The screen's own first control, else the first in reading order.
        auto first = std::find_if(reachable.begin(), reachable.end(), [this](Widget* w) {
            const PointerHandler* h = HandlerOf(*w);
            return h && h->NavigatedFirst();
        });
        SetFocused(first != reachable.end() ? *first : reachable.front(), false);
    }
    if (!shown_) {
        // The first key shows where the focus is (the person now knows it: no wait to press it);
        // the next ones move it and press.
        shown_ = true;
        focusedAt_ = -1e9;
        return;
    }
    if (!focused_) return;
    if (move != Move::None)
        if (Widget* next = Nearest(reachable, move)) SetFocused(next, true);
    if (submit && Time::realtimeExact() - focusedAt_ >= kSettle) {
        // The press is the button's: the match behind a dialog it closes must not take it too.
        for (const char* key : {"return", "keypad enter", "space"}) Input::Swallow(key);
        Input::SwallowPad(PadButton::A);
        if (PointerHandler* h = HandlerOf(*focused_)) h->OnSubmit();
    }
}

int FocusNavigator::overlayOrder() const {
    return INT_MAX;
}

void FocusNavigator::BuildOverlay(DrawList2D& list, glm::ivec2) {
    if (!shown_ || !focused_ || generation_ != World::Generation()) return;
    if (!focused_->gameObject().activeInHierarchy()) return;
    const Box b = BoxOf(*focused_);
    const float px = WindowSettings::displayScale();
    const float gap = 3.0f * px, width = 3.0f * px;
    auto frame = [&list](Box r, float t, glm::vec4 colour) {
        auto add = [&list, colour](glm::vec2 lo, glm::vec2 hi) {
            Quad2D q;
            q.min = lo;
            q.max = hi;
            q.color = colour;
            list.quads.push_back(q);
        };
        add({r.lo.x - t, r.lo.y - t}, {r.hi.x + t, r.lo.y});
        add({r.lo.x - t, r.hi.y}, {r.hi.x + t, r.hi.y + t});
        add({r.lo.x - t, r.lo.y}, {r.lo.x, r.hi.y});
        add({r.hi.x, r.lo.y}, {r.hi.x + t, r.hi.y});
    };
    const Box inner{b.lo - glm::vec2(gap), b.hi + glm::vec2(gap)};
    // A dark edge each side of the bright ring keeps it visible on yellow buttons and on white.
    frame({inner.lo - glm::vec2(width), inner.hi + glm::vec2(width)}, px, kRingShade);
    frame(inner, width, kRingColour);
    frame({inner.lo + glm::vec2(px), inner.hi - glm::vec2(px)}, px, kRingShade);
}

}  // namespace engine::ui2d
