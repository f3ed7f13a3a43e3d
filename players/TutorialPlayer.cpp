#include "players/TutorialPlayer.h"

#include "core/BehaviourExtensions.h"
#include "engine/GameObject.h"
#include "physics/Table.h"
#include "players/data/CharacterLook.h"
#include "players/data/PlayerDeffinition.h"

namespace {
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void TutorialPlayer::Init(PlayerMatchLink* matchLink, int tag, int side) {
    PlayerBase::Init(matchLink, tag, side);
    const PlayerDeffinition& defs = PlayerDeffinition::instance();
    if (!defs.players.empty()) {
        const PlayerDeffinition::PlayerDef& first = defs.definitionForIndex(0);
        SetShoe(first.shoeIndex, false);
        SetRacket(first.racketIndex, false);
    }
    CharacterLook::SetLook(0, gameObject());
}

void TutorialPlayer::OnOtherPlayerHitBall(Ball* incoming) {
    const int shots = match ? match->numShotsInPoint() : 0;
    // A ball let go is not planned at all: the trainer stays put and the point is decided by
    // where the ball comes down.
    if (canReturnBall && (maxReturns < 0 || shots < maxReturns)) PlayerBase::OnOtherPlayerHitBall(incoming);
}

void TutorialPlayer::StartServe(Ball* serveBall) {
    PlayerBase::StartServe(serveBall);
    const int serve = ++serveCount_;
    BehaviourExtensions::WaitAndExecute(this, kServeDelay, [this, serve] {
        if (serve == serveCount_) OnCanHitServeBall();
    });
    if (display) display->SetBallTrailColor(kWhite);
}

HitParams TutorialPlayer::TrainerHitParams(bool isServe) const {
    const float side = static_cast<float>(tableSide);
    const float halfLength = Table::HalfLengthOf(table);
    const float halfWidth = Table::HalfWidthOf(table);
    glm::vec3 aim{0.0f, 0.0f, -side * halfLength * 0.5f};  // the middle of the person's half
    if (isServe) {
        const float serveLength = Table::ServeLengthOf(table);
        aim.x = halfWidth * static_cast<float>(-courtSide()) * 0.5f * side;
        aim.z = serveLength * -side * 0.9f;
    }
    // Always the same easy ball: the flight of a full timing error, never a defence shot.
    return CreateHitParams(aim, 1.0f, false, false);
}

void TutorialPlayer::OnCanHitBall() {
    if (!ball) return;
    if (display) display->SetBallTrailColor(kWhite);
    HitBall(TrainerHitParams(false));
    if (display) display->SetSpinMarker(0.0f);
}

void TutorialPlayer::OnCanHitServeBall() {
    if (!ball || !isInServe()) return;
    HitServe(TrainerHitParams(true));
    if (display) display->SetSpinMarker(0.0f);
}
