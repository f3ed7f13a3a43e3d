#pragma once
// The type code every frame carries, and the connection states of the legacy transport. The
// numbers are on the wire and must not change.
#include <cstdint>

enum class RVNetworkMessageType : std::int32_t {
    StartServe = 0,
    HandShakeMessage = 1,  // understood on receipt, never sent
    Intro = 2,
    ThrowBallInTheAir = 3,
    RepeatSeve = 4,
    CanCompleteSwing = 5,
    HitBall = 6,
    BallTiming = 7,
    AwardPoint = 8,
    AcceptRematch = 9,
    DeclineRematch = 10,
    TextMessage = 11,
    HideIntro = 12,
    FoulServe = 13,
    // Both devices' state after a broken link came back (MResume); older devices ignore it.
    Resume = 14,
};

enum class RVNetworkState : std::int32_t {
    NotStarted = 0,
    ServerRegistering = 1,
    Error = 2,
    ServerErrorNameExists = 3,
    ServerStarted = 4,
    ClientLookingForHosts = 5,
    ClientFoundHosts = 6,
    ErrorFindingHosts = 7,
    ClientConnecting = 8,
    ClientConnected = 9,
    ReceivedHosts = 10,
    HostsListEmpty = 11,
};
