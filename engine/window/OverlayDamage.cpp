/*
 * Finds the rectangle to redraw by comparing two quad lists from both ends and growing a box
 * around what lies between. Pictures are compared by pointer in ChangedRect and by version through
 * the lists TexturesOf makes, so TexturesOf has to run while the images still exist, and its
 * sorted result is what the lookup relies on.
 */
#include "engine/window/OverlayDamage.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
bool SameQuad(const Quad2D& a, const Quad2D& b) {
    return a.min == b.min && a.max == b.max && a.uvMin == b.uvMin && a.uvMax == b.uvMax &&
           a.color == b.color && a.texture == b.texture && a.rotation == b.rotation && a.pivot == b.pivot &&
           a.clip == b.clip;
}

// The pixels a quad can touch (turned about its pivot, within its clip), a pixel wider each way.
void Grow(glm::vec2& lo, glm::vec2& hi, const Quad2D& q) {
    // All four corners are turned, since the box of a rotated quad can reach past its unrotated
    // one.
    glm::vec2 corners[4] = {q.min, {q.max.x, q.min.y}, q.max, {q.min.x, q.max.y}};
    glm::vec2 a = corners[0], b = corners[0];
    const float c = std::cos(q.rotation), s = std::sin(q.rotation);
    for (glm::vec2& p : corners) {
        if (q.rotation != 0.0f) {
            const glm::vec2 d = p - q.pivot;
            p = q.pivot + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
        }
        a = glm::min(a, p);
        b = glm::max(b, p);
    }
    // A clip without width means no clipping. A quad wholly outside its clip returns before lo and
    // hi are touched.
    if (q.clip.z > 0.0f) {
        a = glm::max(a, glm::vec2(q.clip.x, q.clip.y));
        b = glm::min(b, glm::vec2(q.clip.x + q.clip.z, q.clip.y + q.clip.w));
        if (a.x > b.x || a.y > b.y) return;
    }
    lo = glm::min(lo, a - 1.0f);
    hi = glm::max(hi, b + 1.0f);
}

}  // namespace

glm::ivec4 ChangedRect(const DrawList2D& before, const TextureVersions& was, const DrawList2D& now,
                       const TextureVersions& is, glm::ivec2 screen) {
    const auto& a = before.quads;
    const auto& b = now.quads;
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t head = 0;
    while (head < common && SameQuad(a[head], b[head])) ++head;
    // Tail stops where head ended, so no quad is counted twice. A B C D against A X C D gives head
    // 1 and tail 2, leaving B and X.
    std::size_t tail = 0;
    while (tail < common - head && SameQuad(a[a.size() - 1 - tail], b[b.size() - 1 - tail])) ++tail;
    // An inside-out box: if nothing grows it, the clamps below give x0 = screen and x1 = 0, and
    // the size comes out as zero. 1e9 still fits an int.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (std::size_t i = head; i + tail < a.size(); ++i) Grow(lo, hi, a[i]);
    for (std::size_t i = head; i + tail < b.size(); ++i) Grow(lo, hi, b[i]);
    if (was != is)
        for (const auto& [image, version] : is) {
            // Version 0 sorts first for an image, so this lands on its entry if there is one.
            auto old = std::lower_bound(was.begin(), was.end(), std::make_pair(image, std::uint64_t{0}));
            if (old != was.end() && old->first == image && old->second == version) continue;
            for (const Quad2D& q : b)
                if (q.texture == image) Grow(lo, hi, q);
        }
    const glm::ivec2 x0 = glm::clamp(glm::ivec2(glm::floor(lo)), glm::ivec2(0), screen);
    const glm::ivec2 x1 = glm::clamp(glm::ivec2(glm::ceil(hi)), glm::ivec2(0), screen);
    return {x0, glm::max(x1 - x0, glm::ivec2(0))};
}

TextureVersions TexturesOf(const DrawList2D& list) {
    TextureVersions out;
    // Skipping runs of the same picture keeps the list short before sorting; unique removes the
    // remaining repeats.
    for (const Quad2D& q : list.quads)
        if (q.texture && (out.empty() || out.back().first != q.texture))
            out.emplace_back(q.texture, q.texture->version);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace engine
