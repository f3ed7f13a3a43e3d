#pragma once
// The ring around the coming ball (a world point as a camera shows it), closing until the moment
// a return's swipe grades best, then in the best grade's colour for a moment and gone. When it
// shows at all is swipe_cue's to say.
#include <glm/glm.hpp>

namespace engine {
class Camera;
namespace ui2d {
class Sprite;
}
}  // namespace engine

class UISwipeCue {
public:
    // The ring's size (reference units) as it starts to close and at the moment.
    static constexpr float kWidest = 170.0f;
    static constexpr float kClosed = 30.0f;

    // --- given by the layout ---
    engine::ui2d::Sprite* ring = nullptr;

    // `secondsLeft` (game time) until the moment; negative once it has passed.
    void Show(float secondsLeft, const engine::Camera& camera, const glm::vec3& ball,
              const glm::vec4& momentColor);
    void Hide();
};
