#pragma once
// What a human player needs of its match beyond the common link: the pause and split-screen
// state and the display it drives (timing feedback, ball marker, serve bar, warning text). A match
// that hosts humans implements this; every display call may be left empty.
#include <glm/glm.hpp>
#include <string>

#include "players/PlayerMatchLink.h"

namespace engine {
class Transform;
}
class HumanPlayer;

class HumanMatchLink : public PlayerMatchLink {
public:
    virtual bool isMatchPaused() const { return false; }
    virtual bool isSplitScreen() const { return false; }
    // Timing feedback: value < 0 early, > 0 late; quality 0 best, 1 good, 2+ poor.
    virtual void ShowTiming(HumanPlayer*, float /*value*/, const glm::vec3& /*screenPos*/, int /*quality*/,
                            bool /*landingIsIn*/, float /*spinX*/) {}
    virtual void OnCanCompleteSwing(HumanPlayer*) {}
    virtual void ShowAlert(const std::string&) {}
    virtual void HideAlert() {}
    virtual void ShowBallMarker(const glm::vec3& /*pos*/, float /*scale*/) {}
    virtual void SetBallMarkerScale(float) {}
    virtual void HideBallMarker() {}
    virtual void HideAimPointers() {}
    // The serve bar beside the player (value -1..1); hidden again once the serve is struck.
    virtual void ShowServeTimingBar(HumanPlayer*, float /*value*/, engine::Transform* /*beside*/) {}
    virtual void HideServeTimingBar(HumanPlayer*) {}
};
