#include "players/ScriptedHuman.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/HeadlessRunner.h"
#include "engine/KeyBindings.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "physics/Ball.h"
#include "physics/Table.h"
#include "players/HumanMatchLink.h"
#include "players/HumanPlayer.h"
#include "players/PlayerCamera.h"

namespace {
// Frames of a swipe's movement and of the whole touch. The human stops sampling a tenth of a
// second after the swipe registers, so the movement fits well inside that.
constexpr int kSwipeMoveFrames = 3;
constexpr int kSwipeLiftFrame = 6;
constexpr int kTapLiftFrame = 4;
// The swipe's length as a fraction of its viewport's height.
constexpr float kSwipeLength = 0.14f;
// The steepest slant (sideways per lengthwise) an aimed swipe uses.
constexpr float kMaxSlant = 4.0f;

float FrameStep(float measured, float scale) {
    if (measured > 0.0f) return measured;
    return static_cast<float>(engine::HeadlessRunner::kFrameTime) * scale;
}
}  // namespace

ScriptedHuman::ScriptedHuman(HumanPlayer* human, const engine::Camera* camera)
    : ScriptedHuman(human, camera, Settings{}) {}

ScriptedHuman::ScriptedHuman(HumanPlayer* human, const engine::Camera* camera, const Settings& settings)
    : human_(human),
      camera_(camera),
      settings_(settings),
      rng_(settings.seed != 0 ? settings.seed : engine::Random::generator()()) {}

float ScriptedHuman::Uniform() {
    return static_cast<float>(rng_() >> 40) * (1.0f / 16777216.0f);
}

float ScriptedHuman::Gauss() {
    // Box-Muller on our own generator, so the noise is the same on every standard library.
    const double u1 = 1.0 - static_cast<double>(rng_() >> 11) * 0x1.0p-53;  // (0, 1]
    const double u2 = static_cast<double>(rng_() >> 11) * 0x1.0p-53;
    return static_cast<float>(std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2));
}

bool ScriptedHuman::paused() const {
    // The lesson stops the game to wait for a swipe: that is the moment to make it.
    if (engine::Time::timeScale() <= 0.0f && !human_->waitingForGuidedSwipe) return true;
    const auto* link = dynamic_cast<const HumanMatchLink*>(human_->match);
    return link && link->isMatchPaused();
}

glm::vec4 ScriptedHuman::viewportPixels() const {
    const glm::vec4 rect = camera_ ? camera_->rect : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    const float w = static_cast<float>(engine::Input::screenWidth());
    const float h = static_cast<float>(engine::Input::screenHeight());
    return {rect.x * w, rect.y * h, rect.z * w, rect.w * h};
}

void ScriptedHuman::AddTouches(engine::Input::FrameState& frame) {
    if (!human_) return;
    const glm::vec4 vp = viewportPixels();
    if (vp.z < 1.0f || vp.w < 1.0f) return;  // no screen to touch
    if (paused()) {
        // Hands off while paused. The player does not look at fingers then, so the lift is shown
        // once play resumes; otherwise it would keep following a finger that is gone.
        if (finger_.down) liftAfterPause_ = finger_;
        finger_.down = false;
        serveScheduled_ = false;
        return;
    }
    if (liftAfterPause_.down && settings_.device != Device::Touch) {
        liftAfterPause_.down = false;  // nothing held this frame is the lift
        return;
    }
    if (liftAfterPause_.down) {
        engine::Touch t;
        t.fingerId = liftAfterPause_.id;
        t.position = liftAfterPause_.last;
        t.phase = engine::TouchPhase::Ended;
        frame.touches.push_back(t);
        liftAfterPause_.down = false;
        return;  // a touch in this frame would be missed while the player lets go of the old one
    }
    TrackServe();
    TrackReturn(FrameStep(engine::Time::deltaTime(), engine::Time::timeScale()));
    if (settings_.device == Device::Touch)
        EmitFinger(frame);
    else
        EmitPress(frame);
}

void ScriptedHuman::RunFrame(const std::vector<ScriptedHuman*>& humans) {
    engine::Input::FrameState frame;
    for (ScriptedHuman* h : humans)
        if (h) h->AddTouches(frame);
    engine::Input::SetFrame(frame);
    engine::HeadlessRunner::RunFrames(1);
}

// --- returns ---

