#pragma once
// The trainer of the guided first match: a computer player that plays every ball back to the
// middle of the person's half, slowly and without surprise, and whose returns the lesson can
// switch off so the person's next good return wins the point.
#include "players/PlayerBase.h"

class TutorialPlayer : public PlayerBase {
public:
    static constexpr float kServeDelay = 0.5f;

    // Wears the first opponent's shoe and racket and the first character look.
    void Init(PlayerMatchLink* match, int tag, int side) override;

    void OnOtherPlayerHitBall(Ball* ball) override;
    void StartServe(Ball* ball) override;
    void OnCanHitBall() override;
    void OnCanHitServeBall() override;

    // Whether the trainer returns balls at all.
    bool canReturnBall = true;
    // Returns allowed per point: -1 unlimited, else only while the point has fewer shots.
    int maxReturns = -1;

private:
    HitParams TrainerHitParams(bool isServe) const;
    int serveCount_ = 0;  // a serve strike still pending must not hit a later serve's ball
};
