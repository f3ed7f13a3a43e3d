// A fresh world for tests that play headless computer matches: a quiet console while they run,
// and the match parameters a test set cleared again, so the next test starts from the defaults.
#pragma once

#include "engine/Log.h"
#include "match/MatchController.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

class ComputerMatchWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    }
    void TearDown() override {
        MatchController::SetInitParameters(nullptr);
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
        TestWorld::TearDown();
    }
};

}  // namespace testing_support
