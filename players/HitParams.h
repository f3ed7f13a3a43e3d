#pragma once
// The physical content of one stroke: what the match controller receives with every hit and what
// an online hit message carries. Field order is that of the message.
#include <glm/glm.hpp>

struct HitParams {
    glm::vec3 landingPosition{0.0f};  // aimed landing point on the table plane
    float time = 0.0f;                // flight time to the landing point
    float heightOverTheNet = 0.0f;    // clearance that produced the time
    float penalty = 0.0f;             // normalised timing penalty, 0 = perfect
    float pressure = 0.0f;            // the receiver's penalty is multiplied by it
    float spinX = 0.0f;               // shown only; flights have no spin
    bool naturalTime = false;
    float jumpTimeWhenHit = 0.0f;  // time into the hitter's jump, -1 when on the ground
};
