/*
 * Keeps two recordings behind swapped pointers: the current one fills during a point, and closing
 * it makes it the last one, which is what a replay shows. BeginPoint, then EndPoint, then a short
 * tail counted down in LateUpdate make up one recording. Play saves the scene and stops time,
 * Update moves the playback clock and LateUpdate poses the court for it. Skip puts the scene back,
 * and Finish, one Update later, lifts the pause and runs the callback. The match pointer must be
 * set for anything to be recorded or played.
 */
#include "match/InstantReplay.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/render/TrailRenderer.h"
#include "match/CameraController.h"
#include "match/MatchController.h"
#include "physics/Ball.h"
#include "physics/PositionFollower.h"
#include "players/PlayerBase.h"

namespace {
using engine::CharacterRig;

// World pose, used for the ball and the camera; ShowMoment writes the ball back with the world
// setters.
ReplayPose PoseOf(const engine::Transform& t) {
    return {t.position(), t.rotation()};
}
// Pose relative to the parent, used for player roots and bones, so each bone can be written back
// on its own without regard to the order.
ReplayPose LocalPoseOf(const engine::Transform& t) {
    return {t.localPosition(), t.localRotation()};
}

// Beside the court at the height of a broadcast gantry, turning to keep the ball in the picture.
constexpr glm::vec3 kBroadcastEye{8.6f, 5.2f, 0.0f};
// Share of the ball's z that the camera travels: a ball at z = 2 moves the eye to z = 0.7.
constexpr float kFollowAlong = 0.35f;
}  // namespace

void InstantReplay::Awake() {
    // 60 s plus a 0.5 s tail at 60 samples a second is 3630 frames; with two to spare the limit is
    // 3632.
    const auto frames = static_cast<std::size_t>(std::ceil((kLongestPoint + kTail) * kSampleRate)) + 2;
    a_.SetLimit(frames);
    b_.SetLimit(frames);
}

// Gives null when the match, the player, the rig or the bone is absent, so callers test the
// result. The index is checked only against the upper end and must not be negative.
engine::Transform* InstantReplay::Bone(int player, int bone) const {
    if (!match || player >= static_cast<int>(match->players.size())) return nullptr;
    PlayerBase* p = match->players[static_cast<std::size_t>(player)];
    auto* rig = p ? p->GetComponent<CharacterRig>() : nullptr;
    return rig ? rig->bone(static_cast<CharacterRig::Bone>(bone)) : nullptr;
}

bool InstantReplay::Watched() const {
    return match && MatchController::showReplays && match->replayAllowed && !match->isInTutorial;
}

void InstantReplay::BeginPoint() {
    // The next serve came before the last point's tail was done: that point is complete.
    if (recording_ && tailLeft_ >= 0.0f) CloseRecording();
    // A point that was begun but never ended is thrown away here, while the last finished one
    // stays in the other recording.
    current_->Clear();
    // Recording poses every bone of both players each sample: not for a match no one can
    // watch again (headless runs, online matches, the lesson).
    if (!Watched()) return;
    recording_ = true;
    pointTime_ = 0.0f;
    sinceSample_ = 1.0f / kSampleRate;  // the serve's first moment is kept
    // A negative tail means the point is still being played; zero or more means it is decided and
    // the tail is running.
    tailLeft_ = -1.0f;
    currentStrokes_ = 0;
}

void InstantReplay::EndPoint(int strokes) {
    if (!recording_) return;
    currentStrokes_ = strokes;
    // A second call for the same point updates the stroke count but does not lengthen the tail.
    if (tailLeft_ < 0.0f) tailLeft_ = kTail;
}

void InstantReplay::Capture(ReplayFrame& f) const {
    f.time = pointTime_;
    if (match->ball) f.ball = PoseOf(match->ball->transform());
    for (std::size_t i = 0; i < f.players.size(); ++i) {
        ReplayBody& body = f.players[i];
        PlayerBase* p = i < match->players.size() ? match->players[i] : nullptr;
        // Reset before the early exits below, so a missing player or rig never leaves the frame
        // claiming bones it did not get.
        body.hasBones = false;
        if (!p) continue;
        body.root = LocalPoseOf(p->transform());
        auto* rig = p->GetComponent<CharacterRig>();
        if (!rig) continue;
        body.hasBones = true;
        for (int b = 0; b < CharacterRig::kBoneCount; ++b)
            if (engine::Transform* t = rig->bone(static_cast<CharacterRig::Bone>(b)))
                body.bones[static_cast<std::size_t>(b)] = LocalPoseOf(*t);
    }
    if (!match->cameras.empty() && match->cameras.front())
        f.camera = PoseOf(match->cameras.front()->transform());
}

