// What is wrong with the shown part of a widget tree, one line each: a text that does not fit its
// label, a label that runs outside the widget it belongs to, a widget cut by the edge of the
// screen, a glyph the font lacks, pressable widgets over each other. Screens, dialogs and the
// match display are checked with it at every shape of window the game is played in
// (LayoutShapes), each screen opened once and the window resized under it, in each language the
// game speaks, and in the pseudo-locale for any text that reached a label without the table.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/TextTable.h"
#include "engine/WindowSettings.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Font.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/TextAudit.h"
#include "engine/ui2d/TextField.h"
#include "engine/ui2d/Utf8.h"
#include "engine/ui2d/Widget.h"

namespace testing_support {

// Screen rectangle (x0, y0, x1, y1) of a widget, cut to what its scroll view lets show.
inline glm::vec4 VisibleRect(const engine::ui2d::Widget& w) {
    const glm::vec4 r = w.screenRect();
    glm::vec4 out{r.x, r.y, r.x + r.z, r.y + r.w};
    const glm::vec4 clip = w.layout().clip;
    if (clip.z > 0.0f) {
        out = {std::max(out.x, clip.x), std::max(out.y, clip.y), std::min(out.z, clip.x + clip.z),
               std::min(out.w, clip.y + clip.w)};
    }
    return out;
}

inline bool EmptyRect(const glm::vec4& r) {
    return r.z - r.x <= 0.5f || r.w - r.y <= 0.5f;
}

// Whether two (x0, y0, x1, y1) rectangles share more than a sliver.
inline bool Overlap(const glm::vec4& a, const glm::vec4& b) {
    return !EmptyRect({std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)});
}

inline engine::ui2d::Widget* ParentWidget(const engine::ui2d::Widget& w) {
    for (engine::Transform* t = w.transform().parent(); t; t = t->parent())
        if (auto* p = t->gameObject().GetComponent<engine::ui2d::Widget>()) return p;
    return nullptr;
}

// The label's text, if it does not fit or leaves its parent, as a problem line.
inline void LabelProblems(engine::ui2d::Label& label, std::vector<std::string>& problems) {
    if (label.text().empty()) return;
    const std::string what = "label " + label.gameObject().name() + " \"" + label.text() + "\"";
    const glm::vec2 need = label.MeasureText(), room = label.rectSize();
    if (need.x > room.x + 0.5f || need.y > room.y + 0.5f) problems.push_back(what + " does not fit");
    if (engine::ui2d::Widget* parent = ParentWidget(label)) {
        const glm::vec4 a = label.screenRect(), b = parent->screenRect();
        if (a.x < b.x - 1 || a.y < b.y - 1 || a.x + a.z > b.x + b.z + 1 || a.y + a.w > b.y + b.w + 1)
            problems.push_back(what + " runs outside " + parent->gameObject().name());
    }
    for (char32_t c : engine::ui2d::DecodeUtf8(label.text()))
        if (c != U' ' && c != U'\n' && !engine::ui2d::Font::HasGlyph(c))
            problems.push_back(what + " has a glyph the font lacks");
}

// A widget that shows (not fully transparent, not scrolled away) but runs past the screen's edge.
inline void CutProblems(const engine::ui2d::Widget& w, glm::ivec2 screen,
                        std::vector<std::string>& problems) {
    if (w.layout().alpha <= 0.001f) return;
    const glm::vec4 r = VisibleRect(w);
    if (EmptyRect(r)) return;
    if (r.x < -1.0f || r.y < -1.0f || r.z > static_cast<float>(screen.x) + 1.0f ||
        r.w > static_cast<float>(screen.y) + 1.0f)
        problems.push_back("widget " + w.gameObject().name() + " is cut by the edge of the screen");
}

// Where a label's text itself lies on screen (x0, y0, x1, y1), within its box by its alignment.
inline glm::vec4 TextRect(engine::ui2d::Label& label) {
    const glm::vec4 box = label.screenRect();
    const glm::vec2 text = label.MeasureText() * label.layout().canvasScale;
    const float w = std::min(text.x, box.z), h = std::min(text.y, box.w);
    using engine::ui2d::TextAlign;
    using engine::ui2d::VerticalAlign;
    const float x = label.align == TextAlign::Left    ? box.x
                    : label.align == TextAlign::Right ? box.x + box.z - w
                                                      : box.x + (box.z - w) / 2.0f;
    const float y = label.verticalAlign == VerticalAlign::Bottom ? box.y
                    : label.verticalAlign == VerticalAlign::Top  ? box.y + box.w - h
                                                                 : box.y + (box.w - h) / 2.0f;
    glm::vec4 out{x, y, x + w, y + h};
    const glm::vec4 clip = label.layout().clip;
    if (clip.z > 0.0f)
        out = {std::max(out.x, clip.x), std::max(out.y, clip.y), std::min(out.z, clip.x + clip.z),
               std::min(out.w, clip.y + clip.w)};
    return out;
}

