// The animator's state machine: trigger bookkeeping, late poses, cross-fades, refused transitions,
// and the generic two-bone reach.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/animation/TwoBoneReach.h"
#include "tests/support/TestWorld.h"

using engine::Animator;
using Kind = Animator::Condition::Kind;

namespace {

void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engine::World::Current().Tick(dt);
}

// A bare animator over one bound object: position x tells which clip posed it.
class BareAnimatorTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        object_ = engine::GameObject::Create("Thing");
        animator_ = object_->AddComponent<Animator>();
        engine::Pose rest;
        rest.bones.resize(1);
        animator_->Bind({&object_->transform()}, rest);
        layer_ = animator_->AddLayer("Base");
        auto at = [](float x) { return [x](float, engine::Pose& p) { p.bones[0].position.x = x; }; };
        a_ = animator_->AddState(layer_, {"A", at(0.0f), 1.0f, true, -1.0f, ""});
        b_ = animator_->AddState(layer_, {"B", at(10.0f), 0.5f, false, -1.0f, ""});
    }
    float x() const { return object_->transform().localPosition().x; }

    engine::GameObject* object_ = nullptr;
    Animator* animator_ = nullptr;
    int layer_ = 0, a_ = 0, b_ = 0;
};

TEST_F(BareAnimatorTest, TriggerWaitsUntilATransitionUsesItThenClears) {
    ASSERT_TRUE(animator_->AddTransition(
        layer_, {a_, b_, {{Kind::Trigger, "Go", 0}, {Kind::If, "Ready", 0}}, -1, 0, false}));
    ASSERT_TRUE(animator_->AddTransition(layer_, {b_, a_, {}, 1.0f, 0, false}));
    animator_->SetTrigger("Go");
    Frames(3);
    EXPECT_EQ(animator_->CurrentStateName(), "A");
    EXPECT_TRUE(animator_->IsTriggerSet("Go"));
    animator_->SetBool("Ready", true);
    Frames(1);
    EXPECT_EQ(animator_->CurrentStateName(), "B");
    EXPECT_FALSE(animator_->IsTriggerSet("Go"));
    EXPECT_FLOAT_EQ(x(), 10.0f);
    Frames(40);  // B ends after its length and hands back to A; the used trigger does not fire again
    EXPECT_EQ(animator_->CurrentStateName(), "A");
    animator_->ResetTrigger("Go");
}

TEST_F(BareAnimatorTest, TriggersUsedByTwoLayersOrResetTwiceStillLetLaterTriggersFire) {
    // The animator skips trigger-gated transitions while it knows no trigger is set: that
    // knowledge must survive a trigger used by every layer at once and resets of unset triggers.
    const int upper = animator_->AddLayer("Upper");
    const int c = animator_->AddState(upper, {"C", {}, 1.0f, true, -1.0f, ""});
    const int d = animator_->AddState(upper, {"D", {}, 1.0f, true, -1.0f, ""});
    ASSERT_TRUE(animator_->AddTransition(layer_, {a_, b_, {{Kind::Trigger, "Go", 0}}, -1, 0, false}));
    ASSERT_TRUE(animator_->AddTransition(upper, {c, d, {{Kind::Trigger, "Go", 0}}, -1, 0, false}));
    ASSERT_TRUE(animator_->AddTransition(layer_, {b_, a_, {{Kind::Trigger, "Back", 0}}, -1, 0, false}));
    animator_->SetTrigger("Go");
    animator_->SetTrigger("Go");
    Frames(1);
    EXPECT_EQ(animator_->CurrentStateName(layer_), "B");
    EXPECT_EQ(animator_->CurrentStateName(upper), "D");
    animator_->ResetTrigger("Go");
    animator_->ResetTrigger("Back");
    Frames(2);
    EXPECT_EQ(animator_->CurrentStateName(layer_), "B");
    animator_->SetTrigger("Back");
    Frames(1);
    EXPECT_EQ(animator_->CurrentStateName(layer_), "A");
    EXPECT_FALSE(animator_->IsTriggerSet("Back"));
}

