#pragma once
// The equipped racket's side of a stroke: how a timing error becomes a penalty, which kind of
// shot (drop shot, long shot, smash) a penalty makes, and the flight the return is given (landing
// point, clearance over the net, time). It holds its own copy of the racket's bands, so a later
// change of the item leaves a match alone.
#include <glm/glm.hpp>

#include "physics/MathEx.h"
#include "players/HitParams.h"
#include "players/StrokeTypes.h"
#include "players/data/RacketSpeedParams.h"
#include "shop/catalogue/RacketItem.h"

class Ball;
class Table;

class StrokeModel {
public:
    // What a stroke depends on besides the racket: the moment it is played in.
    struct Moment {
        const Table* table = nullptr;
        const Ball* ball = nullptr;        // the ball struck; null before the player has one
        bool inAir = false;                // the player strikes in a jump
        bool defenseShot = false;          // the opponent struck the incoming ball in the air
        bool testHorizontalShots = false;  // the match's test switch (down the middle)
    };

    void SetRacket(const RacketItem& item);

    // 0 for a timing error at or below the racket's range, 1 at or above it, times the incoming
    // ball's pressure (so it can exceed 1).
    float NormalizedPenalty(float shotTimingDelay, const Moment& moment) const;
    ShotType GetShotType(bool isServe, float normalizedPenalty, const Moment& moment) const;
    const RacketSpeedParams& racketSpeedForShotType(ShotType shotType, bool isServe) const;
    HitParams CreateHitParams(const glm::vec3& landingPos, float normalizedPenalty, bool isServe,
                              const Moment& moment) const;
    // The depth range (fraction of the half length) of a swiped aim.
    MathEx::Range GetZRange(float normalizedPenalty) const;

    RacketItem racketItem;
    MathEx::Range timingRange{0.01f, 0.1f};
    RacketSpeedParams racketSpeed, longSpeed, smashSpeed, serveRacketSpeed;
};
