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
    // Finite and of a size a stroke can have; anything else is not played.
    bool Plausible() const;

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

// After a broken link came back, each device tells the other how it sees the match, so both go
// on from the same point (see MultiplayerMatchController). Points and tags in the sender's
// numbering: `myPoints` are the sender's own player's.
struct MResume {
    static constexpr std::int32_t kVersion = 1;
    static constexpr std::int32_t kAnswerWanted = 1;  // flags: the sender waits for the other's
    static constexpr std::int32_t kGameStarted = 2;   // flags: the sender's game has started

    std::int32_t version = kVersion;
    std::int32_t flags = 0;
    std::int32_t myPoints = 0;
    std::int32_t yourPoints = 0;
    std::int32_t lastFault = -1;  // how the sender's last credited point ended; -1 before any
    std::int32_t rematch = 0;     // the sender's answer to the rematch: a RematchStatus

    bool answerWanted() const { return (flags & kAnswerWanted) != 0; }
    bool gameStarted() const { return (flags & kGameStarted) != 0; }

    void Send(RVNetwork& network) const;
    void Deserialize(RVNetwork& network);
};

struct MText {
    std::string text;

    void Send(RVNetwork& network) const;
    void Deserialize(RVNetwork& network);
};