void ScriptedHuman::TrackReturn(float dt) {
    const ShotParameters* sp = human_->shotParams.get();
    if (!sp || !human_->ball) {
        plan_ = nullptr;
        return;
    }
    const float possession = sp->ballPossesionTime;
    // A fresh plan can reuse the freed one's address; its clock starting over tells them apart.
    if (sp != plan_ || possession < lastPossession_) {
        plan_ = sp;
        planSwiped_ = false;
        planMiss_ = Uniform() < settings_.missChance;
        if (planMiss_) ++stats_.chosenMisses;
        // The swipe registers on its second sample; the player grades that moment against the
        // plan's ideal one.
        planTarget_ = sp->timeWhenShouldStartSwipe - human_->fwdTime + settings_.timingBias +
                      settings_.timingNoise * Gauss();
        // A finger still down from before does not count for this ball: lift it first.
        if (finger_.down) finger_.liftFrame = finger_.frame;
    }
    lastPossession_ = possession;
    // A swipe the player never took in full (cut off by a pause) is made again, as a person would.
    if (planSwiped_ && !finger_.down && !human_->CanCompleteSwing()) planSwiped_ = false;
    if (human_->waitingForGuidedSwipe) {
        // Shown the swipe by the hand, a person makes it, and at once: the game waits for it.
        if (planSwiped_ || human_->disableSwipe || finger_.down) return;
    } else {
        if (planMiss_ || planSwiped_ || human_->disableSwipe || finger_.down) return;
        // The finger goes down one frame before the moment, so the moving sample lands on it.
        if (possession < planTarget_ - 1.5f * dt) return;
    }
    glm::vec2 start, end;
    SwipeFor(ChooseTargetX(sp->ballAimPosition), sp->ballAimPosition, start, end);
    Press(start, end, kSwipeMoveFrames, kSwipeLiftFrame);
    planSwiped_ = true;
    ++stats_.swipes;
}

// --- serves ---

namespace {
// Real seconds until the bar next passes its middle, at least `notBefore` from now; the bar moves
// exactly as the player's ping-pong value does.
float TimeToMiddle(const PingPongInterpolator& bar, float notBefore) {
    if (bar.speed <= 0.0f || bar.max <= bar.min) return notBefore;
    const float mid = 0.5f * (bar.min + bar.max);
    constexpr float kStep = 0.0005f;
    float v = bar.value();
    int dir = bar.direction;
    for (float t = 0.0f; t < 10.0f; t += kStep) {
        float next = v + bar.speed * static_cast<float>(dir) * kStep;
        if (next >= bar.max)
            dir = -1;
        else if (next <= bar.min)
            dir = 1;
        next = std::max(std::min(next, bar.max), bar.min);
        if (t + kStep >= notBefore && (v - mid) * (next - mid) <= 0.0f && v != next) {
            const float f = (mid - v) / (next - v);
            return t + kStep * std::clamp(f, 0.0f, 1.0f);
        }
        v = next;
    }
    return notBefore;
}
}  // namespace

void ScriptedHuman::TrackServe() {
    if (!human_->isInServe()) {
        serve_ = nullptr;
        serveScheduled_ = serveTouched_ = false;
        return;
    }
    const ServeFlight* sf = human_->serveFlight.get();
    if (sf != serve_ || (serveTouched_ && !sf->thrownServeBall)) {  // a new or repeated serve
        serve_ = sf;
        serveScheduled_ = serveTouched_ = false;
    }
    if (serveTouched_ || sf->thrownServeBall) return;
    if (!human_->readyToTakeServe || human_->disableSwipe) {
        serveScheduled_ = false;
        return;
    }
    if (finger_.down) return;  // the last stroke's finger is still lifting
    const float step = FrameStep(engine::Time::unscaledDeltaTime(), 1.0f);
    if (!serveScheduled_) {
        float crossing = TimeToMiddle(human_->timingPingPong, settings_.serveReaction);
        // Crossings lie far more than a hundredth of a second apart, so this finds the next one.
        for (int i = 0; i < settings_.serveWatchedCrossings; ++i)
            crossing = TimeToMiddle(human_->timingPingPong, crossing + 0.01f);
        serveWait_ = std::max(0.0f, crossing + settings_.timingBias + settings_.timingNoise * Gauss());
        serveElapsed_ = 0.0f;
        serveScheduled_ = true;
    } else {
        serveElapsed_ += step;
    }
    // The bar stops where the last frame drew it, the value it has now, as the person sees it.
    if (serveElapsed_ < serveWait_ - 0.5f * step) return;

    bool tap = settings_.serveStyle == ServeStyle::Tap;
    if (settings_.serveStyle == ServeStyle::Mixed) tap = Uniform() < 0.5f;
    const glm::vec3 ballPos =
        human_->ball ? human_->ball->transform().position() : human_->transform().position();
    glm::vec2 start, end;
    SwipeFor(ChooseTargetX(ballPos), ballPos, start, end);
    if (tap)
        Press(start, start, 0, kTapLiftFrame);
    else
        Press(start, end, kSwipeMoveFrames, kSwipeLiftFrame);
    serveTouched_ = true;
    ++stats_.serves;
}

