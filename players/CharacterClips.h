#pragma once
// The procedural clips of a player and the animator controller that plays them: a full-body
// layer (idle, run, strafe hop, back-pedal, jump, receiving and serving stances, joy) and a swing
// layer over it (forehand, backhand, the serve's toss and strike).
//
// Parameters read: triggers "Idle", "WaitingForServe", "ServeIdle", "Happy", "Forehand",
// "Backhand", "ThrowBallInAir"; bools "Hop", "Back", "JumpUp", "SwingFinish"; floats "Speed" and
// the rig's measured "MeasuredSpeed" / "MeasuredForward" (so a move shows as a run or a back-pedal
// even when nobody sets "Speed" or "Back").
#include <string>

#include <glm/glm.hpp>

namespace engine {
class Animator;
}
class CharacterRig;

class CharacterClips {
public:
    static constexpr int kBaseLayer = 0;
    static constexpr int kSwingLayer = 1;

    // The standard swing table of a player facing the net, in its root frame.
    static glm::vec3 ForehandContact() { return {0.2179748f, 1.844752f, 0.3046381f}; }
    static glm::vec3 BackhandContact() { return {-0.3244817f, 1.008842f, 0.1966369f}; }
    static glm::vec3 ServeContact() { return {0.0345062f, 2.3156548f, -0.1517208f}; }

    static void Build(CharacterRig& rig, engine::Animator& animator);
    // Adds the state of a new swing trigger; an existing one reads its contact when evaluated.
    static void UpdateSwing(CharacterRig& rig, engine::Animator& animator, const std::string& trigger,
                            bool isNew);

    // Where the racket centre is in a swing at clip time t (root frame), for the contact given.
    static glm::vec3 SwingRacketCentre(const std::string& trigger, const glm::vec3& contact,
                                       float delayTillHit, float timeToPrepare, float t);
    // Seconds a swing clip lasts after its contact.
    static constexpr float kFollowThrough = 0.45f;
};
