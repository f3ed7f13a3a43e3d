#pragma once
// The opponent of an online match as this device sees it: it walks, plans and swings like any
// player, but it strikes the ball only when the other device's hit message says so, replaying
// that stroke exactly (positions mirrored into this device's court frame).
#include "players/PlayerBase.h"

struct MHitBall;

class RemotePlayer : public PlayerBase {
public:
    void Init(PlayerMatchLink* match, int tag, int side, int shoeIndex, int racketIndex, int lookIndex);
    using PlayerBase::Init;

    void StartServe(Ball* ball) override;
    void OnOtherPlayerHitBall(Ball* ball) override;
    bool CanCompleteSwing() override;
    bool HorizontalDistanceOk() override { return true; }
    void Update() override;
    // It never decides a stroke itself.
    void OnCanHitBall() override {}
    void OnCanHitServeBall() override {}

    // The other device's player threw its serve ball up.
    void ThrowServeBall();
    // The other device's player struck the ball: replays the stroke.
    void Hit(const MHitBall& hit);

    static glm::vec3 Mirror(const glm::vec3& v) { return {-v.x, v.y, -v.z}; }

    bool readyToTakeServe = false;
    bool remotePlayerCanCompleteSwing = false;
    bool serve = false;
    int lookIndex = 0;

private:
    bool walkingToServe_ = false;
};
