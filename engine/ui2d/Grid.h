#pragma once
// Lays out the child widgets of its object in rows and columns from the top-left corner of its
// rectangle: fixed cells (a grid), or, with a zero cell size, each row and column as large as
// its largest child (a table). Runs when asked (Reposition) or once at the next frame
// (repositionNow), as screens that fill a table and lay it out a frame later do.
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine::ui2d {

class Grid : public Component {
public:
    enum class Arrangement { Horizontal, Vertical };  // fill rows first, or columns first
    Arrangement arrangement = Arrangement::Horizontal;
    int maxPerLine = 0;        // 0: everything in one line
    glm::vec2 cellSize{0.0f};  // zero: a table, sized by the children
    glm::vec2 spacing{0.0f};   // between cells (table padding)
    bool hideInactive = true;
    bool sortByName = false;
    bool resizeToFit = false;  // the grid's widget takes the size of the laid-out children
    bool repositionNow = false;

    void Reposition();
    void Start() override;
    void LateUpdate() override;
};

}  // namespace engine::ui2d
