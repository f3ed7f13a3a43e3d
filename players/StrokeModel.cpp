/*
 * Turns a timing error into the flight of a stroke. The error becomes a penalty, the penalty and
 * the moment pick a shot type, and the type picks the racket bands that shape aim, pressure and
 * flight time. CreateHitParams takes the penalty as an argument rather than working it out, so
 * NormalizedPenalty is a separate step before it. The const methods read the copies SetRacket
 * fills and keep nothing between strokes.
 */
#include "players/StrokeModel.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "physics/Ball.h"
#include "physics/Table.h"

namespace {
// The sign of 0 counts as +, as everywhere on the court.
float SideSign(float v) {
    return v < 0.0f ? -1.0f : 1.0f;
}
}  // namespace

void StrokeModel::SetRacket(const RacketItem& item) {
    racketItem = item;
    racketSpeed = item.speed.Clone();
    longSpeed = item.longSpeed.Clone();
    smashSpeed = item.smashSpeed.Clone();
    serveRacketSpeed = item.serveSpeed.Clone();
    timingRange = item.timingRange.Clone();
}

float StrokeModel::NormalizedPenalty(float shotTimingDelay, const Moment& m) const {
    // Early and late errors cost the same: with the default range 0.01 to 0.1, a delay of 0.055 or
    // -0.055 gives 0.5.
    float p = timingRange.InverseLerp(std::abs(shotTimingDelay));
    // A pressure of 0 counts as none set; multiplying by it would turn every error into a perfect
    // stroke.
    if (m.ball && m.ball->pressure != 0.0f) p *= m.ball->pressure;
    return p;
}

ShotType StrokeModel::GetShotType(bool isServe, float p, const Moment& m) const {
    if (isServe) return racketItem.longShotPenalty < p ? ShotType::LongShot : ShotType::DropShot;
    // Tested before inAir, so a defence shot struck in a jump is not a smash.
    if (m.defenseShot) return p < 0.2f ? ShotType::DropShot : ShotType::LongShot;
    if (m.inAir) return ShotType::Smash;
    // A ball this low is played long whatever the penalty.
    if (m.ball && m.table && m.ball->transform().position().y < racketItem.longShotHeigh * m.table->netHeight)
        return ShotType::LongShot;
    return racketItem.longShotPenalty < p ? ShotType::LongShot : ShotType::DropShot;
}

const RacketSpeedParams& StrokeModel::racketSpeedForShotType(ShotType shotType, bool isServe) const {
    if (isServe) return serveRacketSpeed;
    switch (shotType) {
        case ShotType::Smash:
            return smashSpeed;
        case ShotType::LongShot:
            return longSpeed;
        case ShotType::DropShot:
            break;
    }
    return racketSpeed;
}

HitParams StrokeModel::CreateHitParams(const glm::vec3& landingPos, float p, bool isServe,
                                       const Moment& m) const {
    const float halfWidth = Table::HalfWidthOf(m.table);
    const float halfLength = Table::HalfLengthOf(m.table);
    float x = std::clamp(landingPos.x, -halfWidth, halfWidth);
    float z = landingPos.z;

    const ShotType type = GetShotType(isServe, p, m);
    const RacketSpeedParams& params = racketSpeedForShotType(type, isServe);
    const RacketSpeedParams::RacketParam band = params.ParamForPenalty(p);

    float clearance = 0.1f, lowerBound = 0.1f;
    switch (type) {
        case ShotType::DropShot:
            z = SideSign(z) * halfLength * racketItem.dropZ.Lerp(p);
            break;
        case ShotType::LongShot:
            // The clamp matters because pressure can lift p above 1. Penalty 0 lands at 0.99 of
            // the half length, 0.5 at 0.895, and 1 or more at 0.8.
            z = SideSign(z) * halfLength * (0.8f + (0.99f - 0.8f) * std::clamp(1.0f - p, 0.0f, 1.0f));
            clearance = 1.0f;
            break;
        case ShotType::Smash:
            z = SideSign(z) * halfLength * racketItem.smashZ.Lerp(1.0f - p);
            clearance = 0.2f;
            // Only a smash takes its shortest flight time from the racket; the others keep 0.1.
            lowerBound = params.TimingForPenalty(p);
            break;
    }
    x *= band.xMult;
    // The test switch wins over the shot type's depth, so every test stroke is the same one.
    if (m.testHorizontalShots) {
        x = 0.0f;
        z = SideSign(z) * 0.75f * halfLength;
    }

    HitParams hp;
    hp.landingPosition = {x, landingPos.y, z};
    // Nothing clears the net without a ball to start from; the longest allowed flight stands in.
    const float fastest = m.ball ? m.ball->minTimeForHeightAndPosition(clearance, hp.landingPosition) : 3.0f;
    hp.time = std::clamp(fastest, lowerBound, 3.0f);
    hp.heightOverTheNet = clearance;
    hp.penalty = p;
    hp.pressure = band.pressureMult;
    hp.spinX = 0.0f;
    hp.naturalTime = false;
    hp.jumpTimeWhenHit = 0.0f;
    return hp;
}

MathEx::Range StrokeModel::GetZRange(float /*normalizedPenalty*/) const {
    return MathEx::Range(0.3f, 1.0f);
}
