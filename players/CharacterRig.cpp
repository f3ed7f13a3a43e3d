#include "players/CharacterRig.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/animation/TwoBoneReach.h"
#include "players/CharacterClips.h"

using engine::Animator;
using engine::BonePose;
using engine::GameObject;
using engine::Log;
using engine::Pose;
using engine::PoseTarget;
using engine::Transform;

namespace {

// Bit for bit, as a memcmp of the values would, but compared in registers: a key built on the
// stack and read back wider than it was written stalls the load every frame.
bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

struct BoneSpec {
    const char* name;
    int parent;  // index into the table; -1: the player object
    glm::vec3 offset;
};

// Rest offsets from the parent bone. Limb bones point down their -y axis, which the arm solver
// relies on.
constexpr float kArm = CharacterRig::kUpperArm;
constexpr float kFore = CharacterRig::kForearm;
const BoneSpec kBones[CharacterRig::kBoneCount] = {
    {"Bip001", -1, {0.0f, 1.0f, 0.0f}},
    {"Bip001 Spine", CharacterRig::Pelvis, {0.0f, 0.10f, 0.0f}},
    {"Bip001 Neck", CharacterRig::Spine, {0.0f, 0.55f, 0.0f}},
    {"Bip001 Head", CharacterRig::Neck, {0.0f, 0.10f, 0.0f}},
    {"Bip001 L UpperArm", CharacterRig::Spine, {-0.22f, 0.50f, 0.0f}},
    {"Bip001 L Forearm", CharacterRig::LUpperArm, {0.0f, -kArm, 0.0f}},
    {"Bip001 L Hand", CharacterRig::LForearm, {0.0f, -kFore, 0.0f}},
    {"Bip001 L Finger1", CharacterRig::LHand, {0.0f, -CharacterRig::kHandToFinger, 0.0f}},
    {"Bip001 R UpperArm", CharacterRig::Spine, {0.22f, 0.50f, 0.0f}},
    {"Bip001 R Forearm", CharacterRig::RUpperArm, {0.0f, -kArm, 0.0f}},
    {"Bip001 R Hand", CharacterRig::RForearm, {0.0f, -kFore, 0.0f}},
    {"Bip001 R Finger1", CharacterRig::RHand, {0.0f, -CharacterRig::kHandToFinger, 0.0f}},
    {"Bip001 L Thigh", CharacterRig::Pelvis, {-0.11f, -0.05f, 0.0f}},
    {"Bip001 L Calf", CharacterRig::LThigh, {0.0f, -0.45f, 0.0f}},
    {"Bip001 L Foot", CharacterRig::LCalf, {0.0f, -0.42f, 0.0f}},
    {"Bip001 R Thigh", CharacterRig::Pelvis, {0.11f, -0.05f, 0.0f}},
    {"Bip001 R Calf", CharacterRig::RThigh, {0.0f, -0.45f, 0.0f}},
    {"Bip001 R Foot", CharacterRig::RCalf, {0.0f, -0.42f, 0.0f}},
    {"Racket", -1, {0.30f, 1.10f, 0.30f}},
    {"RacketCenter", CharacterRig::Racket, {0.0f, CharacterRig::kGripToCentre, 0.0f}},
};

}  // namespace

const glm::vec3 CharacterRig::kRestAnkleL{-0.11f, 0.08f, 0.0f};
const glm::vec3 CharacterRig::kRestAnkleR{0.11f, 0.08f, 0.0f};

const char* CharacterRig::BoneName(Bone bone) {
    return kBones[bone].name;
}
int CharacterRig::Parent(Bone bone) {
    return kBones[bone].parent;
}

CharacterRig* CharacterRig::Attach(GameObject& player) {
    if (auto* rig = player.GetComponent<CharacterRig>()) return rig;
    return player.AddComponent<CharacterRig>();
}

