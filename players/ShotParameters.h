#pragma once
// The plan of one return (made when the opponent strikes) and the state of one serve. Both are
// plain records the player advances frame by frame.
#include <glm/glm.hpp>

#include "players/SwingDescription.h"

struct ShotParameters {
    float contactTime = 0.0f;         // flight time of the incoming ball at which it is struck
    glm::vec3 ballAimPosition{0.0f};  // the ball at contactTime
    glm::vec3 myPositionForAim{0.0f};
    SwingType chosenSwing = SwingType::Backhand;
    bool canShoot = true;
    bool canReachInTime = false;
    float timeToMoveToPosition = 0.0f;
    bool swingStarted = false;
    // Runs with the incoming flight's own clock: the plan is made as that flight starts.
    float ballPossesionTime = 0.0f;
    bool needsToJump = false;
    float jumpTime = 0.0f;
    float jumpDuration = 0.0f;
    float jumpVelocityY = 0.0f;
    bool jumped = false;
    float timeToStartSwing = 0.0f;
    float timeWhenShouldStartSwipe = 0.0f;
    bool debugged = false;
    bool isIn = false;  // the incoming ball would land in if not returned
    float speed = 0.0f;
};

struct ServeFlight {
    bool thrownServeBall = false;
    bool releasedBall = false;
    float timeToHit = 0.0f;
    SwingDescription chosenSwing;
    float timeToFinishSwing = 0.0f;
    float timeToStartSwing = 0.0f;
    float ballPossesionTime = 0.0f;
    bool serveFinished = false;
    glm::vec3 ballPositionWhenHit{0.0f};
    float minHeightForFall = 0.0f;
};
