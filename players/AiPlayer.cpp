/*
 * Picks the strokes of a computer-controlled player and leaves their execution to PlayerBase. A
 * strike callback draws a rough target, AIHitParams adds a timing error, a shot type and a
 * sideways aim, and the result goes to HitServe or HitBall. The score difference feeds both the
 * timing and the aim draw. Serves start in StartServe, which delays the strike until the player
 * has reached the serving position.
 */
#include "players/AiPlayer.h"

#include <algorithm>
#include <cstdio>

#include "core/BehaviourExtensions.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "physics/Table.h"
#include "players/data/CharacterLook.h"

namespace {
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kMinServeDelay = 0.5f;
}  // namespace

void AiPlayer::Init(PlayerMatchLink* matchLink, int tag, int side, const PlayerDeffinition::PlayerDef& def,
                    PlayerBase* opponentPlayer, int /*flag*/) {
    PlayerBase::Init(matchLink, tag, side);
    opponent = opponentPlayer;
    playerDeffinition = def;
    SetShoe(def.shoeIndex, false);
    SetRacket(def.racketIndex, false);
    // Scaled in place, on top of what the speeds hold after PlayerBase::Init.
    maxSpeed *= def.speedMult;
    minSpeed *= def.speedMult;
    racketTimingFactor = def.racketSpeedMult;
    CharacterLook::SetLook(def.look, gameObject());
}

// Without a match the score counts as level, so the draws still work.
int AiPlayer::scoreDifference() const {
    return match ? match->ScoreDifference(playerTag) : 0;
}

// The strike waits for the run or kMinServeDelay, whichever is longer: a 0.3 s run waits 0.5 s, a
// 1.2 s run 1.2 s.
void AiPlayer::StartServe(Ball* serveBall) {
    PlayerBase::StartServe(serveBall);
    const float duration = MoveTo(IdleServePosition(), startServeServeMoveTag);
    const int serve = ++serveCount_;
    // A strike still pending from an earlier serve must not hit the ball of a later one.
    BehaviourExtensions::WaitAndExecute(this, std::max(duration, kMinServeDelay), [this, serve] {
        // After two StartServe calls the count is 2, so the first callback, holding 1, does
        // nothing.
        if (serve == serveCount_) OnCanHitServeBall();
    });
    if (display) display->SetBallTrailColor(kWhite);
}

glm::vec3 AiPlayer::RandomTarget() const {
    const float w = Table::HalfWidthOf(table), l = Table::HalfLengthOf(table);
    // Only the side survives: the aim replaces x and the shot type the depth. Both draws are kept
    // so the random sequence of a seeded match stays the same.
    const float x = engine::Random::Range(-w, w);
    // -tableSide puts the target across the net.
    const float z = l * static_cast<float>(-tableSide) * engine::Random::Range(0.3f, 0.99f);
    return {x, 0.0f, z};
}

void AiPlayer::OnCanHitServeBall() {
    // Runs from a delayed callback, so the ball may be gone or the serve over by now.
    if (!ball || !isInServe()) return;
    const HitParams p = AIHitParams(RandomTarget(), true);
    HitServe(p);
    if (display) display->showSpin(-p.spinX);
}

void AiPlayer::OnCanHitBall() {
    if (!ball) return;
    if (display) display->SetBallTrailColor(kWhite);
    const HitParams p = AIHitParams(RandomTarget(), false);
    HitBall(p);
    if (display) display->showSpin(-p.spinX);
}

HitParams AiPlayer::AIHitParams(const glm::vec3& landingPos, bool isServe) {
    const PlayerDeffinition::PlayerDef& def = playerDeffinition;
    const int diff = scoreDifference();
    // The first match wins: a defence shot played in the air draws from defenseTiming, though its
    // penalty is still computed as an air shot.
    const GaussParams& timing = isServe         ? def.serveTiming
                                : isDefenseShot ? def.defenseTiming
                                : isInAir()     ? def.inAirTiming
                                                : def.timing;
    const float delay = timing.Random(diff);
    const float p = NormalizedPenalty(delay, isInAir());
    if (engine::Log::DebugWanted()) {
        char line[64];
        std::snprintf(line, sizeof line, "Normalized penalty %g", static_cast<double>(p));
        engine::Log::Debug(line);
    }

    const ShotType type = GetShotType(isServe, p);
    // Each sign points away from that player: one at x = 1 gives -1. A player on the centre line,
    // or a missing opponent, gives 1.
    const float mine = myTransform->position().x > 0.0f ? -1.0f : 1.0f;
    const float theirs = opponent && opponent->transform().position().x > 0.0f ? -1.0f : 1.0f;
    const GaussParams* aim = &def.horizontalPosition;
    float reference = theirs;
    if (type == ShotType::Smash) {
        aim = &def.horizontalPositionSmash;
        reference = def.smashPositionReference == PlayerDeffinition::PositionReference::OpponentPosition
                        ? theirs
                        : mine;
    } else if (type == ShotType::LongShot) {
        aim = &def.horizontalPositionLong;
        reference = def.longPositionReference == PlayerDeffinition::PositionReference::OpponentPosition
                        ? theirs
                        : mine;
    }
    const float r = aim->Random(diff);
    const float w = Table::HalfWidthOf(table);
    // r = 0 aims at the side line away from the reference player, 1 at the line on its side.
    const float x = std::clamp((1.0f - 2.0f * r) * reference * w, -w, w);
    HitParams result = CreateHitParams({x, landingPos.y, landingPos.z}, p, false, isServe);
    result.pressure *= def.pressureMult;
    return result;
}
