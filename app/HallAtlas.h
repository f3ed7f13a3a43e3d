#pragma once
// The one picture every sign of the hall is cut from: advertising boards, team banners and the
// big screen over the end walls. One picture keeps all the signs in one draw; it is painted in
// code, once per program.
#include <memory>

#include <glm/glm.hpp>

#include "engine/Image.h"

namespace arena::hall_atlas {

enum class Design {
    BoardTitle,    // red, the game's name in white
    BoardTable,    // court blue, a racket and ball, "乒乓球" in yellow
    BoardBall,     // white, the game's name in red beside an orange ball
    BoardStripes,  // yellow with blue stripes, "3D"
    Screen,        // the big screen: the game's name over the two ends' colours
    BannerRed,     // hanging team banners in the two ends' shirt colours
    BannerBlue,
};
inline constexpr int kBoardDesigns = 4;  // the first four designs, taken in turn along a wall

inline constexpr int kWidth = 1024;
inline constexpr int kHeight = 512;

// The design's rectangle in texture coordinates: (u0, v0) top-left, (u1, v1) bottom-right.
glm::vec4 UvRect(Design design);

// Painted on first use; the game's typeface writes the texts when it is open (headless runs
// without a font get the boards without their words).
std::shared_ptr<const engine::Image> Picture();

}  // namespace arena::hall_atlas