// --- the finger ---

void ScriptedHuman::Press(const glm::vec2& start, const glm::vec2& end, int moveFrames, int liftFrame) {
    finger_.down = true;
    finger_.id = (human_->playerTag + 1) * 1000 + (fingerCount_++ % 1000);
    finger_.frame = 0;
    finger_.moveFrames = moveFrames;
    finger_.liftFrame = liftFrame;
    finger_.start = finger_.last = start;
    finger_.end = end;
}

void ScriptedHuman::EmitFinger(engine::Input::FrameState& frame) {
    if (!finger_.down) return;
    Finger& f = finger_;
    const int step = std::min(f.frame, f.moveFrames);
    // A quick first movement, so the swipe registers on the frame after the touch.
    float along = 0.0f;
    if (step > 0)
        along = f.moveFrames == 1 ? 1.0f : 0.4f + 0.6f * static_cast<float>(step - 1) / (f.moveFrames - 1);
    engine::Touch t;
    t.fingerId = f.id;
    t.position = f.start + (f.end - f.start) * along;
    t.deltaPosition = t.position - f.last;
    if (f.frame == 0)
        t.phase = engine::TouchPhase::Began;
    else if (f.frame >= f.liftFrame)
        t.phase = engine::TouchPhase::Ended;
    else if (f.frame <= f.moveFrames)
        t.phase = engine::TouchPhase::Moved;
    else
        t.phase = engine::TouchPhase::Stationary;
    frame.touches.push_back(t);
    f.last = t.position;
    if (t.phase == engine::TouchPhase::Ended) f.down = false;
    ++f.frame;
}

void ScriptedHuman::EmitPress(engine::Input::FrameState& frame) {
    if (!finger_.down) return;
    Finger& f = finger_;
    const glm::vec2 d = f.end - f.start;
    const glm::vec2 aim = glm::length(d) > 0.0f ? glm::normalize(d) : glm::vec2(0.0f);
    const bool held = f.frame < f.liftFrame;
    if (settings_.device == Device::Keyboard) {
        using engine::KeyAction;
        using engine::KeyBindings;
        // The arrows point one of eight ways: the nearest to the swipe's.
        std::vector<std::string> keys;
        if (held) keys.push_back(KeyBindings::Key(KeyAction::Swipe));
        if (aim.x > 0.38f) keys.push_back(KeyBindings::Key(KeyAction::AimRight));
        if (aim.x < -0.38f) keys.push_back(KeyBindings::Key(KeyAction::AimLeft));
        if (aim.y > 0.38f) keys.push_back(KeyBindings::Key(KeyAction::AimUp));
        if (aim.y < -0.38f) keys.push_back(KeyBindings::Key(KeyAction::AimDown));
        for (const std::string& k : keys) frame.keysHeld.push_back(k);
        if (f.frame == 0) frame.keysDown = keys;
    } else {
        engine::Gamepad g;
        g.id = 100 + human_->playerTag;
        g.leftStick = aim;
        g.held[static_cast<std::size_t>(engine::PadButton::A)] = held;
        g.down[static_cast<std::size_t>(engine::PadButton::A)] = f.frame == 0;
        g.up[static_cast<std::size_t>(engine::PadButton::A)] = !held;
        frame.gamepads.push_back(g);
    }
    if (!held) f.down = false;
    ++f.frame;
}

// --- aim ---