// Every problem of the widgets shown under `root` (the canvas is laid out first).
inline std::vector<std::string> LayoutProblems(engine::ui2d::Canvas& canvas, engine::GameObject& root) {
    canvas.LayoutNow();
    std::vector<std::string> problems;
    std::vector<std::pair<std::string, glm::vec4>> buttons;
    for (engine::ui2d::Widget* w : canvas.widgets()) {
        if (!w->gameObject().activeInHierarchy() || !w->transform().IsChildOf(&root.transform())) continue;
        CutProblems(*w, canvas.screenSize(), problems);
        if (auto* label = dynamic_cast<engine::ui2d::Label*>(w)) LabelProblems(*label, problems);
        const bool pressable = w->gameObject().GetComponent<engine::ui2d::Button>() ||
                               w->gameObject().GetComponent<engine::ui2d::TextField>();
        const glm::vec4 r = VisibleRect(*w);
        if (pressable && !EmptyRect(r)) buttons.push_back({w->gameObject().name(), r});
    }
    for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t j = i + 1; j < buttons.size(); ++j)
            if (Overlap(buttons[i].second, buttons[j].second))
                problems.push_back("buttons " + buttons[i].first + " and " + buttons[j].first + " overlap");
    // A text drawn over a button it is not part of (the title under the leaderboard button). The
    // widgets come in drawing order: a button drawn later covers the text instead.
    const std::vector<engine::ui2d::Widget*>& drawn = canvas.widgets();
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        engine::ui2d::Widget* w = drawn[i];
        auto* label = dynamic_cast<engine::ui2d::Label*>(w);
        if (!label || label->text().empty() || label->layout().alpha <= 0.001f) continue;
        if (!w->gameObject().activeInHierarchy() || !w->transform().IsChildOf(&root.transform())) continue;
        const glm::vec4 text = TextRect(*label);
        if (EmptyRect(text)) continue;
        for (std::size_t j = 0; j < i; ++j) {
            engine::ui2d::Widget* b = drawn[j];
            if (!b->gameObject().activeInHierarchy() || !b->transform().IsChildOf(&root.transform()))
                continue;
            if (!b->gameObject().GetComponent<engine::ui2d::Button>() &&
                !b->gameObject().GetComponent<engine::ui2d::TextField>())
                continue;
            if (w->transform().IsChildOf(&b->transform()) || b->transform().IsChildOf(&w->transform()))
                continue;
            if (Overlap(text, VisibleRect(*b)))
                problems.push_back("text " + label->gameObject().name() + " \"" + label->text() +
                                   "\" lies over " + b->gameObject().name());
        }
    }
    return problems;
}

// The windows the game must fit: from a small 4:3 one to a 4K screen, a tall phone-like one, and
// an ordinary window on a screen the desktop draws at double size.
struct ScreenShape {
    glm::ivec2 size;
    float displayScale = 1.0f;
    std::string name;
};
inline const std::vector<ScreenShape>& LayoutShapes() {
    static const std::vector<ScreenShape> shapes{
        {{800, 600}, 1.0f, "800x600"},
        {{1280, 720}, 1.0f, "1280x720"},
        {{1920, 1080}, 1.0f, "1920x1080"},
        {{3840, 2160}, 1.0f, "3840x2160"},
        {{480, 800}, 1.0f, "480x800"},
        {{2560, 1440}, 2.0f, "1280x720 at display scale 2"},
        {{1600, 1200}, 2.0f, "800x600 at display scale 2"},
    };
    return shapes;
}

// Resizes the window under whatever is shown to each shape in turn (`settle` runs the frames a
// screen needs to follow a new size) and gathers the problems of `root`, each line naming the
// shape; the window is put back to 1280x720 at scale 1 after.
inline std::vector<std::string> ProblemsAtEveryShape(engine::ui2d::Canvas& canvas, engine::GameObject& root,
                                                     const std::function<void()>& settle) {
    std::vector<std::string> problems;
    for (const ScreenShape& shape : LayoutShapes()) {
        engine::WindowSettings::SetDisplayScale(shape.displayScale);
        engine::Input::SetScreenSize(shape.size.x, shape.size.y);
        canvas.Layout(shape.size);
        if (settle) settle();
        canvas.Layout(shape.size);
        for (const std::string& p : LayoutProblems(canvas, root)) problems.push_back(shape.name + ": " + p);
    }
    engine::WindowSettings::SetDisplayScale(1.0f);
    engine::Input::SetScreenSize(1280, 720);
    canvas.Layout({1280, 720});
    if (settle) settle();
    return problems;
}

// The same screen as it stands, switched to each language in turn (a label follows a switch at
// once, so the screen need not be built again): its problems at every shape in Chinese and in
// English, each line naming the language, then every label the pseudo-locale finds outside the
// table. The language it was in comes back.
inline std::vector<std::string> ProblemsInEveryLanguage(engine::ui2d::Canvas& canvas,
                                                        engine::GameObject& root,
                                                        const std::function<void()>& settle = {}) {
    const engine::Language before = engine::TextTable::language();
    std::vector<std::string> problems;
    for (engine::Language language : {engine::Language::Chinese, engine::Language::English}) {
        engine::TextTable::SetLanguage(language);
        const std::string code(engine::TextTable::Code(language));
        for (const std::string& p : ProblemsAtEveryShape(canvas, root, settle))
            problems.push_back(code + ": " + p);
    }
    engine::TextTable::SetLanguage(engine::Language::Pseudo);
    canvas.LayoutNow();
    for (const std::string& p : engine::ui2d::TextsOutsideTable(canvas))
        problems.push_back("outside the table: " + p);
    engine::TextTable::SetLanguage(before);
    canvas.LayoutNow();
    return problems;
}

}  // namespace testing_support
