#include "app/StatsReadout.h"

#include <memory>

#include "engine/Component.h"
#include "engine/FrameStats.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"

namespace stats_readout {
namespace {
class Readout : public engine::Component {
public:
    engine::ui2d::Canvas* canvas = nullptr;
    engine::ui2d::Label* label = nullptr;
    void Update() override {
        const bool shown = engine::FrameStats::shown();
        if (canvas->enabled() != shown) canvas->SetEnabled(shown);
        if (!shown) return;
        // Four times a second: a line rewritten every frame cannot be read, and costs a layout.
        sinceUpdate_ += engine::Time::unscaledDeltaTime();
        // The counter starts at 1.0, so the first shown frame writes at once, as does an empty
        // label. After that, at 60 frames a second, about 15 frames pass between rewrites. Hidden
        // frames add nothing.
        if (sinceUpdate_ < 0.25f && !label->text().empty()) return;
        sinceUpdate_ = 0.0f;
        label->SetText(engine::FrameStats::Describe(engine::FrameStats::last()));
    }

private:
    float sinceUpdate_ = 1.0f;
};
}  // namespace

void Install() {
    static std::uint64_t installedIn = 0;
    if (installedIn == engine::World::Generation()) return;
    installedIn = engine::World::Generation();
    engine::GameObject* go = engine::GameObject::Create("FrameStatsReadout");
    engine::GameObject::DontDestroyOnLoad(go);
    auto* canvas = go->AddComponent<engine::ui2d::Canvas>();
    canvas->sortOrder = 1000;  // over every screen's own canvas
    // The bottom-left corner, above the match display's own fps figure: the top-left is the
    // score boards' and the menus' back buttons'; the bottom middle the timing bar's.
    auto* label = engine::ui2d::Label::Create(canvas, "", 18.0f);
    label->SetAnchor(engine::ui2d::Anchor::BottomLeft, {8.0f, 36.0f});
    label->size = {420.0f, 72.0f};
    label->wrap = true;
    label->align = engine::ui2d::TextAlign::Left;
    label->verticalAlign = engine::ui2d::VerticalAlign::Bottom;
    label->effect = engine::ui2d::TextEffect::Outline;
    auto* readout = go->AddComponent<Readout>();
    readout->canvas = canvas;
    readout->label = label;
    canvas->SetEnabled(engine::FrameStats::shown());
}

}  // namespace stats_readout
