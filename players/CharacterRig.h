#pragma once
// The code-built skeleton of a player: named bones under the player object, the racket with its
// centre, and the animator that runs the character clips on them. The renderer draws meshes on
// the bones by name; headless runs evaluate the same rig.
//
// Root frame: +z forward, +x right, +y up, origin on the ground between the feet. The racket is a
// direct child of the player object, so "Racket/RacketCenter" is found from the player and its
// pose is set in the root frame with no bone chain in between: a swing's contact point is exact.
#include <functional>
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/animation/Pose.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

class CharacterRig : public engine::Component {
public:
    enum Bone {
        Pelvis,
        Spine,
        Neck,
        Head,
        LUpperArm,
        LForearm,
        LHand,
        LFinger,
        RUpperArm,
        RForearm,
        RHand,
        RFinger,
        LThigh,
        LCalf,
        LFoot,
        RThigh,
        RCalf,
        RFoot,
        Racket,
        RacketCenter,
        kBoneCount
    };
    // Reach targets of a pose.
    enum Target { LeftFingerTarget, LeftFootTarget, RightFootTarget, kTargetCount };

    // Where a swing meets the ball: the racket centre is at `displacement` (root frame) exactly
    // `delayTillHit` seconds after the trigger. With timeToPrepare > 0 the swing holds its
    // back-swing from timeToPrepare until the bool "SwingFinish" is set, which delays the contact
    // by as long as the finish waited.
    struct SwingContact {
        glm::vec3 displacement{0.0f};
        float delayTillHit = 0.25f;
        float timeToPrepare = 0.0f;
        // When set, `displacement` is in the court frame (as the shot model's swing table is) and
        // is turned into the root frame as the swing plays, so a player still turning when it
        // strikes meets the ball at the court position the shot model planned.
        bool courtFrame = false;
    };

    // Rest geometry (metres): the figure is about 2 m tall, to match the court's scale.
    static constexpr float kUpperArm = 0.34f;
    static constexpr float kForearm = 0.30f;
    static constexpr float kHandToFinger = 0.12f;
    static constexpr float kGripToCentre = 0.16f;
    // A root that moves further than this in one frame (or faster than any run) was placed there.
    static constexpr float kTeleportDistance = 1.0f;
    static constexpr float kTeleportSpeed = 25.0f;
    static const glm::vec3 kRestAnkleL;
    static const glm::vec3 kRestAnkleR;

    static const char* BoneName(Bone bone);
    static int Parent(Bone bone);  // -1 for the bones hung on the player object itself

    // Adds a rig (and through it an animator running the character clips) to a player object,
    // or returns the one it already has.
    static CharacterRig* Attach(engine::GameObject& player);

    void Awake() override;

    engine::Transform* bone(Bone b) const { return bones_[b]; }
    engine::Animator* animator() const { return animator_; }
    // The fallbacks for a player whose named children are missing: the racket hand and the hand
    // that holds the ball.
    engine::Transform* racketBone() const { return bones_[RHand]; }
    engine::Transform* leftHandBone() const { return bones_[LHand]; }

    // Sets the contact of the swing started by `trigger`. The standard swings ("Forehand",
    // "Backhand", "ThrowBallInAir") start with the game's swing table for a player facing the net;
    // any other trigger name gets a swing state of its own.
    void SetSwingContact(const std::string& trigger, const SwingContact& contact);
    const SwingContact* swingContact(const std::string& trigger) const;

    const engine::Pose& restPose() const { return rest_; }
    // Root-frame position and rotation of a bone in a pose.
    void RootFrame(const engine::Pose& pose, Bone b, glm::vec3& position, glm::quat& rotation) const;
    glm::vec3 RootFramePosition(const engine::Pose& pose, Bone b) const;
    // Horizontal speed of the root over the last evaluated frame, in its own frame (m/s).
    glm::vec3 measuredVelocity() const { return velocity_; }
    // Distance walked, for stride phases.
    float strideDistance() const { return stride_; }
    // The root's rotation when the frame's motion was measured (what the clips turn court-frame
    // contacts with).
    glm::quat measuredRotation() const { return rootRotation_; }

    // A reach on top of the clips, asked once per evaluation: when it returns true the racket
    // centre moves towards `worldTarget` by `weight` (0..1), and the body lowers or leans so the
    // arm can follow the grip. The player points it at the ball as the contact nears, so the
    // stroke meets the ball wherever the flight brings it.
    std::function<bool(glm::vec3& worldTarget, float& weight)> racketReach;
    // How far the last evaluation's reach moved the racket centre off the clip's own path.
    float lastReachCorrection() const { return reachCorrection_; }

    // Places the racket so its centre sits at `centre` (root frame), the handle pointing away from
    // the right shoulder and the face towards `facing`.
    void PlaceRacket(engine::Pose& pose, const glm::vec3& centre, const glm::vec3& facing) const;

private:
    friend class CharacterClips;
    void Measure(float dt);
    void SolveLimbs(engine::Pose& pose) const;
    void SampleReach();
    void ApplyReach(engine::Pose& pose) const;
    void SolveTwoBone(engine::Pose& pose, Bone upper, const glm::vec3& target, float lowerLength,
                      const glm::vec3& pole, float weight) const;

    engine::Transform* bones_[kBoneCount] = {};
    engine::Pose rest_;
    engine::Animator* animator_ = nullptr;
    std::map<std::string, SwingContact> swings_;
    glm::vec3 lastRoot_{0.0f};
    bool haveLastRoot_ = false;
    glm::vec3 velocity_{0.0f};
    float stride_ = 0.0f;
    // The last velocity worked out and what it came from: a player standing still (or running
    // straight at an even pace) asks the same again, bit for bit.
    struct MeasureKey {
        glm::vec3 delta;
        glm::quat heading;
        float dt;
        bool SameBitsAs(const MeasureKey& other) const;
    };
    bool measureMemoValid_ = false;
    MeasureKey measureKey_{};
    glm::vec3 measureVelocity_{0.0f};
    float measureSpeed_ = 0.0f;
    mutable float reachCorrection_ = 0.0f;
    // The reach target in the world and the root's frame, as sampled when the machine advanced.
    glm::vec3 reachWorld_{0.0f};
    glm::mat4 reachFrame_{1.0f};  // a parented root: its whole chain, taken at the advance
    // A root with no parent: its own values at the advance; the matrix is built only for a pose.
    bool reachFrameIsLink_ = false;
    glm::vec3 reachRootPosition_{0.0f};
    glm::quat reachRootRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 reachRootScale_{1.0f};
    float reachWeight_ = 0.0f;
    glm::quat rootRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};
