#pragma once
// The ball clock of an online match. Each device flies the ball itself; the active client sends
// how long its player has had the ball, every contact time / `updateDivisor`, and the other device
// speeds its time scale up or down to make up the difference within one interval, slows the ball
// in the second half of an interval and nearly stops it after the planned contact, until the
// opponent's stroke arrives and restores the pace.
struct ShotParameters;
class RVNetwork;

class OnlineBallClock {
public:
    // A serve start or a stroke begins a new flight.
    void Restart() { lastUpdateTime = 0.0f; }
    // On the active client, each frame its player has a plan.
    void Send(const ShotParameters& plan, float dt, RVNetwork& net);
    // On the other device, each frame the opponent's stroke is awaited.
    void Wait(const ShotParameters& opponentPlan) const;
    // A clock from the active client, for the opponent's planned stroke; `timeScale` is the
    // match's pace.
    void Received(float remoteTime, const ShotParameters& opponentPlan, float timeScale);

    float timeTillSendBallUpdate = 0.0f;
    float lastUpdateTime = 0.0f;  // the local clock at the last clock received
    float updateDivisor = 5.0f;   // clocks per flight
};
