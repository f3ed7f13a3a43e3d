/*
 * Runs two guided lessons, returning a shot and serving, as routines on the player. Starting
 * either one first cancels whichever is running, so one handle is enough to track them. Each
 * routine waits on the player's state, blocks the swipe while the person should only watch, then
 * lets it through and waits for a swing or for the chance to pass. Both finish in the same
 * cleanup, which gives back the swipe, the time scale and the display.
 */
#include "players/HumanGuidance.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/Time.h"
#include "physics/Table.h"
#include "players/HumanDisplay.h"
#include "players/HumanPlayer.h"

namespace {
// The person may touch only once the hand has been seen for a moment.
constexpr float kLockAfterFreeze = 0.5f;
constexpr float kServeHintTime = 0.5f;
}  // namespace

float HumanGuidance::PlayTimeScale() const {
    return player_.match ? player_.match->PlayTimeScale() : 1.0f;
}

void HumanGuidance::ReturnShot() {
    Stop();
    running_ = player_.StartRoutine(ReturnShotGuidance());
}

void HumanGuidance::Serve() {
    Stop();
    running_ = player_.StartRoutine(ServeGuidance());
}

// A handle of 0 means no routine is running; the swipe lock is released either way, since a
// routine may be cut off while holding it.
void HumanGuidance::Stop() {
    if (running_ != 0) player_.StopRoutine(running_);
    running_ = 0;
    player_.disableSwipe = false;
    waitingForSwipe_ = false;
}

// Called by the routines as their last step, so it only clears the handle; a later Stop then has
// nothing to cancel.
void HumanGuidance::End() {
    player_.disableSwipe = false;
    waitingForSwipe_ = false;
    engine::Time::SetTimeScale(PlayTimeScale());
    if (HumanDisplay* d = player_.humanDisplay()) {
        d->HideHand();
        d->SetHandStrokeListener({});
    }
    if (player_.match) player_.match->HideTutorialNotification();
    running_ = 0;
}

engine::Routine HumanGuidance::ReturnShotGuidance() {
    HumanPlayer& p = player_;
    p.disableSwipe = true;
    p.gestureTracker.Clear();
    co_await engine::WaitUntil([&p] { return p.shotParams != nullptr && p.ball != nullptr; });

    // Slow motion while the marker shows where the ball will be met. A plan without a sensible
    // swipe moment would give a negative scale; it just stands still until the moment.
    engine::Time::SetTimeScale(std::max(0.0f, p.shotParams->timeWhenShouldStartSwipe * 0.25f));
    if (p.match) p.match->ShowNotificationOnWorld(p.shotParams->ballAimPosition, kBallMarkerGuide);
    // The wait ends early by fwdTime: with a swipe moment of 0.8 and fwdTime 0.1, it ends at a
    // possession time of 0.7.
    co_await engine::WaitUntil([&p] {
        return !p.shotParams ||
               p.shotParams->ballPossesionTime + p.fwdTime >= p.shotParams->timeWhenShouldStartSwipe;
    });
    // The point ended without the moment coming (the ball fell short): nothing to guide.
    if (!p.shotParams) {
        End();
        co_return;
    }

    engine::Time::SetTimeScale(PlayTimeScale());
    if (p.match) p.match->ShowTutorialNotification(kReturnGuide);
    if (HumanDisplay* d = p.humanDisplay()) d->SetHandStrokeListener([this] { ChoseHandPosition(); });
    engine::Time::SetTimeScale(0.0f);
    const float side = static_cast<float>(p.tableSide);
    const float halfWidth = Table::HalfWidthOf(p.table);
    const float halfLength = Table::HalfLengthOf(p.table);
    const glm::vec3 contact = p.shotParams->ballAimPosition;
    if (HumanDisplay* d = p.humanDisplay())
        d->PointHand(contact, {-halfWidth, contact.y, -halfLength * side}, kHandBulge);
    waitingForSwipe_ = true;

    // Real seconds, because the game clock stands still at scale 0.
    co_await engine::WaitForRealSeconds(kLockAfterFreeze);
    p.disableSwipe = false;
    co_await engine::WaitUntil([&p] { return !p.shotParams || p.CanCompleteSwing(); });
    End();
}

// Later strokes aim at a random x on the far edge, at the start's height. The start falls back to
// the paddle or the player because the shot plan may be gone by then.
void HumanGuidance::ChoseHandPosition() {
    const HumanPlayer& p = player_;
    const float side = static_cast<float>(p.tableSide);
    const float halfWidth = Table::HalfWidthOf(p.table);
    const float halfLength = Table::HalfLengthOf(p.table);
    glm::vec3 from = p.shotParams     ? p.shotParams->ballAimPosition
                     : p.paddleCenter ? p.paddleCenter->position()
                                      : p.myTransform->position();
    const glm::vec3 to{engine::Random::Range(-halfWidth, halfWidth), from.y, -halfLength * side};
    if (HumanDisplay* d = p.humanDisplay()) d->PointHand(from, to, kHandBulge);
}

engine::Routine HumanGuidance::ServeGuidance() {
    HumanPlayer& p = player_;
    co_await engine::WaitUntil([&p] { return p.isInServe() && p.readyToTakeServe; });
    p.disableSwipe = true;
    if (p.match) p.match->ShowTutorialNotification(kServeGuide);
    co_await engine::WaitForSeconds(kServeHintTime);
    p.disableSwipe = false;
    // Also ends when the serve is over without a swing, so the cleanup still runs.
    co_await engine::WaitUntil([&p] { return !p.isInServe() || p.CanCompleteSwing(); });
    End();
}
