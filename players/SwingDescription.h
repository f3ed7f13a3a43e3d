#pragma once
// Where and when the racket meets the ball for each swing, seen from the player's root. The
// animator's clips are timed from the same table, so the ball is struck where the racket is.
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "players/StrokeTypes.h"

struct SwingDescription {
    glm::vec3 displace{0.0f};   // racket centre at contact, relative to the player's root
    std::string paramName;      // animator trigger of the swing
    float delayTillHit = 0.0f;  // seconds from the trigger to the contact
    float timeToPrepare = 0.0f;
};

using SwingTable = std::map<SwingType, SwingDescription>;

// Displacements of a player facing +z (side -1 sees them mirrored by the side factor).
struct SwingDisplacements {
    static constexpr glm::vec3 servePadleDisplace{0.1577426f * 0.25f * 0.875f, 10.58585f * 0.25f * 0.875f,
                                                  -0.6935806f * 0.25f * 0.875f};
    static constexpr glm::vec3 backhandPadleDisplace{0.3244817f, 1.008842f, -0.1966369f};
    static constexpr glm::vec3 forehandPadleDisplace{-0.2179748f, 1.844752f, -0.3046381f};
    static constexpr glm::vec3 smashPadleDisplace{-0.2179748f, 1.844752f, -0.3046381f};
};

// The swing table of a player on side tableSide (+1 or -1): x and z of every displacement are
// multiplied by the side, the serve's by the opposite side. ForehandHigh has no entry.
SwingTable BuildSwingTable(int tableSide);
