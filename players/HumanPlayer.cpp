/*
 * Turns finger, mouse or pad input into graded strokes and steers the player's camera and display.
 * Update feeds the time the ball has been on its way to TryToTrackTouch, which samples a press
 * into gestureTracker and fixes touchTime; when the stroke falls due, OnCanHitBall grades
 * touchTime and converts the samples into an aim. A serve takes its own path: UpdateServe stops
 * the swinging bar on a press, gathers samples briefly and then calls OnCanHitServeBall, which
 * grades the stopped bar value instead. Each new ball or serve clears the samples, so an old swipe
 * cannot carry over.
 */
#include "players/HumanPlayer.h"

#include <algorithm>
#include <cmath>

#include "core/BehaviourExtensions.h"
#include "engine/Input.h"
#include "engine/Overlay2D.h"
#include "engine/Time.h"
#include "physics/Ball.h"
#include "physics/Table.h"
#include "players/HumanDisplay.h"
#include "players/PlayerCamera.h"

namespace {
// Zero counts as positive, so a perfectly timed or perfectly straight swipe has a direction.
float SignOf(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

const engine::Touch* FindTouch(int fingerId) {
    for (const engine::Touch& t : engine::Input::touches())
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}
}  // namespace

void HumanPlayer::Init(PlayerMatchLink* matchLink, int tag, int side, PlayerCamera* camera,
                       HumanDisplay* shownOn) {
    PlayerBase::Init(matchLink, tag, side);
    myCamera = camera;
    display = humanDisplay_ = shownOn;
    // Minimum sample spacing scales with the longer screen side: a 1920 by 1080 screen gives 19.2
    // pixels.
    gestureTracker.minDistance =
        0.01f * static_cast<float>(std::max(engine::Input::screenWidth(), engine::Input::screenHeight()));
}

const engine::Camera* HumanPlayer::view() const {
    return myCamera ? myCamera->view() : nullptr;
}

bool HumanPlayer::inViewport(const glm::vec2& screen) const {
    if (!myCamera) return true;  // a player without a camera owns the whole screen
    const glm::vec2 v = myCamera->ScreenToCameraViewport(screen);
    return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

bool HumanPlayer::startsSwipe(const glm::vec2& screen) const {
    // A press a button or panel takes (pause, camera, dialogs) is the widget's alone.
    return inViewport(screen) && !engine::Overlay2D::PointerOverWidget(screen);
}

void HumanPlayer::PollPad() {
    if (!padFinger) return;
    // The centre is set only ahead of the frame's first poll, because Poll copies it into the
    // finger's position on a press.
    if (myCamera && !padFinger->polledThisFrame()) {
        // The finger goes down in the middle of this player's half of the screen.
        const glm::vec2 origin = myCamera->ScreenToCameraViewport({0.0f, 0.0f});
        // Screen to viewport is treated as a scale plus an offset, found from two pixels and
        // inverted for 0.5. For the right half of a screen 1000 pixels wide, pixel 0 maps to -1
        // and one pixel adds 0.002, so the centre is 1.5 / 0.002 = 750. A zero scale would divide
        // by zero, so the old centre is kept then.
        const glm::vec2 unit = myCamera->ScreenToCameraViewport({1.0f, 1.0f}) - origin;
        if (unit.x != 0.0f && unit.y != 0.0f) padFinger->centre = (glm::vec2(0.5f) - origin) / unit;
    }
    padFinger->Poll();
}

bool HumanPlayer::GetIsButtonDown() {
    if (trackingTouch) return false;
    // An id of -1 stands for the mouse, so it has to be reset before a pad or touch may claim the
    // swipe. Pad comes first, then touches; the mouse counts only while no touch exists.
    trackingFingerId = -1;
    PollPad();
    if (padFinger && padFinger->down()) {
        trackingFingerId = kPadFingerId;
        return true;
    }
    const auto& touches = engine::Input::touches();
    if (touches.empty())
        return engine::Input::GetMouseButtonDown(0) && startsSwipe(engine::Input::mousePosition());
    for (const engine::Touch& t : touches) {
        if (t.phase == engine::TouchPhase::Began && startsSwipe(t.position)) {
            trackingFingerId = t.fingerId;
            return true;
        }
    }
    return false;
}

bool HumanPlayer::GetIsButtonUp() {
    if (trackingFingerId == kPadFingerId) {
        PollPad();
        // Tests the held state rather than the release edge, so a release is still noticed if the
        // frame of that edge was not polled here.
        return !padFinger || !padFinger->held();
    }
    const auto& touches = engine::Input::touches();
    if (touches.empty()) return trackingFingerId < 0 && engine::Input::GetMouseButtonUp(0);
    const engine::Touch* t = FindTouch(trackingFingerId);
    return t && (t->phase == engine::TouchPhase::Ended || t->phase == engine::TouchPhase::Canceled);
}

// Falls back to the mouse position when neither the pad nor a listed touch is being tracked.
glm::vec3 HumanPlayer::FingerPosition() const {
    if (trackingFingerId == kPadFingerId && padFinger) return glm::vec3(padFinger->position(), 0.0f);
    if (const engine::Touch* t = FindTouch(trackingFingerId)) return glm::vec3(t->position, 0.0f);
    return glm::vec3(engine::Input::mousePosition(), 0.0f);
}

// A serve needs one sample, so a plain tap can serve; a return needs two, because its direction
// comes from the first and last.
bool HumanPlayer::CanCompleteSwing() {
    return gestureTracker.Count() >= (isInServe() ? 1 : 2);
}

// alertText doubles as the "warning is up" flag: it is rebuilt while two or more fingers are down,
// so the number stays current, and HideAlert is called once when that ends. In split screen
// several fingers are normal, so no warning appears.
void HumanPlayer::UpdateMultiFingerWarning() {
    const int count = engine::Input::touchCount();
    if (count >= 2 && !(match && match->isSplitScreen())) {
        alertText = engine::trn("请只用一根手指控制游戏！现在有 {1} 根手指在触摸屏幕…", count).arg(count);
        if (humanDisplay_) humanDisplay_->ShowAlert(alertText);
    } else if (!alertText.empty()) {
        alertText = {};
        if (humanDisplay_) humanDisplay_->HideAlert();
    }
}

// `time` is the ball possession time of the current stroke; touchTime adds fwdTime to it, which is
// why the cut-off below subtracts fwdTime again. A new press discards the earlier samples and
// starts the swipe over.
void HumanPlayer::TryToTrackTouch(float time) {
    if (disableSwipe) return;
    if (match && match->isMatchPaused()) {
        trackingTouch = false;
        return;
    }
    if (GetIsButtonDown()) {
        gestureTracker.Clear();
        touchTime = fwdTime + time;
        trackingTouch = true;
    } else if (trackingTouch && GetIsButtonUp()) {
        trackingTouch = false;  // the samples taken so far still make the swipe
    }
    // Closes the sampling window once the swipe is complete. If the completing sample came at 0.52
    // and swipeDuration is 0.1, samples after 0.62 are ignored even though the finger is still
    // down. An incomplete swipe has no such limit.
    if (time > touchTime - fwdTime + swipeDuration && CanCompleteSwing()) return;
    UpdateMultiFingerWarning();
    if (!trackingTouch) return;

    const bool wasComplete = CanCompleteSwing();
    FingerPos sample;
    sample.pos = sample.screenPos = FingerPosition();
    sample.deltaTime = engine::Time::deltaTime();
    sample.realTime = time;
    gestureTracker.AddPos(sample);
    if (!wasComplete && CanCompleteSwing()) {
        // The stroke is graded at the sample that completes the swipe, not at the first press, so
        // touchTime moves here once and then stays until another press.
        touchTime = fwdTime + time;
        const float timing = GetTiming();
        // The aim is not known yet, so the feedback never claims an aim off the table.
        const glm::vec3 centre = table ? table->transform().position() : glm::vec3(0.0f);
        ShowTiming(ball, isInServe(), NormalizedPenalty(timing, isInAir()), timing, gestureTracker.LastPos(),
                   centre, 0.0f);
        if (match) match->OnCanCompleteSwing(this);
    }
}

// Ideal touch moment minus the actual one, so a positive result means early. With timeToPrepare
// 0.1, contactTime 0.8 and delayTillHit 0.2 the ideal is 0.7; a touchTime of 0.6 gives 0.1. With
// neither a planned shot nor a serve it returns 0, the same as perfect timing, so callers check
// for a stroke first.
float HumanPlayer::GetTiming() const {
    if (shotParams) {
        const SwingDescription& s = swingDesc(shotParams->chosenSwing);
        return s.timeToPrepare + (shotParams->contactTime - s.delayTillHit) - touchTime;
    }
    if (isInServe()) return serveFlight->timeToFinishSwing - touchTime;
    return 0.0f;
}

void HumanPlayer::ShowTiming(Ball*, bool isServe, float normalizedPenalty, float timing,
                             const glm::vec3& screenPos, const glm::vec3& landingPoint, float spinX) {
    const RacketSpeedParams& params =
        racketSpeedForShotType(GetShotType(isServe, normalizedPenalty), isServe);
    lastQuality = params.IndexForPenalty(normalizedPenalty);
    if (match) {
        const bool landingIn = table ? table->isIn(landingPoint) : true;
        // The display wants early as negative, the reverse of GetTiming, hence the minus: a timing
        // of 0.05 with a penalty of 0.3 is sent as -0.3.
        match->ShowTiming(-SignOf(timing) * normalizedPenalty, glm::vec3(screenPos.x, screenPos.y, 0.0f),
                          lastQuality, landingIn, spinX);
    }
}

glm::vec3 HumanPlayer::AimFromGestureTracker(float normalizedPenalty) {
    const float side = static_cast<float>(tableSide);
    const float halfLength = Table::HalfLengthOf(table);
    const float halfWidth = Table::HalfWidthOf(table);
    isDefenseShot = false;
    glm::vec3 a{0.0f}, b{0.0f};
    // Both ends of the swipe are projected onto the plane at height 0, so the direction is
    // measured in table space and not in pixels.
    const bool projected = gestureTracker.Count() >= 2 && myCamera &&
                           myCamera->ScreenPointOnPlane(gestureTracker.FirstPos(), 0.0f, a) &&
                           myCamera->ScreenPointOnPlane(gestureTracker.LastPos(), 0.0f, b);
    glm::vec3 d = b - a;
    d.y = 0.0f;
    // A swipe the camera cannot carry onto the table counts as a tap: the middle of the far half.
    if (!projected || glm::length(d) <= 0.0f) return {0.0f, 0.0f, -side * halfLength * 0.5f};
    const MathEx::Range range = GetZRange(normalizedPenalty);
    const glm::vec2 n = glm::normalize(glm::vec2(d.x, d.z));
    const bool towardOwnEnd = SignOf(n.y) != -side;
    // A swipe back toward the player's own end asks for a defence shot, but only if its lengthwise
    // part exceeds 0.2; a nearly sideways swipe remains an ordinary stroke.
    isDefenseShot = std::abs(n.y) > 0.2f && towardOwnEnd;
    // For a backward swipe the division by d.z below has the opposite sign, so d.x is mirrored to
    // keep a swipe to the right landing on the right.
    if (towardOwnEnd) d.x = -d.x;
    // The straighter the swipe, the deeper the target. With side 1, half length 1.4 and a range of
    // 0.4 to 0.9, |n.y| = 1 gives z = -1.26 and |n.y| = 0.5 gives z = -0.91.
    const float z = -side * halfLength * (range.min + (range.max - range.min) * std::abs(n.y));
    const glm::vec3 ballPos = ball ? ball->transform().position() : myTransform->position();
    const float bx = std::clamp(ballPos.x, -halfWidth, halfWidth);
    // The swipe's line carried from the ball to the target depth; left unclamped so a slanted
    // swipe can miss the table.
    const float x = bx + xSkew * (z - ballPos.z) * d.x / (SignOf(d.z) * std::max(std::abs(d.z), 0.05f));
    return {x, 0.0f, z};
}

HitParams HumanPlayer::HitParamsFromGestureTracker(float normalizedPenalty, bool isServe) {
    // The aim has to be worked out first, since it also sets the isDefenseShot passed on below. A
    // tap has no direction to judge and is handed on with no penalty.
    lastAim = AimFromGestureTracker(normalizedPenalty);
    const bool tap = gestureTracker.Count() < 2;
    return CreateHitParams(lastAim, tap ? 0.0f : normalizedPenalty, isDefenseShot, isServe);
}

void HumanPlayer::MoveCameraTo(const glm::vec3& aim, bool instant) {
    if (!myCamera) return;
    const float side = static_cast<float>(tableSide);
    const float halfLength = Table::HalfLengthOf(table);
    const float halfWidth = Table::HalfWidthOf(table);
    // Shifts the camera along the table by depth: an aim at the net gives 0.8 half lengths
    // forward, one at the table's end gives 0, and one far behind it gives -0.4, a step back.
    const float a = std::clamp(1.0f - std::clamp(std::abs(aim.z) / halfLength, 0.0f, 1.4f), -0.8f, 0.8f);
    myCamera->SetCameraRotationSpeed(5.0f);
    const glm::vec3 destination =
        myCamera->CameraIdlePosition() +
        glm::vec3(aim.x * 0.95f, aim.y * 1.5f, aim.y * 1.5f * side + a * -side * halfLength);
    const glm::vec3 look{std::clamp(aim.x * 0.5f, -halfWidth, halfWidth), aim.y * 1.2f,
                         2.0f * side + std::clamp(a, 0.0f, 1.0f) * -side * halfLength * 0.75f};
    // An instant move is still a move, only at a speed of 300.
    myCamera->MoveCameraTo(destination, look, instant ? 300.0f : cameraSpeed);
}

void HumanPlayer::CameraAfterOwnHit(const glm::vec3& landing) {
    MoveCameraTo({landing.x * 0.25f, 0.0f, myTransform->position().z * 1.2f}, false);
    if (!myCamera || !match || !match->table()) return;
    Ball* struck = nullptr;
    // The struck ball is looked up as the opponent's, so callers hit first and call this
    // afterwards. If the opponent holds no ball, the camera moves without tracking.
    if (PlayerBase* other = match->OtherPlayer(this)) struck = other->ball;
    const float w = match->table()->halphwidth;
    if (struck)
        myCamera->TrackCameraTarget(&struck->transform(), {0.0f, 0.4f, 0.0f},
                                    Vector3Range({-w, -20, -5}, {w, 20, 5}), glm::vec3(0.0f));
}

void HumanPlayer::OnPointWon(PlayerBase* winner) {
    PlayerBase::OnPointWon(winner);
    readyToTakeServe = false;
    trackingTouch = false;
    if (humanDisplay_) {
        humanDisplay_->HideBallMarker();
        humanDisplay_->HideAimPointers();
        humanDisplay_->HideServeBar();
        humanDisplay_->HideSwipeCue();
    }
    const glm::vec3 own{myTransform->position().x, 0.0f, myTransform->position().z};
    if (winner != this) {
        MoveCameraTo(own, false);
    } else if (myCamera) {
        const float netHeight = Table::NetHeightOf(table);
        // The winner's camera rises 3 and backs off 5 toward the player's own end, looking at the
        // middle of the net; after a lost point it settles on the player instead.
        myCamera->MoveCameraTo(own + glm::vec3(0.0f, 3.0f, 5.0f * static_cast<float>(tableSide)),
                               {0.0f, netHeight * 0.5f, 0.0f}, cameraSpeed);
    }
}

void HumanPlayer::OnGameStart() {
    MoveCameraTo(myTransform->position(), false);
}

void HumanPlayer::OnOtherPlayerHitBall(Ball* incoming) {
    PlayerBase::OnOtherPlayerHitBall(incoming);
    gestureTracker.Clear();
    trackingTouch = false;
    if (humanDisplay_) humanDisplay_->HideAimPointers();
    // No planned shot means there is no contact point to mark or to frame.
    if (!shotParams) return;
    if (humanDisplay_) humanDisplay_->ShowBallMarker(shotParams->ballAimPosition, 1.0f);
    glm::vec3 contact = shotParams->ballAimPosition;
    // MoveCameraTo multiplies height by 1.5 for both lift and setback, so the height is cut first:
    // a contact at 0.5 lifts the camera by 0.15 instead of 0.75.
    contact.y *= 0.2f;
    MoveCameraTo(contact, false);
    if (myCamera && incoming && table)
        myCamera->TrackCameraTarget(&incoming->transform(), {0.5f, 0.45f, 0.5f},
                                    Vector3Range({-table->halphwidth, -50, -5}, {table->halphwidth, 50, 5}),
                                    glm::vec3(0.0f));
}

void HumanPlayer::OnCanHitBall() {
    if (!ball || !shotParams) return;
    if (humanDisplay_) {
        humanDisplay_->HideBallMarker();
        humanDisplay_->HideSwipeCue();
    }
    const float penalty = NormalizedPenalty(GetTiming(), isInAir());
    const HitParams p = HitParamsFromGestureTracker(penalty, false);
    HitBall(p);
    CameraAfterOwnHit(p.landingPosition);
}

void HumanPlayer::StartServe(Ball* serveBall) {
    PlayerBase::StartServe(serveBall);
    gestureTracker.Clear();
    if (humanDisplay_) humanDisplay_->HideAimPointers();
    readyToTakeServe = false;
    trackingTouch = false;
    const float duration = MoveTo(IdleServePosition(), startServeServeMoveTag);
    const int serve = ++serveCount_;
    // The serve is armed after the walk to the serving spot, but no sooner than
    // kMinServeReadyDelay: a walk of 0.3 waits 0.5, one of 0.8 waits 0.8. The lambda keeps its own
    // copy of the count to compare with the current one.
    BehaviourExtensions::WaitAndExecute(this, std::max(duration, kMinServeReadyDelay), [this, serve] {
        if (serve == serveCount_ && isInServe()) readyToTakeServe = true;
    });
    const glm::vec3 s = IdleServePosition() + swingDesc(SwingType::Serve).displace;
    if (myCamera) {
        const glm::vec3 off = myCamera->CameraOffsetFromServe();
        MoveCameraTo({s.x, off.y, s.z + off.z * static_cast<float>(tableSide)}, false);
    }
    serveDifficultySpeed = stroke.racketItem.serveDifficulty;
    timingPingPong.Start(0.0f, -1.0f, 1.0f, serveDifficultySpeed * 1.3f);
    // Both values start at the bar's opening position, so a press in the first armed frame is not
    // graded with the previous serve's value.
    serveShown_ = serveGraded_ = timingPingPong.value();
}

void HumanPlayer::OnOtherPlayerStartServe() {
    PlayerBase::OnOtherPlayerStartServe();
    // Invalidates a ready-delay still pending from this player's own serve.
    ++serveCount_;
    readyToTakeServe = false;
    gestureTracker.Clear();
    trackingTouch = false;
    if (humanDisplay_) humanDisplay_->HideAimPointers();
    if (myCamera) {
        const glm::vec3 r = IdleReceiveServePosition();
        const glm::vec3 off = myCamera->CameraOffsetFromPlayer();
        MoveCameraTo({r.x, off.y, r.z + off.z * static_cast<float>(tableSide)}, false);
    }
}

void HumanPlayer::OnCanHitServeBall() {
    if (!ball || !isInServe()) return;
    if (humanDisplay_) humanDisplay_->HideBallMarker();
    // Without a sample nothing is struck; UpdateServe calls again in later frames, as the
    // possession time stays past its limit.
    if (!CanCompleteSwing()) return;
    if (humanDisplay_) humanDisplay_->HideServeBar();
    const float t = serveGraded_;
    const glm::vec3 screenPos = gestureTracker.LastPos();
    const HitParams p = HitParamsFromGestureTracker(std::abs(t), true);
    HitServe(p);
    readyToTakeServe = false;
    // Replaces the provisional feedback TryToTrackTouch gave on the first sample. Whether it
    // landed in is judged from the raw aim in lastAim, while the camera below follows the landing
    // point the stroke rules produced.
    ShowTiming(nullptr, true, std::abs(t), t, screenPos, lastAim, p.spinX);
    CameraAfterOwnHit(p.landingPosition);
}

float HumanPlayer::serveTimingValue() const {
    return isInServe() && serveFlight->thrownServeBall ? serveGraded_ : timingPingPong.value();
}

// With bounds of 0.2 and 0.5, a bar value of -0.3 has a penalty of 0.3, misses the first band and
// falls into the second. A racket lacking a band gets a zone of zero.
glm::vec2 HumanPlayer::ServeBarZones() const {
    const auto& bands = stroke.serveRacketSpeed.timings;
    // A penalty grades into the first band whose bound lies above it; the serve's penalty is |value|.
    return {bands.size() > 0 ? bands[0].maxPenalty : 0.0f, bands.size() > 1 ? bands[1].maxPenalty : 0.0f};
}

void HumanPlayer::UpdateServe() {
    if (!isInServe() || !readyToTakeServe || disableSwipe) return;
    ServeFlight& sf = *serveFlight;
    const bool paused = match && match->isMatchPaused();
    if (!sf.thrownServeBall && !paused && GetIsButtonDown()) {
        // Graded at what the person saw: a press read in this frame was made while the last
        // frame's picture was up, so the bar stops where that picture drew it. (Reading it after
        // this frame's move, as the bar was before, graded a press ahead of the picture.) The
        // sampling below takes the same finger up in this frame.
        serveGraded_ = serveShown_;
        // Possession time restarts at the press, so touchTime and the kServeSwipeTime wait both
        // count from there.
        sf.ballPossesionTime = 0.0f;
        sf.thrownServeBall = true;
        timingPingPong.Stop();
    } else {
        // The bar runs on unscaled time, so slow motion does not make it easier to hit, while
        // possession time follows the game's clock.
        if (!sf.thrownServeBall) timingPingPong.Update(engine::Time::unscaledDeltaTime());
        sf.ballPossesionTime += engine::Time::deltaTime();
    }
    serveShown_ = serveTimingValue();
    if (humanDisplay_)
        humanDisplay_->ShowServeBar(serveShown_, ServeBarZones(), view(), myTransform->position());
    TryToTrackTouch(sf.ballPossesionTime);
    // The strike waits for kServeSwipeTime so that a swipe can gather a direction; striking at the
    // press would leave just the first sample.
    if (isInServe() && serveFlight->thrownServeBall && serveFlight->ballPossesionTime >= kServeSwipeTime)
        OnCanHitServeBall();
}

void HumanPlayer::UpdateSwipeCue() {
    if (!showSwipeCue || !humanDisplay_ || !shotParams || !ball) return;
    // Once the swipe is made the grade says how it went; the ring has done its work.
    if (CanCompleteSwing()) {
        humanDisplay_->HideSwipeCue();
        return;
    }
    // With an ideal start of 0.9, fwdTime 0.1 and possession time 0.6, 0.2 seconds are left; the
    // value turns negative once the moment has passed.
    const float left = shotParams->timeWhenShouldStartSwipe - fwdTime - shotParams->ballPossesionTime;
    humanDisplay_->ShowSwipeCue(left, view(), ball->transform().position());
}

void HumanPlayer::Update() {
    if (shotParams && ball && !(match && match->isMatchPaused())) {
        TryToTrackTouch(shotParams->ballPossesionTime);
        // shotParams is tested again because TryToTrackTouch calls out to the match, which may end
        // the stroke.
        if (shotParams && shotParams->contactTime > 0.0f && humanDisplay_) {
            const float f = std::clamp(shotParams->ballPossesionTime / shotParams->contactTime, 0.0f, 1.0f);
            // The marker shrinks from 0.3 to 0.06 as contact nears; halfway there it is 0.18.
            humanDisplay_->SetBallMarkerScale(0.3f + (0.06f - 0.3f) * f);
        }
        UpdateSwipeCue();
    }
    UpdateServe();
    // The base update runs last, so it works with the samples taken in this frame.
    PlayerBase::Update();
}
