#pragma once
// A fresh world, a private data folder and cleared preferences for every test, so tests never
// see each other's objects or saves.
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace testing_support {

class TestWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // Simulates a restart of the program on the same data folder.
    void Restart();

private:
    std::filesystem::path dataDir_;
};

}  // namespace testing_support
