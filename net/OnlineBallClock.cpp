/*
 * Keeps two simulations of one flight together by changing the engine's time scale, without moving
 * the ball itself. Received sets the scale from the clock difference and stores the local clock;
 * Wait brakes from that stored point onward.
 */
#include "net/OnlineBallClock.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"
#include "net/MatchMessages.h"
#include "players/ShotParameters.h"

void OnlineBallClock::Send(const ShotParameters& plan, float dt, RVNetwork& net) {
    timeTillSendBallUpdate -= dt;
    if (timeTillSendBallUpdate > 0.0f) return;
    // Set rather than added to, so a late frame delays the following clocks instead of bunching
    // them.
    timeTillSendBallUpdate = plan.contactTime / updateDivisor;
    const float t = plan.ballPossesionTime;
    engine::Log::Info("SEND TIMING " + std::to_string(t));
    MBallTiming{t}.Send(net);
}

void OnlineBallClock::Wait(const ShotParameters& plan) const {
    const float c = plan.contactTime;
    const float u = lastUpdateTime;
    const float pos = plan.ballPossesionTime;
    const float step = c / updateDivisor;
    // c > u also keeps h above zero for the division below.
    if (c > u && c > step && pos > step) {
        const float h = (c - u) / 2.0f;
        // With c = 1 and u = 0.4, h is 0.3: braking starts at pos 0.7 and is full at 1.0.
        const float t = std::clamp((pos - u - h) / h, 0.0f, 1.0f);
        float ts = engine::Time::timeScale();
        // Blends from the current scale, so the slowing compounds with each call.
        ts += (0.1f - ts) * t;
        if (u < c && c <= pos) ts += (0.025f - ts) * t;
        engine::Time::SetTimeScale(ts);
    }
}

void OnlineBallClock::Received(float remoteTime, const ShotParameters& plan, float timeScale) {
    const float local = plan.ballPossesionTime;
    const float a = plan.contactTime / updateDivisor;
    const float d = remoteTime - local;
    // With a = 0.2, a peer 0.1 ahead doubles the pace and one 0.2 behind halves it; a lead of a or
    // more gives the tenfold cap.
    const float ts = timeScale * std::clamp(a / std::max(1e-6f, a - d), 0.001f, 10.0f);
    engine::Time::SetTimeScale(ts);
    lastUpdateTime = local;
    engine::Log::Info("REMOTE BALL " + std::to_string(local) + "  " + std::to_string(remoteTime) + " ts  " +
                      std::to_string(ts));
}
