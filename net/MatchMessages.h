#pragma once
// The payload records two devices exchange in an online match. Each writes a whole frame of
// its type with Send() and reads its fields, in the same order, from the current frame with
// Deserialize(). Positions are in the sender's court frame and tags in the sender's numbering.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "net/RVNetwork.h"

struct HitParams;

struct MIntro {
    std::int32_t version = 0;
    float timeStamp = 0.0f;
    std::int32_t myFlag = 0;
    std::string myName;
    std::int32_t shoeIndex = 0;
    std::int32_t racketIndex = 0;
    std::int32_t score = 0;
    std::int32_t multiplayerWins = 0;
    std::int32_t playerLook = 0;
    std::int32_t multiplayerLoses = 0;

    float multiplayerWinPercent() const;
    bool knowsLoses() const { return version > 1; }

    void Send(RVNetwork& network) const;
    void Deserialize(RVNetwork& network);
};

struct MHitBall {
    glm::vec3 ballPosition{0.0f};
    glm::vec3 myPosition{0.0f};
    glm::vec3 opponentPosition{0.0f};
    glm::vec3 pointOnTable{0.0f};
    float height = 0.0f;
    float timeToLand = 0.0f;
    float penalty = 0.0f;
    float spinX = 0.0f;
    float pressure = 0.0f;
    float jumpInterpolatorTime = -1.0f;

    // The shot record's fields go to pointOnTable, height, timeToLand, penalty, spinX, pressure.
    void SetShot(const HitParams& p);

    void Send(RVNetwork& network) const;
    void Deserialize(RVNetwork& network);
};

struct MBallTiming {
    float possesionTime = 0.0f;

    void Send(RVNetwork& network) const;
    void Deserialize(RVNetwork& network);
};

struct MAwardPoint {
    std::int32_t playerTag = 0;
    std::int32_t fault = 0;  // a FaultReason

    void Send(RVNetwork& network) const;
    void Deserialize(RVNetwork& network);
};

struct MServeFault {
    std::int32_t playerTag = 0;

    void Send(RVNetwork& network) const;
    void Deserialize(RVNetwork& network);
};

struct MText {
    std::string text;

    void Send(RVNetwork& network) const;
    void Deserialize(RVNetwork& network);
};