void CharacterRig::Awake() {
    if (bones_[Pelvis]) return;
    Transform& root = transform();
    rest_.bones.resize(kBoneCount);
    rest_.targets.assign(kTargetCount, PoseTarget{});
    rest_.targets[LeftFootTarget] = {kRestAnkleL, 1.0f};
    rest_.targets[RightFootTarget] = {kRestAnkleR, 1.0f};
    for (int i = 0; i < kBoneCount; ++i) {
        const BoneSpec& spec = kBones[i];
        Transform* parent = spec.parent < 0 ? &root : bones_[spec.parent];
        // A model that already carries a bone of this name keeps it; the rig only adds what is
        // missing, so building twice never doubles the skeleton.
        Transform* existing = parent->Find(spec.name);
        if (!existing) {
            GameObject* object = GameObject::Create(spec.name);
            object->transform().SetParent(parent, false);
            existing = &object->transform();
        }
        existing->SetLocalPosition(spec.offset);
        existing->SetLocalRotation(glm::quat(1, 0, 0, 0));
        bones_[i] = existing;
        rest_.bones[static_cast<std::size_t>(i)].position = spec.offset;
    }
    animator_ = GetComponent<Animator>();
    if (!animator_) animator_ = gameObject().AddComponent<Animator>();
    std::vector<Transform*> bindings(bones_, bones_ + kBoneCount);
    animator_->Bind(std::move(bindings), rest_);
    animator_->beforeEvaluate = [this](float dt) {
        Measure(dt);
        SampleReach();
    };
    animator_->afterEvaluate = [this](Pose& pose) {
        ApplyReach(pose);
        SolveLimbs(pose);
    };
    CharacterClips::Build(*this, *animator_);
}

void CharacterRig::SetSwingContact(const std::string& trigger, const SwingContact& contact) {
    if (trigger.empty() || !std::isfinite(contact.delayTillHit) || contact.delayTillHit <= 0.0f ||
        !std::isfinite(contact.timeToPrepare) || !std::isfinite(contact.displacement.x) ||
        !std::isfinite(contact.displacement.y) || !std::isfinite(contact.displacement.z)) {
        Log::Error("[animation] Ignoring an invalid swing contact for '" + trigger + "'");
        return;
    }
    SwingContact c = contact;
    // A preparation at or past the contact would hold the racket after it should have struck.
    if (c.timeToPrepare >= c.delayTillHit) c.timeToPrepare = 0.0f;
    const bool isNew = swings_.find(trigger) == swings_.end();
    if (animator_) animator_->FlushPose();  // a pending pose belongs to the old contact
    swings_[trigger] = c;
    if (animator_) CharacterClips::UpdateSwing(*this, *animator_, trigger, isNew);
}

const CharacterRig::SwingContact* CharacterRig::swingContact(const std::string& trigger) const {
    auto it = swings_.find(trigger);
    return it == swings_.end() ? nullptr : &it->second;
}

void CharacterRig::RootFrame(const Pose& pose, Bone b, glm::vec3& position, glm::quat& rotation) const {
    position = glm::vec3(0.0f);
    rotation = glm::quat(1, 0, 0, 0);
    // Chains are at most five bones deep; collect them root first.
    int chain[kBoneCount];
    int n = 0;
    for (int i = b; i >= 0 && n < kBoneCount; i = kBones[i].parent) chain[n++] = i;
    for (int k = n - 1; k >= 0; --k) {
        const BonePose& bp = pose.bones[static_cast<std::size_t>(chain[k])];
        position += rotation * bp.position;
        rotation = rotation * bp.rotation;
    }
}

glm::vec3 CharacterRig::RootFramePosition(const Pose& pose, Bone b) const {
    glm::vec3 p;
    glm::quat q;
    RootFrame(pose, b, p, q);
    return p;
}

