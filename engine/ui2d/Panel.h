#pragma once
// A rectangle that groups widgets: optionally filled with its colour, optionally clipping its
// children to itself (the viewport of a scroll view).
#include "engine/ui2d/Widget.h"

namespace engine::ui2d {

class Panel : public Widget {
public:
    bool drawBackground = false;
    bool clip = false;

    void Emit(EmitContext& ctx) override;
    bool clipsChildren() const override { return clip; }
};

}  // namespace engine::ui2d