float ScriptedHuman::ChooseTargetX(const glm::vec3& ballPos) {
    const float halfWidth = human_->table ? human_->table->halphwidth : Table::kWidth / 2.0f;
    const float reach = settings_.wideAim * halfWidth;
    if (Uniform() < settings_.wideChance) {
        lastAimX_ = Uniform() < 0.5f ? -reach : reach;
    } else {
        // Deep means a nearly straight swipe: the ball goes on along its own line.
        const float bx = std::clamp(ballPos.x, -halfWidth, halfWidth);
        lastAimX_ = std::clamp(bx + 0.1f * halfWidth * Gauss(), -reach, reach);
    }
    return lastAimX_;
}

float ScriptedHuman::SlantTo(float targetX, const glm::vec3& ballPos) const {
    // As the player reads a swipe: the depth shortens with the slant and the sideways offset grows
    // with it, carried from the ball to that depth.
    const float side = static_cast<float>(human_->tableSide);
    const float halfLength = human_->table ? human_->table->halphLength : Table::kLength / 2.0f;
    const float halfWidth = human_->table ? human_->table->halphwidth : Table::kWidth / 2.0f;
    const MathEx::Range depth = human_->GetZRange(0.0f);
    const float bx = std::clamp(ballPos.x, -halfWidth, halfWidth);
    auto miss = [&](float slant) {
        const float z =
            -side * halfLength * (depth.min + (depth.max - depth.min) / std::sqrt(1.0f + slant * slant));
        return bx + human_->xSkew * (z - ballPos.z) * slant - targetX;
    };
    // The landing x moves one way only as the slant grows, while the ball is on the own half.
    float lo = -kMaxSlant, hi = kMaxSlant;
    const float flo = miss(lo), fhi = miss(hi);
    if (flo * fhi >= 0.0f) return std::abs(flo) < std::abs(fhi) ? lo : hi;  // out of reach
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (lo + hi);
        if ((miss(mid) < 0.0f) == (flo < 0.0f))
            lo = mid;
        else
            hi = mid;
    }
    return 0.5f * (lo + hi);
}

glm::vec2 ScriptedHuman::ScreenDirectionFor(const glm::vec2& start, const glm::vec2& onTable) const {
    // The camera's mapping from screen to table is projective, so a straight swipe runs straight
    // over the table too, along the local image of its screen direction: invert that locally.
    if (PlayerCamera* cam = human_->myCamera) {
        glm::vec3 a, ax, ay;
        if (cam->ScreenPointOnPlane(start, 0.0f, a) &&
            cam->ScreenPointOnPlane(start + glm::vec2(1, 0), 0.0f, ax) &&
            cam->ScreenPointOnPlane(start + glm::vec2(0, 1), 0.0f, ay)) {
            const glm::vec2 jx{ax.x - a.x, ax.z - a.z}, jy{ay.x - a.x, ay.z - a.z};
            const float det = jx.x * jy.y - jy.x * jx.y;
            if (std::abs(det) > 1e-12f) {
                const glm::vec2 u{(jy.y * onTable.x - jy.x * onTable.y) / det,
                                  (-jx.y * onTable.x + jx.x * onTable.y) / det};
                if (glm::length(u) > 0.0f) return glm::normalize(u);
            }
        }
    }
    return {0.0f, 1.0f};  // up the screen: away from the player, for a camera behind it
}

void ScriptedHuman::SwipeFor(float targetX, const glm::vec3& ballPos, glm::vec2& start, glm::vec2& end) {
    const glm::vec4 vp = viewportPixels();
    start = {vp.x + vp.z * (0.5f + 0.16f * (Uniform() - 0.5f)),
             vp.y + vp.w * (0.3f + 0.1f * (Uniform() - 0.5f))};
    const float side = static_cast<float>(human_->tableSide);
    const float slant = SlantTo(targetX, ballPos);
    const glm::vec2 dir = ScreenDirectionFor(start, {-side * slant, -side});  // toward the opponent
    // As long as the viewport leaves room for.
    auto room = [](float from, float d, float lowEdge, float highEdge) {
        if (d > 1e-6f) return (highEdge - from) / d;
        if (d < -1e-6f) return (lowEdge - from) / d;
        return 1e9f;
    };
    const float fit = std::min(room(start.x, dir.x, vp.x + 1.0f, vp.x + vp.z - 1.0f),
                               room(start.y, dir.y, vp.y + 1.0f, vp.y + vp.w - 1.0f));
    const float wanted = std::max(kSwipeLength * vp.w, 6.0f * human_->gestureTracker.minDistance + 2.0f);
    end = start + dir * std::max(0.0f, std::min(wanted, fit));
}
