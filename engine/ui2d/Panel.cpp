/*
 * Fills the panel's rectangle with its colour, faded by the layout's alpha, if drawBackground is
 * set.
 */
#include "engine/ui2d/Panel.h"

namespace engine::ui2d {

void Panel::Emit(EmitContext& ctx) {
    if (!drawBackground) return;
    const auto& l = ctx.layout();
    ctx.AddRect(l.rectMin, l.rectMax, {color.r, color.g, color.b, color.a * l.alpha});
}

}  // namespace engine::ui2d
