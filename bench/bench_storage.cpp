// Saving and loading the profile and a full league record: the JSON text alone, and the whole
// save (preferences file written atomically, plus the cloud store's copy when cloud sync is on)
// and load (file read and parsed on a fresh run).
#include <unistd.h>

#include <filesystem>

#include <benchmark/benchmark.h>

#include "core/ConfigBase.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "storage/MyData.h"
#include "storage/ProtoSerializer.h"

namespace {

// Times this size lie far above 2^53, so a path that passed them through a double would round them
// to multiples of 128 and lose the odd last digits.
MyPlayerModel Profile() {
    MyPlayerModel p;
    p.coins = 1234;
    p.score = 56789;
    p.creationTime = 638'412'345'678'901'237;
    p.lastBallsDelivery = 638'412'345'678'901'999;
    p.rankingsScore = 4321;
    p.usedShoe = 3;
    p.shownTutorial = true;
    return p;
}

MyLeagueDAO League() {
    MyLeagueDAO league;
    league.machesPlayed = 5;
    league.leagueLevel = 2;
    league.creationTime = 638'400'000'000'000'003;
    league.nextMatchActiveTime = 638'400'000'000'100'003;
    // Eight distinct rows whose values go in by position, so their order must follow the
    // participant's declaration. Row 6 becomes "选手 6", false, 16, 6, 18, 1, 1; only row 0 has the
    // flag set.
    for (int i = 0; i < 8; ++i)
        league.participants.push_back({"选手 " + std::to_string(i), i == 0, 10 + i, i, 3 * i, i % 5, 7 - i});
    return league;
}

// A private data folder, and cloud sync as the bench asks.
struct Folder {
    std::filesystem::path dir;
    explicit Folder(bool cloud) {
        // The process id keeps two bench runs at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("courthero-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Paths::OverridePersistentDataPath(dir);
        // Dropped after the path changes, so preferences held from an earlier folder are not
        // carried into this one.
        engine::Preferences::Unload();
        // The config object is shared by the whole process and keeps its last value, so each
        // benchmark sets the flag itself, on or off.
        if (ConfigBase* c = ConfigBase::instance()) c->useCloudSync = cloud;
        engine::World::Reset();
    }
    // World and preferences go first, while the folder still exists. The error_code overload
    // reports a failed delete without throwing out of the destructor.
    ~Folder() {
        engine::World::Reset();
        engine::Preferences::Unload();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

template <class T>
void EncodeJson(benchmark::State& state, const T& record) {
    for (auto _ : state) benchmark::DoNotOptimize(record_json::ToJsonText(record));
}

// The text is made once, before timing starts. T has to be named in the call because a string
// argument cannot tell the compiler which record to build.
template <class T>
void DecodeJson(benchmark::State& state, const T& record) {
    std::string text = record_json::ToJsonText(record);
    for (auto _ : state) benchmark::DoNotOptimize(record_json::FromJsonText<T>(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// The benchmark's argument picks cloud sync: 0 off, 1 on. The folder is made before the timed loop
// and removed after it, so neither is measured.
template <class T>
void Save(benchmark::State& state, const T& record, const char* key) {
    Folder folder(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(MyData::saveModel(key, record));
}

// One untimed save gives the loop something to read. The load benchmarks are registered without an
// argument, so state.range(0) must not be used here.
template <class T>
void Load(benchmark::State& state, const T& record, const char* key) {
    Folder folder(false);
    MyData::saveModel(key, record);
    for (auto _ : state) {
        engine::Preferences::Unload();  // as a fresh run: read and parse the file
        benchmark::DoNotOptimize(MyData::loadModel<T>(key));
    }
}

void BM_ProfileEncodeJson(benchmark::State& s) {
    EncodeJson(s, Profile());
}
void BM_ProfileDecodeJson(benchmark::State& s) {
    DecodeJson(s, Profile());
}
void BM_LeagueEncodeJson(benchmark::State& s) {
    EncodeJson(s, League());
}
void BM_LeagueDecodeJson(benchmark::State& s) {
    DecodeJson(s, League());
}
void BM_ProfileSave(benchmark::State& s) {
    Save(s, Profile(), "player.bytes");
}
void BM_LeagueSave(benchmark::State& s) {
    Save(s, League(), "league.bytes");
}
void BM_ProfileLoad(benchmark::State& s) {
    Load(s, Profile(), "player.bytes");
}
void BM_LeagueLoad(benchmark::State& s) {
    Load(s, League(), "league.bytes");
}

// One pass covers both directions. Participants carry just three fields here, so the time is not
// directly comparable with the JSON league figures.
void BM_LeagueProtobufRoundTrip(benchmark::State& state) {
    ProtoModels::LeagueDAO league;
    for (int i = 0; i < 8; ++i) {
        auto* p = league.add_participants();
        p->set_name("选手 " + std::to_string(i));
        p->set_flag(10 + i);
        p->set_points(3 * i);
    }
    league.set_creationtime(638'400'000'000'000'003);
    ProtoSerializer serializer;
    for (auto _ : state) {
        std::string bytes = serializer.Serialize(league);
        benchmark::DoNotOptimize(serializer.Deserialize<ProtoModels::LeagueDAO>(bytes));
    }
}

}  // namespace

BENCHMARK(BM_ProfileEncodeJson);
BENCHMARK(BM_ProfileDecodeJson);
BENCHMARK(BM_LeagueEncodeJson);
BENCHMARK(BM_LeagueDecodeJson);
BENCHMARK(BM_ProfileSave)->ArgName("cloud")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LeagueSave)->ArgName("cloud")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LeagueLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LeagueProtobufRoundTrip);
