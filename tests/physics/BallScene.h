#pragma once
// A small court for the ball tests: a table top whose surface is the plane y = 0 and a ball with
// its body, collider and a recorder of its reports and stroke sounds.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "physics/Ball.h"
#include "physics/Table.h"

struct BallScene {
    Table* table = nullptr;
    Ball* ball = nullptr;
    std::vector<std::string> reports;
    struct Sound {
        std::string clip;
        float volume, pitch;
    };
    std::vector<Sound> sounds;

    explicit BallScene(bool withTableTop = true) {
        engine::GameObject* t = engine::GameObject::Create("Table");
        table = t->AddComponent<Table>();
        if (withTableTop) {
            engine::GameObject* top = engine::GameObject::Create("TableTop");
            top->SetTag("TableTop");
            top->transform().SetPosition({0, -0.25f, 0});
            auto* box = top->AddComponent<engine::BoxCollider>();
            box->SetSize({table->width, 0.5f, table->length});
            box->SetMaterial({0.8f, 0.3f, 0.0f});
        }
        engine::GameObject* b = engine::GameObject::Create("Ball");
        b->SetTag("Ball");
        auto* rb = b->AddComponent<engine::Rigidbody>();
        rb->SetMass(0.1f);
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        auto* sphere = b->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.08f);
        sphere->SetMaterial({0.9f, 0.3f, 0.0f});
        ball = b->AddComponent<Ball>();
        ball->table = table;
        ball->onCollision.Add([this](Ball*, const std::string& tag, bool changeFlight) {
            reports.push_back(tag);
            EXPECT_FALSE(changeFlight);
        });
        ball->myAudio = [this](const std::string& clip, float volume, float pitch) {
            sounds.push_back({clip, volume, pitch});
        };
    }
    static void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine::World::Current().Tick(dt);
    }
    // Runs frames until the ball reports something or the limit passes.
    bool RunUntilReport(int maxFrames = 600) {
        std::size_t before = reports.size();
        for (int i = 0; i < maxFrames && reports.size() == before; ++i) Frames(1);
        return reports.size() > before;
    }
};
