// Run by ctest or by hand alike: the room server and the TLS front are found from the source
// folder, unless the environment names another.
#include <cstdlib>

namespace {
[[maybe_unused]] const int kSourceDirSet = setenv("COURTHERO_TEST_SOURCE_DIR", COURTHERO_SOURCE_DIR, 0);
}  // namespace
