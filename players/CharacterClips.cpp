/*
 * Builds a character's animations from formulas instead of recorded clips. A clip is a function
 * that writes bone rotations and limb targets into a Pose, using the clip time and the movement
 * measured by the rig. Build sets up a base layer with stances and moves and a swing layer with
 * strokes, whose keys are timed so that the racket reaches the contact point at delayTillHit.
 * Clips read the rig's contacts while they play, so new contact data changes the path at once,
 * while UpdateSwing brings the state's length and hold into line. Build has to run before
 * UpdateSwing, which relies on the swing layer and its first state.
 */
#include "players/CharacterClips.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "players/CharacterRig.h"

using engine::Animator;
using engine::Pose;

namespace {

using Kind = Animator::Condition::Kind;
using R = CharacterRig;
constexpr float kTwoPi = 6.2831853f;
constexpr float kStrideLength = 1.8f;  // metres per full running cycle
constexpr float kHopPeriod = 0.32f;    // seconds per strafe hop
constexpr float kHappyPeriod = 0.6f;   // seconds per joyful bounce
constexpr float kSwingFade = 0.08f;    // well inside the shortest delay till the hit
const glm::vec3 kReady{0.30f, 1.22f, 0.42f};
const glm::vec3 kTossStart{-0.12f, 1.15f, 0.42f};
const glm::vec3 kServeRacket{0.38f, 1.0f, 0.15f};
const glm::vec3 kForward{0.0f, 0.0f, 1.0f};
const char* const kServeTrigger = "ThrowBallInAir";

glm::quat Rx(float a) {
    return glm::angleAxis(a, glm::vec3(1, 0, 0));
}
glm::quat Ry(float a) {
    return glm::angleAxis(a, glm::vec3(0, 1, 0));
}
glm::quat Rz(float a) {
    return glm::angleAxis(a, glm::vec3(0, 0, 1));
}

// The clamp lets callers pass times before the start or after the end: they get 0 or 1. In between
// it eases, so 0.25 gives about 0.16.
float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// Cubic Hermite through every key, with tangents from the neighbours, so the curve passes exactly
// through the keys (the contact key above all).
glm::vec3 Spline(const float* times, const glm::vec3* values, int n, float t) {
    // Times outside the keys hold the end values, which also keeps the segment search below inside
    // the arrays. The key times must ascend.
    if (t <= times[0]) return values[0];
    if (t >= times[n - 1]) return values[n - 1];
    int i = 0;
    while (i < n - 2 && t > times[i + 1]) ++i;
    // An inner key takes the slope between its two neighbours; the end keys get zero, so the curve
    // starts and ends at rest.
    auto tangent = [&](int k) {
        if (k <= 0 || k >= n - 1) return glm::vec3(0.0f);
        return (values[k + 1] - values[k - 1]) / (times[k + 1] - times[k - 1]);
    };
    const float h = times[i + 1] - times[i];
    const float s = (t - times[i]) / h;
    const float s2 = s * s, s3 = s2 * s;
    // Tangents are per second while s runs 0..1, hence the factor h. At s = 0 the weights are 1,
    // 0, 0, 0 and at s = 1 they are 0, 0, 1, 0, which makes the curve hit its keys exactly.
    return (2 * s3 - 3 * s2 + 1) * values[i] + (s3 - 2 * s2 + s) * h * tangent(i) +
           (-2 * s3 + 3 * s2) * values[i + 1] + (s3 - s2) * h * tangent(i + 1);
}

// Crouch is subtracted from a pelvis height of 1, so a negative value lifts the body. The yaw is
// split between pelvis and spine: 0.5 becomes 0.15 and 0.35, and the neck turns back by 0.4.
void Torso(Pose& pose, float crouch, float lean, float yaw, float roll) {
    pose.bones[R::Pelvis].position = glm::vec3(0.0f, 1.0f - crouch, 0.0f);
    pose.bones[R::Pelvis].rotation = Ry(yaw * 0.3f);
    pose.bones[R::Spine].rotation = Ry(yaw * 0.7f) * Rx(lean) * Rz(roll);
    // The head keeps looking at the game.
    pose.bones[R::Neck].rotation = Rz(-roll * 0.8f) * Rx(-lean * 0.8f) * Ry(-yaw * 0.8f);
}

void Feet(Pose& pose, const glm::vec3& left, const glm::vec3& right) {
    pose.targets[R::LeftFootTarget] = {left, 1.0f};
    pose.targets[R::RightFootTarget] = {right, 1.0f};
}

void FreeLeftArm(Pose& pose, float swing, float elbow) {
    pose.bones[R::LUpperArm].rotation = Rx(-swing) * Rz(-0.15f);
    pose.bones[R::LForearm].rotation = Rx(-elbow);
    pose.bones[R::LHand].rotation = glm::quat(1, 0, 0, 0);
    // Dropping the finger target's weight leaves the arm to the rotations set above, even if the
    // pose came in with a target set.
    pose.targets[R::LeftFingerTarget].weight = 0.0f;
}

void LeftFingerAt(Pose& pose, const glm::vec3& at, float weight) {
    pose.targets[R::LeftFingerTarget] = {at, weight};
}

glm::vec3 Planar(const glm::vec3& v) {
    glm::vec3 h(v.x, 0.0f, v.z);
    const float len = glm::length(h);
    // At a length of 0.3 or less the direction is unreliable and could mean dividing by zero, so
    // forward is used.
    return len > 0.3f ? h / len : kForward;
}

// Running and back-pedalling share the stride; the phase comes from the ground actually covered,
// so the feet never skate whatever speed the player code sets.
void Stride(const CharacterRig& rig, Pose& pose, float stepLength, float lift) {
    const float phase = kTwoPi * rig.strideDistance() / kStrideLength;
    const glm::vec3 dir = Planar(rig.measuredVelocity());
    const glm::vec3 up(0, 1, 0);
    // The feet run half a cycle apart: the left one lifts while the cosine is positive, the right
    // one while it is negative, and the lifted foot is the one moving along dir. After 0.45 m the
    // phase is a quarter turn, with the left foot furthest ahead and the right furthest behind.
    Feet(pose,
         R::kRestAnkleL + dir * stepLength * std::sin(phase) + up * lift * std::max(0.0f, std::cos(phase)),
         R::kRestAnkleR - dir * stepLength * std::sin(phase) + up * lift * std::max(0.0f, -std::cos(phase)));
}

// The arrays share one index: start, end of the preparation, contact, follow-through and return to
// ready.
struct SwingKeys {
    float times[5];
    glm::vec3 racket[5];
    glm::vec3 body[5];  // yaw, roll, extra crouch
};

// The contact c must be in the body's frame. Body entries that a branch leaves out stay zero.
// Apart from the serve, the side follows the sign of c.x and not the trigger's name, so a contact
// at x = 0 takes the forehand path.
SwingKeys Keys(const std::string& trigger, const glm::vec3& c, float d, float p) {
    // Without a preparation time the backswing ends at 60% of the delay: 0.3 s for a hit at 0.5 s.
    // Spline needs ascending times, so p has to stay below d and kFollowThrough above 0.2.
    const float prep = p > 0.0f ? p : 0.6f * d;
    SwingKeys k{{0.0f, prep, d, d + 0.2f, d + CharacterClips::kFollowThrough}, {}, {}};
    if (trigger == kServeTrigger) {
        k.racket[0] = kServeRacket;
        k.racket[1] = c + glm::vec3(0.30f, -0.55f, -0.30f);
        k.racket[3] = c + glm::vec3(-0.35f, -0.60f, 0.35f);
        k.body[1] = {0.2f, -0.25f, -0.10f};
        k.body[2] = {0.0f, -0.25f, -0.10f};
        k.body[3] = {-0.3f, -0.05f, 0.0f};
    } else if (c.x >= 0.0f) {  // forehand side: from low behind to high across the body
        k.racket[0] = kReady;
        k.racket[1] = c + glm::vec3(0.35f, -0.30f, -0.45f);
        k.racket[3] = c + glm::vec3(-0.50f, 0.20f, 0.30f);
        k.body[1] = {0.5f, 0.0f, 0.0f};
        k.body[3] = {-0.4f, 0.0f, 0.0f};
    } else {  // backhand side: from the left hip out to the right
        k.racket[0] = kReady;
        k.racket[1] = c + glm::vec3(-0.15f, -0.10f, -0.30f);
        k.racket[3] = c + glm::vec3(0.55f, 0.25f, 0.30f);
        k.body[1] = {-0.5f, 0.0f, 0.08f};
        k.body[2] = {0.0f, 0.0f, 0.08f};
        k.body[3] = {0.3f, 0.0f, 0.04f};
    }
    // Key 2 sits at time d, so the racket centre is exactly on the contact point at the moment of
    // the hit.
    k.racket[2] = c;
    k.racket[4] = kReady;
    return k;
}

// Lays a stroke over the pose it receives. No foot targets are written, so the legs keep what the
// pose already holds.
void SwingClip(const CharacterRig& rig, const std::string& trigger, float t, Pose& pose) {
    const CharacterRig::SwingContact* contact = rig.swingContact(trigger);
    if (!contact) return;
    const float d = contact->delayTillHit, p = contact->timeToPrepare;
    // A court-frame contact is turned into the body's frame on each evaluation, so the racket
    // still meets the same court offset while the player turns.
    const glm::vec3 c = contact->courtFrame ? glm::inverse(rig.measuredRotation()) * contact->displacement
                                            : contact->displacement;
    const SwingKeys k = Keys(trigger, c, d, p);
    const glm::vec3 body = Spline(k.times, k.body, 5, t);
    // Torso sets the pelvis to 1 - crouch, so this recovers the crouch already in the pose and
    // adds the stroke's own. A pelvis at 0.90 with an extra -0.10 gives crouch 0. It has to be
    // read before Torso overwrites it.
    const float crouch = 1.0f - pose.bones[R::Pelvis].position.y + body.z;
    Torso(pose, crouch, 0.15f, body.x, body.y);
    const bool serve = trigger == kServeTrigger;
    rig.PlaceRacket(pose, Spline(k.times, k.racket, 5, t), serve ? glm::vec3(0, 0.3f, 1) : kForward);
    if (serve) {
        // The ball rides in the hand up to the contact point and waits there for the racket.
        const float prep = p > 0.0f ? p : 0.6f * d;
        // After the contact the ball has gone and the arm drops back.
        if (t > d) FreeLeftArm(pose, 0.3f, 0.8f);
        const glm::vec3 at = t > d ? c : glm::mix(kTossStart, c, Smooth(t / prep));
        // Must come after FreeLeftArm, which zeroes this weight. The weight stays 1 up to the
        // contact and fades to 0 over the next 0.15 s, so the arm does not snap down.
        LeftFingerAt(pose, at, 1.0f - Smooth((t - d) / 0.15f));
    } else {
        FreeLeftArm(pose, 0.5f - body.x * 0.6f, 1.2f);
    }
}

// The contact must already be stored in the rig, otherwise no state is added. Calling this twice
// for one trigger would add a second state and second transitions, which is why UpdateSwing edits
// an existing state instead.
void AddSwingState(CharacterRig& rig, Animator& animator, const std::string& trigger) {
    const CharacterRig::SwingContact* contact = rig.swingContact(trigger);
    if (!contact) return;
    Animator::State state;
    state.name = trigger;
    state.loop = false;
    state.length = contact->delayTillHit + CharacterClips::kFollowThrough;
    if (contact->timeToPrepare > 0.0f) {
        state.holdTime = contact->timeToPrepare;
        state.releaseBool = "SwingFinish";
    }
    // The clip keeps a raw pointer to the rig, which must therefore outlive the animator's states;
    // the trigger name is copied.
    CharacterRig* r = &rig;
    state.clip = [r, trigger](float t, Pose& pose) { SwingClip(*r, trigger, t, pose); };
    const int index = animator.AddState(CharacterClips::kSwingLayer, std::move(state));
    animator.AddTransition(
        CharacterClips::kSwingLayer,
        {Animator::kAnyState, index, {{Kind::Trigger, trigger, 0.0f}}, -1.0f, kSwingFade, true});
    // Target 0 is the Empty state, so Build has to add that one before the first swing.
    animator.AddTransition(CharacterClips::kSwingLayer, {index, 0, {}, 1.0f, 0.2f, false});
}

void BuildBaseLayer(CharacterRig& rig, Animator& a) {
    // The clips below hold these pointers, so rig and animator must stay at their addresses as
    // long as the states exist.
    CharacterRig* r = &rig;
    Animator* an = &a;
    const int L = CharacterClips::kBaseLayer;
    auto state = [&](const char* name, float length, Animator::Clip clip) {
        Animator::State s;
        s.name = name;
        s.length = length;
        s.loop = true;
        s.clip = std::move(clip);
        return a.AddState(L, std::move(s));
    };
    // The sine's period equals the state's 2 s length, so the loop closes without a jump.
    // WaitingForServe and ServeIdle are matched the same way.
    const int idle = state("Idle", 2.0f, [r](float t, Pose& pose) {
        Torso(pose, 0.10f + 0.01f * std::sin(kTwoPi * t / 2.0f), 0.2f, 0.0f, 0.0f);
        Feet(pose, {-0.22f, 0.08f, 0.02f}, {0.22f, 0.08f, 0.02f});
        FreeLeftArm(pose, 0.5f, 1.3f);
        r->PlaceRacket(pose, kReady, kForward);
    });
    const Animator::ParameterId speedId = Animator::ParameterIdOf("Speed");
    // The clip time is ignored: the phase comes from the distance covered, so the legs stop when
    // the player does.
    const int run = state("Run", 1.0f, [r, an, speedId](float, Pose& pose) {
        const float speed = std::max(an->GetFloat(speedId), glm::length(r->measuredVelocity()));
        const float phase = kTwoPi * r->strideDistance() / kStrideLength;
        Torso(pose, 0.08f + 0.03f * std::fabs(std::sin(phase)), 0.1f + 0.015f * std::min(speed, 15.0f),
              0.15f * std::sin(phase), 0.0f);
        // The step grows with speed: 0.30 at speed 6, and the 0.5 limit is reached at about 12.7.
        Stride(*r, pose, std::clamp(0.12f + 0.03f * speed, 0.12f, 0.5f), 0.2f);
        FreeLeftArm(pose, 0.3f - 0.6f * std::sin(phase), 1.2f);
        r->PlaceRacket(pose, glm::vec3(0.32f, 1.15f, 0.30f + 0.08f * std::sin(phase)), kForward);
    });
    const int strafe = state("Strafe", kHopPeriod, [r](float t, Pose& pose) {
        const float u = t / kHopPeriod;
        // Half a sine per period: 0 at both ends and 1 in the middle, so hops join smoothly.
        // Meanwhile the half spread of the feet narrows from 0.26 to 0.14 at the top and widens
        // again for the landing.
        const float hop = std::sin(0.5f * kTwoPi * u);
        const float spread = 0.2f + 0.06f * std::cos(kTwoPi * u);
        Torso(pose, 0.12f - 0.08f * hop, 0.2f, 0.0f, 0.0f);
        Feet(pose, {-spread, 0.08f + 0.1f * hop, 0.0f}, {spread, 0.08f + 0.1f * hop, 0.0f});
        FreeLeftArm(pose, 0.4f, 1.0f);
        r->PlaceRacket(pose, kReady, kForward);
    });
    const int back = state("Back", 1.0f, [r](float, Pose& pose) {
        Torso(pose, 0.10f, -0.02f, 0.0f, 0.0f);
        Stride(*r, pose, 0.18f, 0.12f);
        FreeLeftArm(pose, 0.5f, 1.2f);
        r->PlaceRacket(pose, kReady, kForward);
    });
    const int jump = state("Jump", 1.0f, [r](float, Pose& pose) {
        Torso(pose, 0.0f, 0.1f, 0.0f, 0.0f);
        Feet(pose, {-0.12f, 0.35f, 0.05f}, {0.12f, 0.30f, -0.05f});
        FreeLeftArm(pose, 1.2f, 0.6f);
        r->PlaceRacket(pose, {0.35f, 1.6f, 0.2f}, kForward);
    });
    const int waiting = state("WaitingForServe", 1.5f, [r](float t, Pose& pose) {
        Torso(pose, 0.18f, 0.35f, 0.05f * std::sin(kTwoPi * t / 1.5f), 0.0f);
        Feet(pose, {-0.28f, 0.08f, 0.0f}, {0.28f, 0.08f, 0.0f});
        FreeLeftArm(pose, 0.6f, 1.4f);
        r->PlaceRacket(pose, {0.15f, 1.12f, 0.5f}, {0.0f, 0.2f, 1.0f});
    });
    const int serveIdle = state("ServeIdle", 2.0f, [r](float t, Pose& pose) {
        Torso(pose, 0.06f + 0.01f * std::sin(kTwoPi * t / 2.0f), 0.15f, 0.0f, 0.0f);
        Feet(pose, {-0.2f, 0.08f, 0.15f}, {0.2f, 0.08f, -0.15f});
        // The held ball sits in the hand where the toss starts.
        LeftFingerAt(pose, kTossStart, 1.0f);
        r->PlaceRacket(pose, kServeRacket, kForward);
    });
    const int happy = state("Happy", kHappyPeriod, [r](float t, Pose& pose) {
        const float bounce = std::sin(0.5f * kTwoPi * t / kHappyPeriod);
        // At the top the crouch is -0.04, which lifts the pelvis to 1.04 while the feet rise by
        // 0.1.
        Torso(pose, 0.08f - 0.12f * bounce, -0.05f, 0.0f, 0.0f);
        Feet(pose, {-0.15f, 0.08f + 0.1f * bounce, 0.0f}, {0.15f, 0.08f + 0.1f * bounce, 0.0f});
        LeftFingerAt(pose, {-0.35f - 0.1f * bounce, 2.2f, 0.1f}, 1.0f);
        r->PlaceRacket(pose, {0.35f, 2.25f, 0.15f}, kForward);
    });

    auto any = [&](int to, std::vector<Animator::Condition> when, float fade, bool self) {
        a.AddTransition(L, {Animator::kAnyState, to, std::move(when), -1.0f, fade, self});
    };
    any(idle, {{Kind::Trigger, "Idle", 0}}, 0.15f, true);
    any(waiting, {{Kind::Trigger, "WaitingForServe", 0}}, 0.2f, true);
    any(serveIdle, {{Kind::Trigger, "ServeIdle", 0}}, 0.2f, true);
    any(happy, {{Kind::Trigger, "Happy", 0}}, 0.2f, true);
    // JumpUp is a condition that can stay true for many frames, unlike the triggers above, so self
    // is false to keep the jump from re-entering itself.
    any(jump, {{Kind::If, "JumpUp", 0}}, 0.1f, false);
    // Landing goes to idle, and because jump is not among the movers below, a run picks up again
    // from there.
    a.AddTransition(L, {jump, idle, {{Kind::IfNot, "JumpUp", 0}}, -1.0f, 0.3f, false});
    // A served ball has left the hand: the stance can relax.
    a.AddTransition(L, {serveIdle, idle, {{Kind::If, "SwingFinish", 0}}, -1.0f, 0.3f, false});

    // Moving out of any stance, and between the kinds of move.
    const int movers[] = {idle, waiting, serveIdle, happy, run, strafe, back};
    for (int from : movers) {
        auto add = [&](int to, std::vector<Animator::Condition> when) {
            if (from != to) a.AddTransition(L, {from, to, std::move(when), -1.0f, 0.15f, false});
        };
        // The conditions exclude one another, so their order does not decide: Hop beats Back, and
        // Back beats Run. Two transitions to the same state act as an "or": a run starts from
        // Speed above 0.5 or from MeasuredSpeed above 1.5.
        add(strafe, {{Kind::If, "Hop", 0}});
        add(back, {{Kind::If, "Back", 0}, {Kind::IfNot, "Hop", 0}});
        // Catches a player who really moves backwards without the Back flag: a MeasuredForward of
        // -2 is enough.
        add(back, {{Kind::Less, "MeasuredForward", -1.5f}, {Kind::IfNot, "Hop", 0}});
        add(run, {{Kind::Greater, "Speed", 0.5f},
                  {Kind::IfNot, "Hop", 0},
                  {Kind::IfNot, "Back", 0},
                  {Kind::Greater, "MeasuredForward", -1.5f}});
        add(run, {{Kind::Greater, "MeasuredSpeed", 1.5f},
                  {Kind::IfNot, "Hop", 0},
                  {Kind::IfNot, "Back", 0},
                  {Kind::Greater, "MeasuredForward", -1.5f}});
    }
    // Both speeds must be low before the legs rest: with Speed at 0 but MeasuredSpeed still at 2,
    // the run goes on.
    const std::vector<Animator::Condition> still = {{Kind::Less, "Speed", 0.5f},
                                                    {Kind::Less, "MeasuredSpeed", 1.5f},
                                                    {Kind::IfNot, "Hop", 0},
                                                    {Kind::IfNot, "Back", 0}};
    for (int from : {run, strafe, back}) a.AddTransition(L, {from, idle, still, -1.0f, 0.2f, false});
}

}  // namespace

