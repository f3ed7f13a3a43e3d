/*
 * Lays out a grid or table in passes over one list of child widgets. Reposition gathers the
 * children, gives each a column and row from its index, settles the column widths and row heights,
 * sums them into edges and centres each child in its cell. LateUpdate runs it when repositionNow
 * is set, and Start sets that flag, so the first layout comes with a LateUpdate rather than inside
 * Start.
 */
#include "engine/ui2d/Grid.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui2d/Widget.h"

namespace engine::ui2d {

void Grid::Start() {
    repositionNow = true;
}

void Grid::LateUpdate() {
    if (!repositionNow) return;
    repositionNow = false;
    Reposition();
}

void Grid::Reposition() {
    std::vector<Widget*> items;
    for (Transform* t : transform().children()) {
        GameObject& go = t->gameObject();
        if (go.destroyed() || (hideInactive && !go.activeSelf())) continue;
        if (Widget* w = go.GetComponent<Widget>()) items.push_back(w);
    }
    // The stable sort keeps children of equal name in child order.
    if (sortByName)
        std::stable_sort(items.begin(), items.end(), [](Widget* a, Widget* b) {
            return a->gameObject().name() < b->gameObject().name();
        });
    int n = static_cast<int>(items.size());
    int perLine = maxPerLine > 0 ? maxPerLine : std::max(n, 1);
    auto cellOf = [&](int i) {
        int line = i / perLine, pos = i % perLine;
        return arrangement == Arrangement::Horizontal ? glm::ivec2(pos, line) : glm::ivec2(line, pos);
    };
    auto extent = [](Widget* w) {
        glm::vec3 s = w->transform().localScale();
        // The absolute value keeps a mirrored child, with a negative scale, from counting as a
        // negative size.
        return glm::abs(w->size * glm::vec2(s.x, s.y));
    };
    int cols = 0, rows = 0;
    for (int i = 0; i < n; ++i)
        cols = std::max(cols, cellOf(i).x + 1), rows = std::max(rows, cellOf(i).y + 1);
    std::vector<float> widths(static_cast<std::size_t>(cols), cellSize.x),
        heights(static_cast<std::size_t>(rows), cellSize.y);
    if (cellSize.x <= 0.0f || cellSize.y <= 0.0f)
        for (int i = 0; i < n; ++i) {
            glm::ivec2 c = cellOf(i);
            glm::vec2 e = extent(items[static_cast<std::size_t>(i)]);
            if (cellSize.x <= 0.0f) widths[c.x] = std::max(widths[c.x], e.x);
            if (cellSize.y <= 0.0f) heights[c.y] = std::max(heights[c.y], e.y);
        }
    std::vector<float> xs(static_cast<std::size_t>(cols) + 1, 0.0f),
        ys(static_cast<std::size_t>(rows) + 1, 0.0f);
    // Spacing goes only between columns, so the last edge is the total width: widths 100 and 80
    // with spacing 10 give 0, 110, 190.
    for (int c = 0; c < cols; ++c) xs[c + 1] = xs[c] + widths[c] + (c + 1 < cols ? spacing.x : 0.0f);
    for (int r = 0; r < rows; ++r) ys[r + 1] = ys[r] + heights[r] + (r + 1 < rows ? spacing.y : 0.0f);
    for (int i = 0; i < n; ++i) {
        Widget* w = items[static_cast<std::size_t>(i)];
        glm::ivec2 c = cellOf(i);
        // Each child is centred in its cell, measured from the grid's top-left corner.
        glm::vec2 cellCentre{xs[c.x] + widths[c.x] * 0.5f, -(ys[c.y] + heights[c.y] * 0.5f)};
        glm::vec2 e = extent(w);
        // Anchoring to the top-left corner makes the position count from there, and the pivot term
        // below keeps the child centred whatever its pivot.
        w->anchorMin = w->anchorMax = {0.0f, 1.0f};
        w->SetPosition(cellCentre + (w->pivot - glm::vec2(0.5f)) * e);
    }
    // Without children both edge lists hold a single zero, so the widget shrinks to nothing.
    if (resizeToFit)
        if (Widget* own = gameObject().GetComponent<Widget>()) own->size = {xs.back(), ys.back()};
}

}  // namespace engine::ui2d
