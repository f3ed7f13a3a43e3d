// A fresh world with the program's own scenes registered and the progression stores installed,
// for tests that play through the real menus and match scene; it undoes what those scenes leave
// behind (input script, match parameters, time scale) so the next test starts clean.
#pragma once

#include "app/GameScenes.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "match/MatchController.h"
#include "match/MatchExits.h"
#include "match/MatchScene.h"
#include "progression/ProgressionStores.h"
#include "tests/support/TestWorld.h"
#include "ui/ScreenNavigation.h"

namespace testing_support {

class ProgramScenes : public TestWorld {
protected:
    explicit ProgramScenes(engine::LogLevel consoleLevel = engine::LogLevel::Warning)
        : consoleLevel_(consoleLevel) {}

    void SetUp() override {
        TestWorld::SetUp();
        engine::Log::SetConsoleLevel(consoleLevel_);
        engine::Input::SetScreenSize(1280, 720);
        ProgressionStores::Install();
        ScreenNavigation::InstallMatchExits();
        scenes::RegisterAll();
    }
    void TearDown() override {
        engine::Input::SetFrameFilter({});
        engine::Input::SetFrame({});
        engine::Scenes::ClearRegistry();
        MatchExits::Reset();
        match_scene::SetDresser({});
        MatchController::SetInitParameters(nullptr);
        engine::Time::SetTimeScale(1.0f);
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
        TestWorld::TearDown();
    }

private:
    engine::LogLevel consoleLevel_;
};

}  // namespace testing_support
