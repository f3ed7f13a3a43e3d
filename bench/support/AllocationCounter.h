#pragma once
// A count of the program's heap allocations, kept by replacing the global operator new (and the
// matching deletes) in AllocationCounter.cpp. Linking that file into a benchmark turns it on.

namespace bench_support {

// Every operator new and new[] of the program so far, aligned forms included.
long long AllocationCount();

}  // namespace bench_support
