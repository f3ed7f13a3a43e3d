#pragma once
// What the players need of the match they play in: the referee's state, the events a stroke or a
// swipe raises, and the state of play a person's player reads (pause, split screen, the pace of
// play, the lesson's bubble). The match controller implements it; tests and tools plug in a small
// referee of their own, so player code never depends on the match folder. What players show on
// the display goes to the PlayerDisplay instead.
#include <string>

#include <glm/glm.hpp>

#include "engine/Text.h"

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
    // The clip of a racket striking the ball; empty when the match has no sound.
    virtual std::string racketHit() const { return {}; }

    // --- what a person's player reads and reports ---
    virtual bool isMatchPaused() const { return false; }
    virtual bool isSplitScreen() const { return false; }
    // The game-time scale of play, to return to after a slow-motion or frozen moment.
    virtual float PlayTimeScale() const { return 1.0f; }
    // The swipe of `player` is complete: its stroke can be played.
    virtual void OnCanCompleteSwing(PlayerBase*) {}
    // A swipe graded: value < 0 early, > 0 late; quality 0 best, 1 good, 2+ poor. The match
    // shows it (and the lesson counts it).
    virtual void ShowTiming(float /*value*/, const glm::vec3& /*screenPos*/, int /*quality*/,
                            bool /*inTable*/, float /*spinX*/) {}
    // The lesson's bubble (empty outside the guided first match): over the trainer, or pointing
    // at a world point, until replaced or hidden.
    virtual void ShowTutorialNotification(const engine::Text&) {}
    virtual void ShowNotificationOnWorld(const glm::vec3& /*pos*/, const engine::Text&) {}
    virtual void HideTutorialNotification() {}
};
