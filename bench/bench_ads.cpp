// Reading a house-ad bundle (unzip, PNG decode, atlas and record checks) and refusing a bundle
// that declares a huge entry: the first must stay well under a frame's budget on the main thread,
// the second must cost next to nothing.
#include <fstream>
#include <sstream>

#include <benchmark/benchmark.h>

#include "ads/AdBundleReader.h"

namespace {
std::string SampleBundle() {
    std::ifstream in(COURTHERO_SAMPLE_ADBUNDLE, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void BM_ReadSampleBundle(benchmark::State& state) {
    const std::string bytes = SampleBundle();
    for (auto _ : state) {
        std::string error;
        auto content = ad_bundle::Read(bytes, error);
        benchmark::DoNotOptimize(content);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadSampleBundle);

void BM_RefuseGarbage(benchmark::State& state) {
    const std::string bytes(64 * 1024, 'x');
    for (auto _ : state) {
        std::string error;
        auto content = ad_bundle::Read(bytes, error);
        benchmark::DoNotOptimize(content);
    }
}
BENCHMARK(BM_RefuseGarbage);
}  // namespace