void CharacterRig::PlaceRacket(Pose& pose, const glm::vec3& centre, const glm::vec3& facing) const {
    const glm::vec3 shoulder = kBones[Spine].offset + kBones[Pelvis].offset + kBones[RUpperArm].offset;
    glm::vec3 along = centre - shoulder;
    if (glm::dot(along, along) < 1e-6f) along = glm::vec3(0, 1, 0);
    along = glm::normalize(along);
    glm::vec3 face = facing - along * glm::dot(facing, along);
    if (glm::dot(face, face) < 1e-6f) face = glm::vec3(0, 0, 1) - along * along.z;
    if (glm::dot(face, face) < 1e-6f) face = glm::vec3(1, 0, 0);
    face = glm::normalize(face);
    const glm::vec3 side = glm::cross(along, face);
    // Racket frame: +y from the grip to the centre, +z out of the hitting face.
    glm::mat3 m(side, along, face);
    BonePose& racket = pose.bones[Racket];
    racket.rotation = glm::quat_cast(m);
    racket.position = centre - racket.rotation * kBones[RacketCenter].offset;
}

void CharacterRig::SampleReach() {
    // Taken as the machine advances: the pose may be computed later, when a bone is first read,
    // and must show this moment's reach, not whatever the player holds by then.
    glm::vec3 world{0.0f};
    float weight = 0.0f;
    reachWeight_ = 0.0f;
    if (!racketReach || !racketReach(world, weight) || !(weight > 0.0f) || !std::isfinite(world.x) ||
        !std::isfinite(world.y) || !std::isfinite(world.z))
        return;
    reachWeight_ = std::min(weight, 1.0f);
    // Into the root frame only when a pose is computed (most advances are never posed), from the
    // frame the root had now: the very sum InverseTransformPoint does.
    reachWorld_ = world;
    const Transform& root = transform();
    reachFrameIsLink_ = root.parent() == nullptr;
    if (reachFrameIsLink_) {
        reachRootPosition_ = root.localPosition();
        reachRootRotation_ = root.localRotation();
        reachRootScale_ = root.localScale();
    } else {
        reachFrame_ = root.localToWorldMatrix();
    }
}

void CharacterRig::ApplyReach(Pose& pose) const {
    reachCorrection_ = 0.0f;
    if (reachWeight_ <= 0.0f) return;
    const float weight = reachWeight_;
    const glm::mat4 frame =
        reachFrameIsLink_ ? Transform::LinkMatrix(reachRootPosition_, reachRootRotation_, reachRootScale_)
                          : reachFrame_;
    const glm::vec3 target = glm::vec3(glm::inverse(frame) * glm::vec4(reachWorld_, 1.0f));
    BonePose& racket = pose.bones[Racket];
    const glm::vec3 toCentre = racket.rotation * kBones[RacketCenter].offset;
    const glm::vec3 own = racket.position + toCentre;
    const glm::vec3 reached = glm::mix(own, target, weight);
    reachCorrection_ = glm::distance(own, reached);
    racket.position = reached - toCentre;
    // The grip may now be out of the arm's reach: the pelvis (and with it the whole upper body)
    // moves towards it, down into a crouch for a low ball, a little up on the toes for a high one,
    // and sideways or forwards into a lean; the feet stay where the clip put them.
    const glm::vec3 shoulder = RootFramePosition(pose, RUpperArm);
    const glm::vec3 gap = racket.position - shoulder;
    const float d = glm::length(gap);
    const float arm = kUpperArm + kForearm - 0.02f;
    if (d <= arm) return;
    glm::vec3 move = gap * ((d - arm) / d);
    move.x = std::clamp(move.x, -0.35f, 0.35f);
    move.y = std::clamp(move.y, -0.45f, 0.12f);
    move.z = std::clamp(move.z, -0.35f, 0.35f);
    pose.bones[Pelvis].position += move * weight;
}

bool CharacterRig::MeasureKey::SameBitsAs(const MeasureKey& o) const {
    return SameBits(delta.x, o.delta.x) && SameBits(delta.y, o.delta.y) && SameBits(delta.z, o.delta.z) &&
           SameBits(heading.w, o.heading.w) && SameBits(heading.x, o.heading.x) &&
           SameBits(heading.y, o.heading.y) && SameBits(heading.z, o.heading.z) && SameBits(dt, o.dt);
}

