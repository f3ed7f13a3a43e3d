#pragma once
// Where a screen of 2D widgets changed between two frames, so the window redraws just that
// rectangle (or nothing): the quads of the stretch between the two draw lists' common start and
// common end, before and after, and every quad whose picture changed under it. Plain data in,
// a rectangle out: no GL.
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Image.h"
#include "engine/Overlay2D.h"

namespace engine {

// The pictures a draw list uses with their versions, sorted: a picture drawn again with new pixels
// (a glyph page that took new letters) changes every quad that shows it.
using TextureVersions = std::vector<std::pair<const Image*, std::uint64_t>>;
TextureVersions TexturesOf(const DrawList2D& list);

// Pixels (x, y, width, height from the bottom-left, within the screen) that differ between what
// was shown and what is to be shown; zero width when nothing does. A quad's rectangle is turned
// about its pivot, kept within its clip and widened by a pixel each way for the edges it blends.
glm::ivec4 ChangedRect(const DrawList2D& before, const TextureVersions& beforeTextures, const DrawList2D& now,
                       const TextureVersions& nowTextures, glm::ivec2 screen);

}  // namespace engine
