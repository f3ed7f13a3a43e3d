/*
 * Runs small scenes through the engine's world and checks what physics does to bodies, transforms
 * and collision listeners. The fixture builds a floor and balls of known size, and the tests
 * advance the world in fixed ticks, so times and distances can be worked out by hand. Changes made
 * through a transform or a body between ticks are judged by the state after the next ones. Bodies
 * are also destroyed, switched off and torn down with the world to check the count that remains.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestWorld.h"

namespace {
using engine::GameObject;

// Keeps one entry per collision entered, so comparing the whole list checks how many there were as
// well as with whom.
struct Listener : engine::Component {
    std::vector<std::string> tags;
    void OnCollisionEnter(const engine::Collision& c) override { tags.push_back(c.otherTag); }
};

class PhysicsWorldTest : public testing_support::TestWorld {
protected:
    // The box is 1 high and centred at y = -0.5, which puts its top at y = 0. It has no Rigidbody,
    // so it stays put unless its transform is moved.
    GameObject* Floor(float bounciness) {
        GameObject* f = GameObject::Create("Floor");
        f->SetTag("Floor");
        f->transform().SetPosition({0, -0.5f, 0});
        auto* box = f->AddComponent<engine::BoxCollider>();
        box->SetSize({20, 1, 20});
        box->SetMaterial({bounciness, 0.2f, 0.0f});
        return f;
    }
    // With a radius of 0.1 the ball rests with its centre 0.1 above whatever it lies on.
    engine::Rigidbody* Ball(const glm::vec3& at, float bounciness) {
        GameObject* b = GameObject::Create("Ball");
        b->SetTag("Ball");
        b->transform().SetPosition(at);
        auto* rb = b->AddComponent<engine::Rigidbody>();
        auto* s = b->AddComponent<engine::SphereCollider>();
        s->SetRadius(0.1f);
        s->SetMaterial({bounciness, 0.2f, 0.0f});
        return rb;
    }
    // Each tick lasts exactly one fixed step of 0.02 s, so 50 steps make one second.
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) engine::World::Current().Tick(engine::Time::kFixedDeltaTime);
    }
};

TEST_F(PhysicsWorldTest, FallsUnderDefaultGravityAndWritesItsTransform) {
    engine::Rigidbody* rb = Ball({0, 10, 0}, 0.0f);
    Steps(50);  // one second
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.05f);
    // The exact fall is 4.905. Bullet updates velocity before position, so 50 steps fall 9.81 *
    // 0.0004 * 1275 = 5.003, which the tolerance of 0.1 still admits.
    EXPECT_NEAR(rb->transform().position().y, 10.0f - 0.5f * 9.81f, 0.1f);
    EXPECT_EQ(engine::PhysicsWorld::Current().gravity(), engine::PhysicsWorld::kDefaultGravity);
}

TEST_F(PhysicsWorldTest, BouncesWithTheProductOfBothRestitutionsAndTellsBothObjects) {
    GameObject* floor = Floor(0.9f);
    auto* floorEars = floor->AddComponent<Listener>();
    engine::Rigidbody* rb = Ball({0, 1.1f, 0}, 0.9f);
    auto* ballEars = rb->gameObject().AddComponent<Listener>();
    float impact = 0, rebound = 0;
    // Stops at the first step that turns a downward speed into an upward one; the speed before
    // that step is the impact, the speed after it the rebound.
    for (int i = 0; i < 100 && rebound <= 0; ++i) {
        float before = rb->velocity().y;
        Steps(1);
        if (rb->velocity().y > 0 && before < 0) {
            impact = -before;
            rebound = rb->velocity().y;
        }
    }
    // The ball's underside starts 1.0 above the floor, so free fall reaches about 4.4 by the time
    // it lands; 3.0 rules out a mere jitter.
    ASSERT_GT(impact, 3.0f);
    // 0.9 * 0.9 = 0.81.
    EXPECT_NEAR(rebound / impact, 0.81f, 0.08f);
    ASSERT_EQ(ballEars->tags, std::vector<std::string>{"Floor"});
    ASSERT_EQ(floorEars->tags, std::vector<std::string>{"Ball"});
    EXPECT_GT(rb->transform().position().y, 0.0f);  // did not sink into the floor
}

TEST_F(PhysicsWorldTest, KinematicBodiesFollowTheirTransformAndIgnoreForces) {
    engine::Rigidbody* rb = Ball({0, 2, 0}, 0.0f);
    rb->SetIsKinematic(true);
    Steps(10);
    EXPECT_EQ(rb->transform().position(), glm::vec3(0, 2, 0));
    rb->transform().SetPosition({1, 3, 0});
    rb->AddForce({0, 100, 0});
    Steps(5);
    EXPECT_EQ(rb->transform().position(), glm::vec3(1, 3, 0));
    // Released, it starts at rest from where its transform put it.
    rb->SetIsKinematic(false);
    Steps(1);
    // Falling at once shows that gravity is back and that the earlier upward force did not carry
    // the ball off.
    EXPECT_LT(rb->transform().position().y, 3.0f);
    EXPECT_NEAR(rb->transform().position().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, AFloorMovedWhileNothingIsDynamicIsWhereTheReleasedBallLands) {
    // Steps with nothing dynamic leave Bullet's copy of the world alone; the first step that
    // runs must still see every move made meanwhile, bounds included.
    GameObject* floor = Floor(0.0f);
    engine::Rigidbody* rb = Ball({0, 3, 0}, 0.0f);
    rb->SetIsKinematic(true);
    Steps(5);
    floor->transform().SetPosition({0, 0.5f, 0});  // top now at y = 1
    rb->transform().SetPosition({0.5f, 2, 0});
    Steps(5);
    rb->SetIsKinematic(false);
    Steps(100);
    // The floor's top at 1 plus the radius gives 1.1; a floor left at its old place would give
    // 0.1. The drop of 0.9 takes about 0.43 s of the two seconds run.
    EXPECT_NEAR(rb->transform().position().y, 1.1f, 0.02f) << "rests on the moved floor";
    EXPECT_NEAR(rb->transform().position().x, 0.5f, 1e-3f);
}

TEST_F(PhysicsWorldTest, ContinuousForceActsForOneStepAndGravityCanBeSwitchedOff) {
    engine::Rigidbody* rb = Ball({0, 5, 0}, 0.0f);
    rb->SetUseGravity(false);
    rb->SetMass(2.0f);
    Steps(1);
    rb->AddForce({10, 0, 0});  // 10 N on 2 kg for 0.02 s
    Steps(1);
    // 10 / 2 * 0.02 = 0.1. A force that stayed on through the three further steps would bring it
    // to 0.4.
    EXPECT_NEAR(rb->velocity().x, 0.1f, 1e-4f);
    Steps(3);
    EXPECT_NEAR(rb->velocity().x, 0.1f, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-6f);
}

TEST_F(PhysicsWorldTest, ConfiguredGravityAndTeleportedDynamicBody) {
    engine::Physics::SetGravity({0, -2, 0});
    engine::Rigidbody* rb = Ball({0, 5, 0}, 0.0f);
    Steps(50);
    EXPECT_NEAR(rb->velocity().y, -2.0f, 0.02f);
    // The transform's new position must win over the one physics holds. With the speed cleared, a
    // single step under gravity 2 falls only 0.0008, well within 0.01.
    rb->transform().SetPosition({3, 7, 0});
    rb->SetVelocity({0, 0, 0});
    Steps(1);
    EXPECT_NEAR(rb->transform().position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(rb->transform().position().y, 7.0f, 0.01f);
}

TEST_F(PhysicsWorldTest, DestroyedAndDeactivatedBodiesLeaveTheWorldSafely) {
    Floor(0.5f);
    engine::Rigidbody* a = Ball({0, 0.5f, 0}, 0.5f);
    engine::Rigidbody* b = Ball({1, 0.5f, 0}, 0.5f);
    Steps(2);
    // The floor's collider counts as a body too: one floor and two balls.
    EXPECT_EQ(engine::PhysicsWorld::Current().bodyCount(), 3u);
    // Destroying and deactivating must each remove a body, leaving the floor; only the deactivated
    // one can return. The pointer a must not be used from here on.
    GameObject::Destroy(&a->gameObject());
    b->gameObject().SetActive(false);
    Steps(30);
    EXPECT_EQ(engine::PhysicsWorld::Current().bodyCount(), 1u);
    b->gameObject().SetActive(true);
    Steps(1);
    EXPECT_EQ(engine::PhysicsWorld::Current().bodyCount(), 2u);
    engine::World::Reset();  // tears the scene down with bodies still in the world
    EXPECT_EQ(engine::PhysicsWorld::Current().bodyCount(), 0u);
}

}  // namespace
