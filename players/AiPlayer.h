#pragma once
// The computer opponent: plays the shared shot model unchanged and decides only its strokes,
// drawing a timing error and a sideways aim from its definition's distributions. Both drift with
// the score, so it plays better while it trails and worse while it leads.
#include "players/PlayerBase.h"
#include "players/data/PlayerDeffinition.h"

class AiPlayer : public PlayerBase {
public:
    // The flag is the match set-up's; the definition carries its own.
    void Init(PlayerMatchLink* match, int tag, int side, const PlayerDeffinition::PlayerDef& def,
              PlayerBase* opponent, int flag);
    using PlayerBase::Init;

    int scoreDifference() const;

    void OnOtherPlayerHitBall(Ball* ball) override { PlayerBase::OnOtherPlayerHitBall(ball); }
    void OnPointWon(PlayerBase* winner) override { PlayerBase::OnPointWon(winner); }
    void OnOtherPlayerStartServe() override { PlayerBase::OnOtherPlayerStartServe(); }
    bool CanCompleteSwing() override { return PlayerBase::CanCompleteSwing(); }
    void StartServe(Ball* ball) override;
    void OnCanHitServeBall() override;
    void OnCanHitBall() override;
    bool WantsToMoveToNet() override { return true; }

    HitParams AIHitParams(const glm::vec3& landingPos, bool isServe);

    PlayerBase* opponent = nullptr;
    PlayerDeffinition::PlayerDef playerDeffinition;
    // Copied from the definition; no stroke computation reads it.
    float racketTimingFactor = 1.0f;

private:
    glm::vec3 RandomTarget() const;
    int serveCount_ = 0;  // tells a delayed serve strike which serve it belongs to
};