void CharacterRig::Measure(float dt) {
    const glm::vec3 now = transform().position();
    // Read once: each read multiplies the player's whole parent chain again.
    const glm::quat heading = transform().rotation();
    velocity_ = glm::vec3(0.0f);
    float speed = 0.0f;
    if (haveLastRoot_ && dt > 0.0f) {
        glm::vec3 delta = now - lastRoot_;
        delta.y = 0.0f;
        const float distance = glm::length(delta);
        // A player put at a new place (a serve, a new point) jumps there; that is no stride.
        if (distance < std::max(kTeleportDistance, kTeleportSpeed * dt)) {
            const MeasureKey key{delta, heading, dt};
            if (!measureMemoValid_ || !key.SameBitsAs(measureKey_)) {
                measureKey_ = key;
                measureVelocity_ = glm::inverse(heading) * delta / dt;
                measureSpeed_ = glm::length(measureVelocity_);
                measureMemoValid_ = true;
            }
            velocity_ = measureVelocity_;
            speed = measureSpeed_;
            stride_ += distance;
        }
    }
    lastRoot_ = now;
    haveLastRoot_ = true;
    // The pose may be computed later in the frame, after the player has turned: clips use the
    // heading it had now.
    rootRotation_ = heading;
    if (animator_) {
        static const Animator::ParameterId speedId = Animator::ParameterIdOf("MeasuredSpeed");
        static const Animator::ParameterId forwardId = Animator::ParameterIdOf("MeasuredForward");
        animator_->SetFloat(speedId, speed);
        animator_->SetFloat(forwardId, velocity_.z);
    }
}

void CharacterRig::SolveTwoBone(Pose& pose, Bone upper, const glm::vec3& target, float lowerLength,
                                const glm::vec3& pole, float weight) const {
    if (weight <= 0.0f) return;
    const Bone lower = static_cast<Bone>(upper + 1);
    engine::TwoBoneLimb limb;
    RootFrame(pose, static_cast<Bone>(kBones[upper].parent), limb.root, limb.parentRotation);
    limb.root += limb.parentRotation * pose.bones[upper].position;
    limb.upperLength = glm::length(kBones[lower].offset);
    limb.lowerLength = lowerLength;
    engine::ReachTwoBone(limb, target, pole, weight, pose.bones[upper].rotation, pose.bones[lower].rotation);
}

void CharacterRig::SolveLimbs(Pose& pose) const {
    // Knees forward, feet kept flat whatever the legs do.
    const Bone legs[2][2] = {{LThigh, LFoot}, {RThigh, RFoot}};
    const Target feet[2] = {LeftFootTarget, RightFootTarget};
    for (int i = 0; i < 2; ++i) {
        const PoseTarget& foot = pose.targets[feet[i]];
        SolveTwoBone(pose, legs[i][0], foot.position, glm::length(kBones[legs[i][1]].offset),
                     glm::vec3(0, 0, 1), std::min(foot.weight, 1.0f));
        glm::vec3 p;
        glm::quat calf;
        RootFrame(pose, static_cast<Bone>(legs[i][1] - 1), p, calf);
        pose.bones[legs[i][1]].rotation = glm::inverse(calf);
    }
    // The racket hand holds the grip, elbow out and down.
    SolveTwoBone(pose, RUpperArm, pose.bones[Racket].position, kForearm, glm::vec3(0.6f, -0.6f, -0.5f), 1.0f);
    pose.bones[RHand].rotation = glm::quat(1, 0, 0, 0);
    // The ball hand follows its target (the toss) with the hand straight, so the finger lies on
    // the forearm's line and reaches exactly where the target is.
    const PoseTarget& left = pose.targets[LeftFingerTarget];
    if (left.weight > 0.0f) {
        SolveTwoBone(pose, LUpperArm, left.position, kForearm + kHandToFinger, glm::vec3(-0.6f, -0.6f, -0.5f),
                     std::min(left.weight, 1.0f));
        pose.bones[LHand].rotation =
            glm::slerp(pose.bones[LHand].rotation, glm::quat(1, 0, 0, 0), std::min(left.weight, 1.0f));
    }
}
