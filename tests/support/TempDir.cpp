/*
 * Creates temporary folders whose names differ between processes and between calls.
 */
#include "tests/support/TempDir.h"

#include <unistd.h>

#include <atomic>
#include <random>

namespace testing_support {

std::filesystem::path MakeTempDir(const std::string& prefix) {
    static std::atomic<int> counter{0};
    std::random_device rd;
    // The pid separates tests running side by side, the counter separates calls within one
    // process, and a random number guards against leftovers.
    auto dir =
        std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(counter++) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace testing_support
