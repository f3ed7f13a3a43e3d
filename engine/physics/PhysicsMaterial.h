#pragma once
// Surface response of a collider. Bullet combines two touching surfaces by multiplying their
// values, so a ball of bounciness 0.9 on a table of 0.9 rebounds with 0.81 of its speed.
namespace engine {

struct PhysicsMaterial {
    float bounciness = 0.0f;  // restitution, 0..1
    float friction = 0.6f;
    float rollingFriction = 0.0f;
};

}  // namespace engine
