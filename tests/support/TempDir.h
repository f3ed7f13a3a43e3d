#pragma once
// Temporary folders for tests and the benchmarks that start servers; it needs nothing of the game.
#include <filesystem>
#include <string>

namespace testing_support {

// A unique empty folder under the system's temporary folder.
std::filesystem::path MakeTempDir(const std::string& prefix = "courthero-test");

}  // namespace testing_support