void InstantReplay::Record() {
    if (!match) return;
    ReplayFrame& f = current_->Next();
    Capture(f);
    current_->Commit();
}

void InstantReplay::LateUpdate() {
    if (!match) return;
    if (playing_) {
        // Posed after Update has advanced the clock. Once finishing, the restored scene must not
        // be overwritten, and the return keeps a replay from being recorded itself.
        if (!finishing_) ShowMoment(time_);
        return;
    }
    if (!recording_) return;
    const float dt = engine::Time::deltaTime();
    pointTime_ += dt;
    sinceSample_ += dt;
    // The small allowance keeps rounding from pushing a sample to the next frame when the game
    // runs at exactly 60 frames a second. At 30 frames a second each frame gives one sample.
    if (sinceSample_ + 1e-6f >= 1.0f / kSampleRate) {
        sinceSample_ = 0.0f;
        Record();
    }
    if (tailLeft_ >= 0.0f) {
        tailLeft_ -= dt;
        if (tailLeft_ < 0.0f) CloseRecording();
    }
}

void InstantReplay::CloseRecording() {
    // One more sample is taken whatever the sampling interval says, so the recording ends on the
    // pose of the moment it closes.
    Record();
    recording_ = false;
    tailLeft_ = -1.0f;
    // Only the pointers change places, so no frames are copied. The older recording becomes the
    // current one and is emptied below for the next point.
    std::swap(current_, last_);
    lastStrokes_ = currentStrokes_;
    current_->Clear();
}

// A match time scale of zero or less counts as 1, since playback multiplied by it would never
// reach the end.
float InstantReplay::playPace() const {
    return match && match->timeScale > 0.0f ? match->timeScale : 1.0f;
}

bool InstantReplay::SkipPressed() const {
    using engine::Input;
    for (const engine::Touch& t : Input::touches())
        if (t.phase == engine::TouchPhase::Began) return true;
    if (Input::GetMouseButtonDown(0) || Input::backKeyDown() || Input::enterDown()) return true;
    if (Input::anyKeyDown()) return true;
    for (const engine::Gamepad& g : Input::gamepads())
        for (bool d : g.down)
            if (d) return true;
    return false;
}

// Must run before Play sets the pause and the time scale, because it stores both as they were
// before the replay.
void InstantReplay::SaveScene() {
    saved_.clear();
    auto keep = [this](engine::Transform* t) {
        if (t) saved_.push_back({t, t->localPosition(), t->localRotation()});
    };
    if (match->ball) keep(&match->ball->transform());
    for (std::size_t i = 0; i < match->players.size(); ++i) {
        if (match->players[i]) keep(&match->players[i]->transform());
        for (int b = 0; b < CharacterRig::kBoneCount; ++b) keep(Bone(static_cast<int>(i), b));
    }
    for (CameraController* c : match->cameras)
        if (c) keep(&c->transform());

    stopped_.clear();
    auto stop = [this](engine::Component* c) {
        // Only components that were enabled are noted, so RestoreScene does not switch on one that
        // was already off.
        if (c && c->enabled()) {
            c->SetEnabled(false);
            stopped_.push_back(c);
        }
    };
    for (PlayerBase* p : match->players)
        if (p) stop(p->myAnimator);
    for (CameraController* c : match->cameras) stop(c);
    if (match->trail) stop(match->trail);
    // The ball's streak ages on game time, which stands still here: it would draw the whole
    // replay at once. It is cleared and left off until play goes on.
    if (match->ball)
        if (auto* streak = match->ball->GetComponent<engine::TrailRenderer>()) {
            streak->Clear();
            stop(streak);
        }
    savedTimeScale_ = engine::Time::timeScale();
    savedPaused_ = match->isPaused;
}

