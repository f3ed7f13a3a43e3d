#pragma once
// A fresh world with one canvas at the reference resolution, and helpers that feed the pointer.
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui2d/Canvas.h"
#include "tests/support/TestWorld.h"

class UiTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Input::SetScreenSize(1280, 720);
        engine::Input::SetFrame({});
        canvas = engine::GameObject::Create("UI")->AddComponent<engine::ui2d::Canvas>();
    }
    void TearDown() override {
        engine::Input::SetFrame({});
        engine::Input::SetScreenSize(1280, 720);
        TestWorld::TearDown();
    }
    static void Frame(const engine::Input::FrameState& s = {}) {
        engine::Input::SetFrame(s);
        engine::World::Current().Tick(1.0 / 60.0);
    }
    static engine::Input::FrameState Touch(glm::vec2 p, engine::TouchPhase phase) {
        engine::Input::FrameState s;
        s.touches.push_back({0, p, {0, 0}, phase});
        return s;
    }
    // A tap: down, up, then an empty frame.
    static void Tap(glm::vec2 p) {
        Frame(Touch(p, engine::TouchPhase::Began));
        Frame(Touch(p, engine::TouchPhase::Ended));
        Frame();
    }
    engine::ui2d::Canvas* canvas = nullptr;
};
