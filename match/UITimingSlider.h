#pragma once
// The timing bars of the match display: the horizontal bar shows how early (left) or late
// (right) the last swing was; the vertical one shows the serve's timing while it builds up, over
// the bands of its middle that grade best and good. Thumbs and bands are children of their bar,
// anchored at its centre.
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {
class Camera;
namespace ui2d {
class Sprite;
}
}  // namespace engine

class UITimingSlider : public engine::Component {
public:
    engine::ui2d::Sprite* thumb = nullptr;
    engine::ui2d::Sprite* bck = nullptr;
    bool vertical = false;

    // -1 early .. 1 late; outside values are clamped. The thumb pops and settles in 0.1 s.
    void SetPosition(float val);
};

class UIVertTimingSlider : public engine::Component {
public:
    engine::ui2d::Sprite* slider = nullptr;
    engine::ui2d::Sprite* thumb = nullptr;
    engine::ui2d::Sprite* bestZone = nullptr;
    engine::ui2d::Sprite* goodZone = nullptr;

    // -1 bottom .. 1 top; the serve calls it every frame without the pop.
    void SetPosition(float val, bool animation);
    // The bands around the middle, as the largest |value| that still grades best and good.
    void SetZones(float best, float good);
    // Shows the bar at `value` with its bands, hung beside a point of the court as `camera` shows
    // it: its foot beside the point, running up the picture, on the side of the point facing the
    // middle of the camera's view and kept inside that view.
    void ShowBeside(float value, float best, float good, const engine::Camera& camera,
                    const glm::vec3& beside);
};
