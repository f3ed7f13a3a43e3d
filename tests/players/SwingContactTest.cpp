// The swing clips must meet the ball where the shot model expects the racket: the racket centre at
// the swing's side-adjusted displacement from the root exactly delayTillHit after the trigger.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "players/CharacterRig.h"
#include "tests/support/TestWorld.h"

namespace {

struct ClipContactCase {
    const char* trigger;
    glm::vec3 baseDisplacement;  // the game's swing table, before the side factor
    float sideFactor;            // +1: x and z times the side; -1: times minus the side (the serve)
    float delayTillHit;
    float timeToPrepare;
};

const ClipContactCase kClipContacts[] = {
    {"Forehand", {-0.2179748f, 1.844752f, -0.3046381f}, 1.0f, 0.23133335f, 0.18f},
    {"Backhand", {0.3244817f, 1.008842f, -0.1966369f}, 1.0f, 0.2875f, 0.2f},
    {"ThrowBallInAir", {0.0345062f, 2.3156548f, -0.1517208f}, -1.0f, 0.9036909f, 0.68f},
};

// Runs sideways at a steady pace, as a player still closing in on the ball would.
class Drift : public engine::Component {
public:
    glm::vec3 velocity{0.0f};
    void Update() override { transform().Translate(velocity * engine::Time::deltaTime()); }
};

class SwingContactTest : public testing_support::TestWorld {
protected:
    // A player on `side`, facing the net as the players do, with the swing table handed to its rig.
    CharacterRig* MakePlayer(float side, const ClipContactCase& swing, glm::vec3& worldDisplacement) {
        player_ = engine::GameObject::Create("Player");
        player_->transform().SetPosition({0.3f, 0.0f, 4.4f * side});
        player_->transform().LookAt(player_->transform().position() + glm::vec3(0, 0, -side));
        drift_ = player_->AddComponent<Drift>();
        CharacterRig* rig = CharacterRig::Attach(*player_);
        const float f = side * swing.sideFactor;
        worldDisplacement = {swing.baseDisplacement.x * f, swing.baseDisplacement.y,
                             swing.baseDisplacement.z * f};
        rig->SetSwingContact(swing.trigger,
                             {player_->transform().InverseTransformDirection(worldDisplacement),
                              swing.delayTillHit, swing.timeToPrepare});
        return rig;
    }

    // Advances game time by `seconds` in 60 Hz frames, the last one cut to land exactly.
    void Advance(double seconds, const std::function<void(double)>& beforeFrame = {}) {
        double done = 0.0;
        while (seconds - done > 1e-9) {
            const double step = std::min(1.0 / 60.0, seconds - done);
            if (beforeFrame) beforeFrame(done + step);
            engine::World::Current().Tick(step);
            done += step;
        }
    }

    glm::vec3 RacketFromRoot() const {
        return player_->transform().Find("Racket/RacketCenter")->position() - player_->transform().position();
    }

    engine::GameObject* player_ = nullptr;
    Drift* drift_ = nullptr;
};

TEST_F(SwingContactTest, RacketCentreMeetsTheSideAdjustedDisplacementAtDelayTillHit) {
    for (const ClipContactCase& swing : kClipContacts) {
        for (float side : {-1.0f, 1.0f}) {
            SCOPED_TRACE(std::string(swing.trigger) + " side " + std::to_string(side));
            glm::vec3 expected;
            CharacterRig* rig = MakePlayer(side, swing, expected);
            engine::Animator* animator = rig->animator();
            Advance(0.5);  // settle in the idle stance first
            drift_->velocity = {2.0f * side, 0.0f, 0.0f};
            animator->SetTrigger(swing.trigger);
            // The shot model lets the swing finish once its preparation is over.
            Advance(swing.delayTillHit, [&](double elapsed) {
                if (elapsed >= swing.timeToPrepare) animator->SetBool("SwingFinish", true);
            });
            EXPECT_LT(glm::length(RacketFromRoot() - expected), 0.05f);
            if (std::string(swing.trigger) == "ThrowBallInAir") {
                // The ball in the left hand is where the racket strikes.
                const glm::vec3 ball = player_->transform()
                                           .Find(
                                               "Bip001/Bip001 Spine/Bip001 L UpperArm/"
                                               "Bip001 L Forearm/Bip001 L Hand/Bip001 L Finger1")
                                           ->position() -
                                       player_->transform().position();
                EXPECT_LT(glm::length(ball - expected), 0.05f);
            }
            engine::World::Reset();
        }
    }
}

TEST_F(SwingContactTest, HeldPreparationDelaysTheContactByTheWait) {
    const ClipContactCase& forehand = kClipContacts[0];
    glm::vec3 expected;
    CharacterRig* rig = MakePlayer(-1.0f, forehand, expected);
    Advance(0.3);
    rig->animator()->SetTrigger("Forehand");
    Advance(forehand.delayTillHit);
    EXPECT_GT(glm::length(RacketFromRoot() - expected), 0.2f) << "swung through without leave to finish";
    // Released late: the rest of the swing takes what it would have taken from the end of the
    // preparation.
    rig->animator()->SetBool("SwingFinish", true);
    Advance(forehand.delayTillHit - forehand.timeToPrepare);
    EXPECT_LT(glm::length(RacketFromRoot() - expected), 0.05f);
}

TEST_F(SwingContactTest, SwingAfterAnIdleTriggerOfTheSameFrameStillMeetsTheBall) {
    const ClipContactCase& backhand = kClipContacts[1];
    glm::vec3 expected;
    CharacterRig* rig = MakePlayer(1.0f, backhand, expected);
    Advance(0.3);
    rig->animator()->SetTrigger("Idle");
    rig->animator()->SetTrigger("Backhand");
    rig->animator()->SetBool("SwingFinish", true);
    Advance(backhand.delayTillHit);
    EXPECT_LT(glm::length(RacketFromRoot() - expected), 0.05f);
}

TEST_F(SwingContactTest, NewSwingTriggerGetsAStateOfItsOwn) {
    glm::vec3 unused;
    CharacterRig* rig = MakePlayer(-1.0f, kClipContacts[0], unused);
    const glm::vec3 contact{0.5f, 1.2f, 0.4f};
    rig->SetSwingContact("Lob", {contact, 0.4f, 0.0f});
    Advance(0.2);
    rig->animator()->SetTrigger("Lob");
    Advance(0.4);
    EXPECT_EQ(rig->animator()->CurrentStateName(1), "Lob");
    EXPECT_LT(glm::length(RacketFromRoot() - player_->transform().TransformDirection(contact)), 0.05f);
}

TEST_F(SwingContactTest, CourtFrameContactHoldsWhileThePlayerStillTurns) {
    glm::vec3 unused;
    CharacterRig* rig = MakePlayer(1.0f, kClipContacts[0], unused);
    const glm::vec3 court{0.2179748f, 1.844752f, -0.3046381f};  // forehand of side +1, court frame
    CharacterRig::SwingContact contact{court, 0.23133335f, 0.18f};
    contact.courtFrame = true;
    rig->SetSwingContact("Forehand", contact);
    Advance(0.2);
    rig->animator()->SetTrigger("Forehand");
    rig->animator()->SetBool("SwingFinish", true);
    // Turning a quarter round during the swing.
    Advance(0.23133335, [&](double) { player_->transform().Rotate({0.0f, 1.5f, 0.0f}); });
    EXPECT_LT(glm::length(RacketFromRoot() - court), 0.05f);
}

}  // namespace