TEST_F(BareAnimatorTest, APoseComputedLateShowsTheValuesItsAdvanceSaw) {
    const int c = animator_->AddState(layer_, {"C",
                                               [this](float, engine::Pose& p) {
                                                   p.bones[0].position.x =
                                                       animator_->GetFloat("Level") +
                                                       (animator_->GetBool("Up") ? 100.0f : 0.0f);
                                               },
                                               1.0f, true, -1.0f, ""});
    ASSERT_TRUE(animator_->AddTransition(
        layer_, {Animator::kAnyState, c, {{Kind::Trigger, "ToC", 0}}, -1, 0, false}));
    animator_->SetTrigger("ToC");
    animator_->SetFloat("Level", 1.0f);
    Frames(1);  // advanced with these values; nobody has looked yet
    animator_->SetFloat("Level", 5.0f);
    animator_->SetBool("Up", true);
    EXPECT_FLOAT_EQ(x(), 1.0f) << "posed now, from what the advance saw";
    Frames(1);
    animator_->SetFloat("Level", 5.0f);  // the same value again
    EXPECT_FLOAT_EQ(x(), 105.0f);
    Frames(1);
    animator_->SetFloat("Level", -0.0f);
    EXPECT_FLOAT_EQ(x(), 105.0f);
}

TEST_F(BareAnimatorTest, AStateThatStayedPutStillLeavesWhenAValueChanges) {
    // A state none of whose transitions fired keeps that answer only while the values stay the
    // same: a changed bool, a new transition, coming back to the state all ask again.
    ASSERT_TRUE(animator_->AddTransition(layer_, {a_, b_, {{Kind::If, "Go", 0}}, -1, 0, false}));
    ASSERT_TRUE(animator_->AddTransition(layer_, {b_, a_, {}, 1.0f, 0, false}));
    Frames(3);
    EXPECT_EQ(animator_->CurrentStateName(), "A");
    animator_->SetBool("Go", true);
    Frames(1);
    EXPECT_EQ(animator_->CurrentStateName(), "B");
    Frames(40);  // B hands back to A after its length; Go still holds, so A leaves again at once
    EXPECT_EQ(animator_->CurrentStateName(), "B");
    animator_->SetBool("Go", false);
    Frames(40);
    EXPECT_EQ(animator_->CurrentStateName(), "A");
    ASSERT_TRUE(animator_->AddTransition(layer_, {a_, b_, {{Kind::IfNot, "Go", 0}}, -1, 0, false}));
    Frames(1);
    EXPECT_EQ(animator_->CurrentStateName(), "B");
}

TEST_F(BareAnimatorTest, CrossFadeBlendsThePosesOverItsDuration) {
    ASSERT_TRUE(animator_->AddTransition(
        layer_, {Animator::kAnyState, b_, {{Kind::Greater, "Level", 0.5f}}, -1, 0.2f, false}));
    Frames(1);
    animator_->SetFloat("Level", 1.0f);
    Frames(1, 0.1);
    EXPECT_NEAR(x(), 0.0f, 1e-4f);  // entered this frame
    Frames(1, 0.1);
    EXPECT_NEAR(x(), 5.0f, 1e-3f);  // half-way through the fade
    Frames(1, 0.1);
    EXPECT_NEAR(x(), 10.0f, 1e-4f);
}

TEST_F(BareAnimatorTest, BadTransitionsAreRefused) {
    engine::LogCapture log;
    EXPECT_FALSE(animator_->AddTransition(layer_, {a_, 7, {{Kind::Trigger, "Go", 0}}, -1, 0, false}));
    EXPECT_FALSE(animator_->AddTransition(layer_, {-5, b_, {{Kind::Trigger, "Go", 0}}, -1, 0, false}));
    EXPECT_FALSE(animator_->AddTransition(3, {a_, b_, {{Kind::Trigger, "Go", 0}}, -1, 0, false}));
    EXPECT_FALSE(animator_->AddTransition(layer_, {a_, b_, {}, -1, 0, false}));  // would fire every frame
    EXPECT_EQ(animator_->AddState(9, {"X", {}, 1, true, -1, ""}), -1);
    EXPECT_EQ(log.Count("[animation]"), 5);
    EXPECT_EQ(animator_->CurrentStateName(4), "");
    animator_->Evaluate(-1.0f);  // a bad frame time changes nothing
    EXPECT_EQ(animator_->CurrentStateName(), "A");
}

