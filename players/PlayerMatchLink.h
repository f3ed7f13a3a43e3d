#pragma once
// What the players need of the match they play in. The match controller implements it; tests and
// tools plug in a small referee of their own, so player code never depends on the match folder.
#include <string>

#include <glm/glm.hpp>

class Ball;
class PlayerBase;
class Table;
struct HitParams;

class PlayerMatchLink {
public:
    virtual ~PlayerMatchLink() = default;

    virtual Table* table() const = 0;
    virtual PlayerBase* OtherPlayer(const PlayerBase* player) const = 0;
    // Hits in the current point, the serve included.
    virtual int numShotsInPoint() const = 0;
    virtual bool ballInGame() const = 0;
    // The player's points in the current game.
    virtual int PlayerScore(const PlayerBase* player) const = 0;
    // Points of the player with this tag minus the other player's.
    virtual int ScoreDifference(int tag) const = 0;
    // Called by a player right after its stroke has launched the ball.
    virtual void OnPlayerHitBall(PlayerBase* player, const HitParams& p) = 0;
    virtual void OnThrowServeBallInAir(PlayerBase*) {}
    // Test switch: every built stroke goes down the middle, three quarters deep.
    virtual bool TestHorizontalShots() const { return false; }

    // Presentation the strokes trigger; a match without a display leaves these empty.
    virtual std::string racketHit() const { return {}; }
    virtual void ShowSpark(const glm::vec3&) {}
    // The spin sign beside the ball; 0 hides it.
    virtual void SetSpinMarker(float) {}
    // The spin trail of the ball; a spin of 0 hides it.
    virtual void ShowSpinTrail(float) {}
    virtual void SetBallTrailColor(const glm::vec4&) {}
};
