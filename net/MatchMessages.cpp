/*
 * Writes the match's messages field by field and reads them back. Each Send names its message type
 * in BeginWrite, adds the fields, ends the message and sends it; the matching Deserialize reads
 * the values in the same order. No field is named in these calls, so the order is the format, and
 * a change to one method needs the same change in the other.
 */
#include "net/MatchMessages.h"

#include <cmath>

#include "players/HitParams.h"

using T = RVNetworkMessageType;

// The result is a fraction, not a figure out of 100: 3 wins and 1 loss give 0.75. No matches
// played gives 0 instead of a division by zero.
float MIntro::multiplayerWinPercent() const {
    const std::int32_t played = multiplayerWins + multiplayerLoses;
    return played == 0 ? 0.0f : static_cast<float>(multiplayerWins) / static_cast<float>(played);
}

void MIntro::Send(RVNetwork& net) const {
    net.BeginWrite(T::Intro);
    net.AddInt(version);
    net.AddFloat(timeStamp);
    net.AddInt(myFlag);
    net.AddString(myName);
    net.AddInt(shoeIndex);
    net.AddInt(racketIndex);
    net.AddInt(score);
    net.AddInt(multiplayerWins);
    // The order from here on must stay: `playerLook` and `multiplayerLoses` come last because
    // Deserialize reads them only from a high enough `version`.
    net.AddInt(playerLook);
    net.AddInt(multiplayerLoses);
    net.EndWrite();
    net.Send();
}

void MIntro::Deserialize(RVNetwork& net) {
    // Older senders wrote fewer fields; what they did not write stays 0.
    version = net.GetInt();
    timeStamp = net.GetFloat();
    myFlag = net.GetInt();
    myName = net.GetString().value_or("");
    if (net.curMessageProtocolVersion() > 0) {
        shoeIndex = net.GetInt();
        racketIndex = net.GetInt();
        score = net.GetInt();
        multiplayerWins = net.GetInt();
    }
    // These two depend on the intro's own `version`, read above, not on the protocol version:
    // version 1 brings `playerLook` alone, version 2 both.
    if (version > 0) playerLook = net.GetInt();
    if (version > 1) multiplayerLoses = net.GetInt();
}

// Copies only the shot itself; the ball's and players' positions and `jumpInterpolatorTime` are
// left for the caller to set before Send.
void MHitBall::SetShot(const HitParams& p) {
    pointOnTable = p.landingPosition;
    height = p.heightOverTheNet;
    timeToLand = p.time;
    penalty = p.penalty;
    spinX = p.spinX;
    pressure = p.pressure;
}

bool MHitBall::Plausible() const {
    // Far larger than the hall, so only nonsense is turned away.
    constexpr float kReach = 100.0f;
    // The limit is on the size of the value, so -100 passes a limit of 100 and -101 does not.
    auto ok = [](float v, float limit) { return std::isfinite(v) && std::fabs(v) <= limit; };
    for (const glm::vec3& v : {ballPosition, myPosition, opponentPosition, pointOnTable})
        for (int i = 0; i < 3; ++i)
            if (!ok(v[i], kReach)) return false;
    // The flight time has its own range, above 0 and up to 30, so a shot that lands at once is
    // refused.
    return ok(height, kReach) && ok(penalty, kReach) && ok(spinX, kReach) && ok(pressure, kReach) &&
           ok(jumpInterpolatorTime, kReach) && std::isfinite(timeToLand) && timeToLand > 0.0f &&
           timeToLand <= 30.0f;
}

void MHitBall::Send(RVNetwork& net) const {
    net.BeginWrite(T::HitBall);
    net.AddVector3(ballPosition);
    net.AddVector3(myPosition);
    net.AddVector3(opponentPosition);
    net.AddVector3(pointOnTable);
    net.AddFloat(height);
    net.AddFloat(timeToLand);
    net.AddFloat(penalty);
    net.AddFloat(spinX);
    net.AddFloat(pressure);
    net.AddFloat(jumpInterpolatorTime);
    net.EndWrite();
    net.Send();
}

// Takes the values as they come; Plausible is a separate call for the receiver to make before
// using them.
void MHitBall::Deserialize(RVNetwork& net) {
    ballPosition = net.GetVector3();
    myPosition = net.GetVector3();
    opponentPosition = net.GetVector3();
    pointOnTable = net.GetVector3();
    height = net.GetFloat();
    timeToLand = net.GetFloat();
    penalty = net.GetFloat();
    spinX = net.GetFloat();
    pressure = net.GetFloat();
    jumpInterpolatorTime = net.GetFloat();
}

void MBallTiming::Send(RVNetwork& net) const {
    net.BeginWrite(T::BallTiming);
    net.AddFloat(possesionTime);
    net.EndWrite();
    net.Send();
}

void MBallTiming::Deserialize(RVNetwork& net) {
    possesionTime = net.GetFloat();
}

void MAwardPoint::Send(RVNetwork& net) const {
    net.BeginWrite(T::AwardPoint);
    net.AddInt(playerTag);
    net.AddInt(fault);
    net.EndWrite();
    net.Send();
}

void MAwardPoint::Deserialize(RVNetwork& net) {
    playerTag = net.GetInt();
    fault = net.GetInt();
}

// Goes out under the type FoulServe, which is the one a receiver has to match to this struct.
void MServeFault::Send(RVNetwork& net) const {
    net.BeginWrite(T::FoulServe);
    net.AddInt(playerTag);
    net.EndWrite();
    net.Send();
}

void MServeFault::Deserialize(RVNetwork& net) {
    playerTag = net.GetInt();
}

void MResume::Send(RVNetwork& net) const {
    net.BeginWrite(T::Resume);
    net.AddInt(version);
    net.AddInt(flags);
    net.AddInt(myPoints);
    net.AddInt(yourPoints);
    net.AddInt(lastFault);
    net.AddInt(rematch);
    net.EndWrite();
    net.Send();
}

// The fields are read whatever `version` says, so a field added later would need a check like
// those in MIntro.
void MResume::Deserialize(RVNetwork& net) {
    version = net.GetInt();
    flags = net.GetInt();
    myPoints = net.GetInt();
    yourPoints = net.GetInt();
    lastFault = net.GetInt();
    rematch = net.GetInt();
}

void MText::Send(RVNetwork& net) const {
    net.BeginWrite(T::TextMessage);
    net.AddString(text);
    net.EndWrite();
    net.Send();
}

void MText::Deserialize(RVNetwork& net) {
    // A string that cannot be read becomes an empty text.
    text = net.GetString().value_or("");
}
