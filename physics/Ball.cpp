/*
 * Moves the ball in two alternating modes. ShootWithVelocity starts a kinematic flight that Update
 * samples each frame; on contact OnSurfaceHit ends it and starts a routine that hands the velocity
 * to the dynamic body, which FixedUpdate then slows by drag. The kinematic flag decides which mode
 * owns the ball, so a new shot takes it back at any time.
 */
#include "physics/Ball.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "physics/Table.h"

namespace {
// Zero counts as positive, so a ball moving from z = -0.1 to exactly 0 has changed sides, while
// one moving from 0.1 to 0 has not.
int SignOf(float v) {
    return v >= 0.0f ? 1 : -1;
}
}  // namespace

void Ball::FindParts() {
    myTransform_ = &transform();
    if (!myRigidbody) myRigidbody = GetComponent<engine::Rigidbody>();
}

void Ball::Awake() {
    velocityPower = std::clamp(velocityPower, 1, 2);
    FindParts();
    // Drag balances weight at terminalVelocity: with gravity 9.81, mass 1, power 1 and 6.8 the
    // coefficient is about 1.44, and 1.44 * 6.8 gives back 9.81.
    float mass = myRigidbody ? myRigidbody->mass() : 1.0f;
    // The loose ball then falls at the same terminal speed as the flight model.
    dragCoefficient =
        glm::length(engine::Physics::gravity()) * mass / velocityMagnitudePowered(terminalVelocity);
}

void Ball::Start() {
    // A template may add the body after the ball.
    velocityPower = std::clamp(velocityPower, 1, 2);
    if (!myRigidbody) {
        FindParts();
        float mass = myRigidbody ? myRigidbody->mass() : 1.0f;
        dragCoefficient =
            glm::length(engine::Physics::gravity()) * mass / velocityMagnitudePowered(terminalVelocity);
    }
}

float Ball::velocityMagnitudePowered(float velocityMagnitude) const {
    if (velocityPower == 1) return velocityMagnitude;
    return std::pow(velocityMagnitude, static_cast<float>(velocityPower));
}

void Ball::PlayClip(const std::string& clip, float volume, float pitch) {
    if (!myAudio || clip.empty()) return;
    myAudio(clip, volume, pitch);
}

void Ball::FaceAlong(const glm::vec3& velocity) {
    // Normalizing a near-zero velocity would give no usable direction, so the ball keeps its old
    // facing.
    if (glm::dot(velocity, velocity) <= 1e-12f) return;
    glm::vec3 p = transform().position();
    glm::vec3 dir = glm::normalize(-velocity);
    // A vertical velocity needs another up axis for the look rotation to be defined.
    glm::vec3 up = std::fabs(dir.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    transform().LookAt(p + dir, up);
}

void Ball::ShootWithVelocity(const glm::vec3& velocity) {
    FindParts();
    initialVelocity_ = velocity;
    initialPosition_ = transform().position();
    transform().SetParent(nullptr, true);
    // Set directly, because MakeKinematic(true) would move a dynamic ball to kParkingPosition and
    // switch the flight off.
    if (myRigidbody) myRigidbody->SetIsKinematic(true);
    symFlight.Fire(transform().position(), velocity, engine::Physics::gravity(), terminalVelocity);
}

void Ball::MakeKinematic(bool isKinematic) {
    FindParts();
    // Asking for the current mode does nothing, so MakeKinematic(true) does not park a ball
    // already in kinematic flight.
    if (!myRigidbody || myRigidbody->isKinematic() == isKinematic) return;
    if (isKinematic) {
        myRigidbody->SetVelocity(glm::vec3(0.0f));
        transform().SetPosition(kParkingPosition);
        symFlight.SetActive(false);
    }
    myRigidbody->SetUseGravity(!isKinematic);
    myRigidbody->SetIsKinematic(isKinematic);
}

// velocity is taken by value because the routine outlives the call, and a reference to the
// caller's temporary would dangle across the waits.
engine::Routine Ball::DoMakeDynamicAndShootWithVelocity(glm::vec3 velocity) {
    MakeKinematic(false);
    co_await engine::WaitForFrame();
    co_await engine::WaitForFixedStep();
    // A stroke in between made the ball kinematic again: its flight wins.
    if (myRigidbody && !myRigidbody->isKinematic()) myRigidbody->SetVelocity(velocity);
}

void Ball::Update() {
    if (!symFlight.active()) return;
    float dt = engine::Time::deltaTime();
    lastFrameTime_ = dt;
    glm::vec3 p0 = symFlight.Position(symFlight.timeOfFlight);
    symFlight.timeOfFlight += dt;
    glm::vec3 p1 = symFlight.Position(symFlight.timeOfFlight);
    transform().SetPosition(p1);
    if (facesFlight) FaceAlong(symFlight.Velocity(symFlight.timeOfFlight));
    // Only a downward crossing counts, and the table is tested first, so a step that crosses both
    // planes reports the table alone.
    if (p0.y > 0.0f && p1.y <= 0.0f) {
        OnSurfaceHit(nullptr, nullptr, "Table");
        return;
    }
    float netHeight = table ? table->netHeight : Table::kNetHeight;
    if (SignOf(p0.z) != SignOf(p1.z) && p1.y < netHeight) OnSurfaceHit(nullptr, nullptr, "Net");
}

void Ball::OnSurfaceHit(engine::Transform* hit, const engine::Collision*, std::string tag) {
    if (hit) tag = hit->gameObject().tag();
    float t = symFlight.timeOfFlight;
    glm::vec3 v = symFlight.Velocity(t);
    // Back to the last position before the surface: on the hitter's side for the net.
    transform().SetPosition(symFlight.Position(t - lastFrameTime_));
    if (tag == "Net") {
        engine::Log::Debug("Stop");
        symFlight.SetActive(false);
        // With the default factor (1, -2, 5) becomes (0.3, -0.6, -1): slower, and sent back along
        // z.
        StartRoutine(DoMakeDynamicAndShootWithVelocity(v * hitNetReboundFactor));
    } else {
        StartRoutine(DoMakeDynamicAndShootWithVelocity(v));
        symFlight.SetActive(false);
    }
    // Raised last, so a listener that shoots the ball again does not have its new flight switched
    // off here.
    onCollision.Raise(this, tag, false);
}

void Ball::FixedUpdate() {
    // This also keeps a parked ball, at y = -4, from being lifted by the check below.
    if (!myRigidbody || myRigidbody->isKinematic()) return;
    glm::vec3 p = transform().position();
    if (p.y < -0.5f) {
        // Sank through the playing surface: put it back on it and stop it.
        transform().SetPosition({p.x, 0.0f, p.z});
        if (!myRigidbody->isKinematic()) myRigidbody->SetVelocity(glm::vec3(0.0f));
    }
    glm::vec3 v = myRigidbody->velocity();
    float speed = glm::length(v);
    // The second test guards the division by speed when minDragVelocity is zero. Slow balls get
    // neither drag nor the low-ball report.
    if (speed < minDragVelocity || speed <= 0.0f) return;
    if (transform().position().y <= 0.0f && match) onCollision.Raise(this, std::string(), false);
    myRigidbody->AddForce(-(v / speed) * velocityMagnitudePowered(speed) * dragCoefficient);
    FaceAlong(v);
}

void Ball::OnCollisionEnter(const engine::Collision& collision) {
    onCollision.Raise(this, collision.otherTag, false);
}