// Evaluates the same curve as SwingClip without needing a rig. The contact must be in the body's
// frame, and at t = delayTillHit the result is the contact itself.
glm::vec3 CharacterClips::SwingRacketCentre(const std::string& trigger, const glm::vec3& contact,
                                            float delayTillHit, float timeToPrepare, float t) {
    const SwingKeys k = Keys(trigger, contact, delayTillHit, timeToPrepare);
    return Spline(k.times, k.racket, 5, t);
}

void CharacterClips::Build(CharacterRig& rig, Animator& animator) {
    // The helpers address the layers by kBaseLayer and kSwingLayer, so the layers must be added in
    // the order that yields those indices.
    const int base = animator.AddLayer("Base");
    const int swing = animator.AddLayer("Swing");
    (void)base;
    BuildBaseLayer(rig, animator);
    // Has to be the layer's first state, because the stop transitions and the end of a swing go to
    // index 0. It has no clip and so adds nothing to the pose.
    Animator::State empty;
    empty.name = "Empty";
    animator.AddState(swing, std::move(empty));
    // Stances and aborts come first so that a swing triggered in the same frame still plays next
    // frame (from its trigger's moment) instead of being cut by them.
    for (const char* stop : {"Idle", "WaitingForServe", "ServeIdle", "Happy"})
        animator.AddTransition(swing,
                               {Animator::kAnyState, 0, {{Kind::Trigger, stop, 0}}, -1.0f, 0.15f, false});
    // The contacts must be stored before the loop below, since AddSwingState skips a trigger it
    // cannot find. The forehand is prepared at 0.18 s and hits at about 0.231 s, leaving some 0.05
    // s for the forward stroke.
    rig.swings_["Forehand"] = {ForehandContact(), 0.23133335f, 0.18f};
    rig.swings_["Backhand"] = {BackhandContact(), 0.2875f, 0.2f};
    rig.swings_[kServeTrigger] = {ServeContact(), 0.9036909f, 0.68f};
    for (const char* trigger : {"Forehand", "Backhand", kServeTrigger}) AddSwingState(rig, animator, trigger);
}

// For a new trigger the rig must already hold its contact. A known one is edited in place, which
// keeps its state index and transitions valid.
void CharacterClips::UpdateSwing(CharacterRig& rig, Animator& animator, const std::string& trigger,
                                 bool isNew) {
    if (isNew) {
        AddSwingState(rig, animator, trigger);
        return;
    }
    // The clip reads its contact as it plays; the state's length and hold follow the new timing.
    const CharacterRig::SwingContact* contact = rig.swingContact(trigger);
    Animator::State* state = animator.MutableState(kSwingLayer, animator.FindState(kSwingLayer, trigger));
    if (!contact || !state) return;
    state->length = contact->delayTillHit + kFollowThrough;
    // Without a preparation time -1 has to be written, or a hold from the earlier timing would
    // remain.
    state->holdTime = contact->timeToPrepare > 0.0f ? contact->timeToPrepare : -1.0f;
    // Set unconditionally, because the state may have been created without a preparation time and
    // so without this name.
    state->releaseBool = "SwingFinish";
}
