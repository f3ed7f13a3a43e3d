// The human player's part of the guided first match: the moments where the lesson slows or
// stops the game and shows the person what to do with the finger.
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

float HumanPlayer::PlayTimeScale() const {
    return match ? match->PlayTimeScale() : 1.0f;
}

void HumanPlayer::ReturnShotTutorial() {
    StopTutorialGuidance();
    guidance_ = StartRoutine(ReturnShotGuidance());
}

void HumanPlayer::ServeTutorial() {
    StopTutorialGuidance();
    guidance_ = StartRoutine(ServeGuidance());
}

void HumanPlayer::StopTutorialGuidance() {
    if (guidance_ != 0) StopRoutine(guidance_);
    guidance_ = 0;
    disableSwipe = false;
    waitingForGuidedSwipe = false;
}

void HumanPlayer::EndGuidance() {
    disableSwipe = false;
    waitingForGuidedSwipe = false;
    engine::Time::SetTimeScale(PlayTimeScale());
    if (humanDisplay_) {
        humanDisplay_->HideHand();
        humanDisplay_->SetHandStrokeListener({});
    }
    if (match) match->HideTutorialNotification();
    guidance_ = 0;
}

engine::Routine HumanPlayer::ReturnShotGuidance() {
    disableSwipe = true;
    gestureTracker.Clear();
    co_await engine::WaitUntil([this] { return shotParams != nullptr && ball != nullptr; });

    // Slow motion while the marker shows where the ball will be met. A plan without a sensible
    // swipe moment would give a negative scale; it just stands still until the moment.
    engine::Time::SetTimeScale(std::max(0.0f, shotParams->timeWhenShouldStartSwipe * 0.25f));
    if (match) match->ShowNotificationOnWorld(shotParams->ballAimPosition, kBallMarkerGuide);
    co_await engine::WaitUntil([this] {
        return !shotParams || shotParams->ballPossesionTime + fwdTime >= shotParams->timeWhenShouldStartSwipe;
    });
    // The point ended without the moment coming (the ball fell short): nothing to guide.
    if (!shotParams) {
        EndGuidance();
        co_return;
    }

    engine::Time::SetTimeScale(PlayTimeScale());
    if (match) match->ShowTutorialNotification(kReturnGuide);
    if (humanDisplay_) humanDisplay_->SetHandStrokeListener([this] { ChoseHandPosition(); });
    engine::Time::SetTimeScale(0.0f);
    const float side = static_cast<float>(tableSide);
    const float halfWidth = table ? table->halphwidth : Table::kWidth / 2.0f;
    const float halfLength = table ? table->halphLength : Table::kLength / 2.0f;
    const glm::vec3 contact = shotParams->ballAimPosition;
    if (humanDisplay_)
        humanDisplay_->PointHand(contact, {-halfWidth, contact.y, -halfLength * side}, kHandBulge);
    waitingForGuidedSwipe = true;

    co_await engine::WaitForRealSeconds(kLockAfterFreeze);
    disableSwipe = false;
    co_await engine::WaitUntil([this] { return !shotParams || CanCompleteSwing(); });
    EndGuidance();
}

void HumanPlayer::ChoseHandPosition() {
    const float side = static_cast<float>(tableSide);
    const float halfWidth = table ? table->halphwidth : Table::kWidth / 2.0f;
    const float halfLength = table ? table->halphLength : Table::kLength / 2.0f;
    glm::vec3 from = shotParams     ? shotParams->ballAimPosition
                     : paddleCenter ? paddleCenter->position()
                                    : myTransform->position();
    const glm::vec3 to{engine::Random::Range(-halfWidth, halfWidth), from.y, -halfLength * side};
    if (humanDisplay_) humanDisplay_->PointHand(from, to, kHandBulge);
}

engine::Routine HumanPlayer::ServeGuidance() {
    co_await engine::WaitUntil([this] { return isInServe() && readyToTakeServe; });
    disableSwipe = true;
    if (match) match->ShowTutorialNotification(kServeGuide);
    co_await engine::WaitForSeconds(kServeHintTime);
    disableSwipe = false;
    co_await engine::WaitUntil([this] { return !isInServe() || CanCompleteSwing(); });
    EndGuidance();
}