// Brings back poses, components and the time scale but not the pause flag, which Finish restores a
// frame later.
void InstantReplay::RestoreScene() {
    for (const Saved& s : saved_) {
        s.transform->SetLocalPosition(s.position);
        s.transform->SetLocalRotation(s.rotation);
    }
    saved_.clear();
    for (engine::Component* c : stopped_) c->SetEnabled(true);
    stopped_.clear();
    engine::Time::SetTimeScale(savedTimeScale_);
}

bool InstantReplay::Play(std::function<void()> then) {
    if (!match || playing_) return false;
    // Asked for before the tail was done: the point so far is the last one.
    if (recording_ && tailLeft_ >= 0.0f) CloseRecording();
    // Checked before anything is touched, so a refused replay leaves the scene unchanged.
    if (last_->empty()) return false;
    SaveScene();
    playing_ = true;
    finishing_ = false;
    // Remembered so that Update ignores presses during this same frame.
    startFrame_ = engine::World::Current().clocks().frameCount;
    time_ = last_->startTime();
    then_ = std::move(then);
    match->isPaused = true;
    engine::Time::SetTimeScale(0.0f);
    if (mark) mark->SetActive(true);
    // Shows the first moment at once instead of leaving the live scene up until the next
    // LateUpdate.
    ShowMoment(time_);
    return true;
}

void InstantReplay::ShowMoment(float time) {
    if (!match) return;
    const ReplayFrame f = last_->Sample(time);
    if (match->ball) {
        match->ball->transform().SetPosition(f.ball.position);
        match->ball->transform().SetRotation(f.ball.rotation);
    }
    for (std::size_t i = 0; i < f.players.size() && i < match->players.size(); ++i) {
        PlayerBase* p = match->players[i];
        if (!p) continue;
        p->transform().SetLocalPosition(f.players[i].root.position);
        p->transform().SetLocalRotation(f.players[i].root.rotation);
        // Without recorded bones only the root is moved, and the body keeps the pose it has.
        if (!f.players[i].hasBones) continue;
        for (int b = 0; b < CharacterRig::kBoneCount; ++b)
            if (engine::Transform* t = Bone(static_cast<int>(i), b)) {
                t->SetLocalPosition(f.players[i].bones[static_cast<std::size_t>(b)].position);
                t->SetLocalRotation(f.players[i].bones[static_cast<std::size_t>(b)].rotation);
            }
    }
    const glm::vec3 ball = f.ball.position;
    const glm::vec3 eye = kBroadcastEye + glm::vec3(0.0f, 0.0f, ball.z * kFollowAlong);
    // Aims at part of the ball's offset, which calms the picture. A ball at (1, 2, 2) gives a look
    // point of (0.3, 1.6, 1.4); a ball below the floor counts as height 0, so the aim never drops
    // under 1.
    const glm::vec3 look{ball.x * 0.3f, 1.0f + 0.3f * std::max(ball.y, 0.0f), ball.z * 0.7f};
    for (CameraController* c : match->cameras) {
        if (!c) continue;
        c->transform().SetPosition(eye);
        c->transform().LookAt(look);
    }
}

// Ends a replay both on a press and when the recording runs out. A repeated call does nothing, so
// the scene is restored once.
void InstantReplay::Skip() {
    if (!playing_ || finishing_) return;
    finishing_ = true;
    RestoreScene();
    if (mark) mark->SetActive(false);
}

void InstantReplay::Finish() {
    playing_ = finishing_ = false;
    match->isPaused = savedPaused_;
    // The callback is moved out and the state cleared before it runs, so it may start another
    // replay without its own callback being wiped afterwards.
    auto then = std::move(then_);
    then_ = nullptr;
    if (then) then();
}

void InstantReplay::Update() {
    if (!playing_ || !match) return;
    if (finishing_) {
        Finish();
        return;
    }
    if (engine::World::Current().clocks().frameCount != startFrame_ && SkipPressed()) {
        Skip();
        return;
    }
    // At the pace the match is played at, not the time scale of the moment it was asked for: a
    // lesson's slow motion or a pause would otherwise stretch it over minutes.
    time_ += engine::Time::unscaledDeltaTime() * kSpeed * playPace();
    if (time_ >= last_->endTime()) Skip();
}
