/*
 * Builds the table that gives, for four swings, the racket's offset at contact, the animator
 * trigger and the timings, with the offsets turned to suit the player's side of the table.
 */
#include "players/SwingDescription.h"

namespace {
SwingDescription Make(glm::vec3 base, float factor, const char* trigger, float delay, float prepare) {
    SwingDescription d;
    // Height is left unscaled, so changing sides flips only x and z: with a factor of -1 the
    // backhand's x of 0.3244817 becomes -0.3244817.
    d.displace = {base.x * factor, base.y, base.z * factor};
    d.paramName = trigger;
    d.delayTillHit = delay;
    d.timeToPrepare = prepare;
    return d;
}
}  // namespace

SwingTable BuildSwingTable(int tableSide) {
    const float s = tableSide < 0 ? -1.0f : 1.0f;
    SwingTable swings;
    // The serve is struck on the other side of the body, hence the mirrored factor.
    swings[SwingType::Serve] =
        Make(SwingDisplacements::servePadleDisplace, -s, "ThrowBallInAir", 0.9036909f, 0.68f);
    swings[SwingType::Backhand] =
        Make(SwingDisplacements::backhandPadleDisplace, s, "Backhand", 0.2875f, 0.2f);
    swings[SwingType::Forehand] =
        Make(SwingDisplacements::forehandPadleDisplace, s, "Forehand", 0.23133335f, 0.18f);
    swings[SwingType::Smash] =
        Make(SwingDisplacements::smashPadleDisplace, s, "Forehand", 0.23133335f, 0.18f);
    return swings;
}