// Where a limb of two bones (pointing down their -y axis) puts its middle joint and its end.
struct LimbEnds {
    glm::vec3 middle, end;
};
LimbEnds Ends(const engine::TwoBoneLimb& limb, const glm::quat& upper, const glm::quat& lower) {
    const glm::quat upperWorld = limb.parentRotation * upper;
    const glm::vec3 middle = limb.root + upperWorld * glm::vec3(0.0f, -limb.upperLength, 0.0f);
    return {middle, middle + upperWorld * lower * glm::vec3(0.0f, -limb.lowerLength, 0.0f)};
}

TEST(TwoBoneReachTest, EndLandsOnAReachableTargetWithTheJointBentTowardsThePole) {
    engine::TwoBoneLimb limb;
    limb.root = {0.1f, 1.5f, 0.0f};
    limb.parentRotation = glm::angleAxis(0.4f, glm::vec3(0.0f, 1.0f, 0.0f));  // a turned torso
    limb.upperLength = 0.34f;
    limb.lowerLength = 0.30f;
    struct Case {
        glm::vec3 target, pole;
    };
    const Case cases[] = {
        {{0.5f, 1.3f, 0.2f}, {0.0f, 0.0f, -1.0f}},
        {{0.1f, 1.0f, 0.3f}, {1.0f, 0.0f, 0.0f}},
        {{-0.2f, 1.7f, 0.1f}, {0.0f, -1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        glm::quat upper{1.0f, 0.0f, 0.0f, 0.0f}, lower{1.0f, 0.0f, 0.0f, 0.0f};
        engine::ReachTwoBone(limb, c.target, c.pole, 1.0f, upper, lower);
        const LimbEnds e = Ends(limb, upper, lower);
        EXPECT_NEAR(glm::distance(e.end, c.target), 0.0f, 1e-4f);
        // The middle joint stands off the line root-target on the pole's side.
        const glm::vec3 line = glm::normalize(c.target - limb.root);
        const glm::vec3 off = (e.middle - limb.root) - line * glm::dot(e.middle - limb.root, line);
        EXPECT_GT(glm::dot(off, c.pole), 0.0f);
    }
}

TEST(TwoBoneReachTest, ATargetOutOfReachIsReachedForStraightAndWeightBlends) {
    engine::TwoBoneLimb limb;
    limb.upperLength = 0.45f;
    limb.lowerLength = 0.42f;
    const glm::vec3 far{0.0f, -3.0f, 1.0f};
    glm::quat upper{1.0f, 0.0f, 0.0f, 0.0f}, lower{1.0f, 0.0f, 0.0f, 0.0f};
    engine::ReachTwoBone(limb, far, {0.0f, 0.0f, 1.0f}, 1.0f, upper, lower);
    const LimbEnds e = Ends(limb, upper, lower);
    EXPECT_NEAR(glm::length(e.end), 0.87f, 1e-3f);  // stretched as far as it goes
    EXPECT_GT(glm::dot(glm::normalize(e.end), glm::normalize(far)), 0.9999f);

    // Weight 0 leaves the pose; a half weight lands between the pose and the reach.
    glm::quat keptUpper{1.0f, 0.0f, 0.0f, 0.0f}, keptLower = keptUpper;
    engine::ReachTwoBone(limb, far, {0.0f, 0.0f, 1.0f}, 0.0f, keptUpper, keptLower);
    EXPECT_EQ(keptUpper, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(keptLower, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    glm::quat halfUpper{1.0f, 0.0f, 0.0f, 0.0f}, halfLower = halfUpper;
    engine::ReachTwoBone(limb, far, {0.0f, 0.0f, 1.0f}, 0.5f, halfUpper, halfLower);
    const float turned = glm::angle(upper), halfTurned = glm::angle(halfUpper);
    EXPECT_NEAR(halfTurned, turned * 0.5f, 1e-3f);
}

}  // namespace
