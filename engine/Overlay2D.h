#pragma once
// The meeting point of the 2D widget toolkit and the renderer: sources (canvases) add screen-space
// quads to a draw list each frame; the renderer draws the list over the 3D view. Headless runs
// build the same list, so tests can check what would be drawn.
//
// Coordinates are pixels with the origin at the bottom-left of the screen, like touches.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Image.h"

namespace engine {

struct Quad2D {
    glm::vec2 min{0.0f};          // bottom-left corner, before rotation
    glm::vec2 max{0.0f};          // top-right corner
    glm::vec2 uvMin{0.0f, 0.0f};  // texture coordinates: (0,0) is the image's top-left pixel
    glm::vec2 uvMax{1.0f, 1.0f};
    glm::vec4 color{1.0f};           // multiplies the texture; alpha blends
    const Image* texture = nullptr;  // null: a plain coloured quad
    float rotation = 0.0f;           // radians, counter-clockwise about `pivot`
    glm::vec2 pivot{0.0f};
    // Screen rectangle the quad is clipped to (scroll views); width 0 means no clip.
    glm::vec4 clip{0.0f};  // x, y, width, height
};

struct DrawList2D {
    std::vector<Quad2D> quads;
    void Clear() { quads.clear(); }
};

class Overlay2DSource {
public:
    virtual ~Overlay2DSource() = default;
    virtual void BuildOverlay(DrawList2D& list, glm::ivec2 screenSize) = 0;
    // Lower orders are drawn first (further back).
    virtual int overlayOrder() const { return 0; }
    // Whether a press at this screen point belongs to this source (a widget takes it), so the
    // game's own pointer handling can leave it alone.
    virtual bool TakesPointerAt(glm::vec2 /*screenPoint*/) const { return false; }
};

class Overlay2D {
public:
    static void Add(Overlay2DSource* source);
    static void Remove(Overlay2DSource* source);
    // Builds the whole overlay for this frame, back to front.
    static void BuildAll(DrawList2D& list, glm::ivec2 screenSize);
    // True when any source takes a press at this point. Components update in creation order, so
    // the game cannot wait for the widgets to claim a press first; it asks here instead.
    static bool PointerOverWidget(glm::vec2 screenPoint);
    // The front-most source that takes a press at this point (of equal orders the one added last,
    // which draws last); null when none does.
    static Overlay2DSource* SourceAt(glm::vec2 screenPoint);
};

}  // namespace engine
