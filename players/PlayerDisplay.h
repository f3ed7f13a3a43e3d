#pragma once
// What a player's strokes show on the match display: sparks after the best ones, the spin sign and
// spin trail beside the ball, and the colour of the ball's trail. The match display implements it;
// a match without a display (headless runs, tests) gives its players none.
#include <glm/glm.hpp>

class PlayerDisplay {
public:
    virtual ~PlayerDisplay() = default;

    virtual void ShowSpark(const glm::vec3& at) = 0;
    // The spin sign beside the ball; 0 hides it.
    virtual void SetSpinMarker(float spinX) = 0;
    // The spin trail of the ball, in the ball trail's colour; a spin of 0 hides it.
    virtual void showSpin(float spinX) = 0;
    virtual void SetBallTrailColor(const glm::vec4& color) = 0;
};
