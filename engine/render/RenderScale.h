#pragma once
// How many of the screen's pixels the 3D view is drawn with: 100, 75 or 50 % of the width and of
// the height, stretched to fill the screen; the 2D display is always drawn at the full resolution.
// On a software rasteriser most of a frame is the 3D view's pixels, so 75 % (0.56 of the pixels)
// and 50 % (a quarter) are much cheaper, at a softer picture.
//
// The player chooses in the game settings; the choice is a preference. Until there is one, the
// window measures its first 3D frames at 100 % and stores the scale they call for (ForFrameTime).
#include <array>
#include <string>

namespace engine {

class RenderScale {
public:
    static constexpr std::array<int, 3> kChoices{100, 75, 50};
    static inline const std::string kPreference = "Settings.RenderScale";

    // The scale in use, in percent: the stored choice, or 100 without one (or with a value that is
    // not a choice, which the log reports once).
    static int percent();
    static float factor() { return static_cast<float>(percent()) / 100.0f; }
    static bool chosen();
    // Stores a choice in the preferences file at once (a value that is not a choice is refused with
    // a warning).
    static void Choose(int percent);

    // The scale a frame that took `medianMs` at 100 % calls for, on a display showing a frame every
    // `periodMs`: 100 when it keeps to the display (within 15 %: a frame paced by the display
    // measures a period and a little), 75 up to 1.6 periods (the pixels, most of such a frame,
    // drop to 0.56), 50 beyond.
    static int ForFrameTime(double medianMs, double periodMs);
};

}  // namespace engine
