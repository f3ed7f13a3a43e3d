// The room server as the game uses it: the round trip of a small frame between two clients in
// one room, and how many rooms one server process keeps at a steady 60 frames a second. The
// benchmark starts its own server on a free loopback port (tools/setup.sh installs it).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/net/RoomClient.h"
#include "tests/support/RoomServer.h"

namespace {
using Clock = std::chrono::steady_clock;

testing_support::RoomServer& Server() {
    static testing_support::RoomServer* server = [] {
        setenv("COURTHERO_TEST_SOURCE_DIR", COURTHERO_BENCH_SOURCE_DIR, 0);
        auto* s = new testing_support::RoomServer();
        // Measured without the per-client rate cap: the round trip runs back to back.
        if (std::string err = s->Start({{"COURTHERO_MAX_MESSAGES_PER_SECOND", "1000000"}}); !err.empty())
            std::fprintf(stderr, "bench_net: %s\n", err.c_str());
        return s;
    }();
    return *server;
}

struct Client {
    std::unique_ptr<engine::RoomClient> room = engine::RoomClient::Create();
    int others = 0;
    std::vector<std::vector<std::uint8_t>> got;
    void Pump() {
        for (auto& e : room->Poll()) {
            if (e.kind == engine::RoomEvent::Kind::Members) others = e.otherMembers;
            if (e.kind == engine::RoomEvent::Kind::Message) got.push_back(std::move(e.bytes));
        }
    }
};

bool Pair(std::vector<Client>& clients, const std::string& app, double seconds = 20.0) {
    for (auto& c : clients) c.room->Connect(Server().url(), "match", app);
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        bool all = true;
        for (auto& c : clients) {
            c.Pump();
            all = all && c.others == 1;
        }
        if (all) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

void BM_RoomRoundTrip(benchmark::State& state) {
    std::vector<Client> pair(2);
    if (!Pair(pair, "bench-rtt")) {
        state.SkipWithError("no room");
        return;
    }
    const std::vector<std::uint8_t> frame = {16, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0x3F};
    std::vector<double> samples;
    auto await = [](Client& c) {
        const auto end = Clock::now() + std::chrono::seconds(5);
        while (c.got.empty() && Clock::now() < end) c.Pump();
        const bool ok = !c.got.empty();
        c.got.clear();
        return ok;
    };
    for (auto _ : state) {
        const auto start = Clock::now();
        pair[0].room->Send(frame);
        bool ok = await(pair[1]);
        pair[1].room->Send(frame);
        ok = ok && await(pair[0]);
        if (!ok) {
            state.SkipWithError("a frame was lost");
            return;
        }
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        samples.push_back(us);
        state.SetIterationTime(us / 1e6);
    }
    state.counters["median_us"] = Percentile(samples, 0.5);
    state.counters["p99_us"] = Percentile(samples, 0.99);
}
BENCHMARK(BM_RoomRoundTrip)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Takes in what every client has received, each frame's delay in milliseconds from the send time
// stamped into it to now, both counted from t0.
void CollectDelays(std::vector<Client>& clients, Clock::time_point t0, std::vector<double>& delays) {
    for (auto& c : clients) {
        c.Pump();
        const auto now = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count();
        for (auto& g : c.got) {
            long long s;
            std::memcpy(&s, g.data() + 12, sizeof s);
            delays.push_back(static_cast<double>(now - s) / 1000.0);
        }
        c.got.clear();
    }
}

// N rooms of two scripted clients, each sending a 20-byte frame every 1/60 s for two seconds;
// reports the share delivered and the delivery delay.
void BM_ConcurrentRooms(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<Client> clients(static_cast<std::size_t>(2 * rooms));
        if (!Pair(clients,
                  "bench-load-" + std::to_string(rooms) + "-" +
                      std::to_string(Clock::now().time_since_epoch().count()),
                  60.0)) {
            state.SkipWithError("not every client found its partner");
            return;
        }
        const int frames = 120;
        std::vector<double> delays;
        const auto t0 = Clock::now();
        int sent = 0;
        for (int f = 0; f < frames; ++f) {
            const auto due = t0 + std::chrono::microseconds(16667 * f);
            std::this_thread::sleep_until(due);
            const auto stamp =
                std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count();
            std::vector<std::uint8_t> frame(20, 0);
            std::memcpy(frame.data() + 12, &stamp, sizeof stamp);
            for (auto& c : clients) {
                c.room->Send(frame);
                ++sent;
            }
            CollectDelays(clients, t0, delays);
        }
        const auto drain = Clock::now() + std::chrono::seconds(2);
        while (static_cast<int>(delays.size()) < sent && Clock::now() < drain) {
            CollectDelays(clients, t0, delays);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        state.counters["delivered_pct"] = 100.0 * static_cast<double>(delays.size()) / sent;
        state.counters["delay_median_ms"] = Percentile(delays, 0.5);
        state.counters["delay_p99_ms"] = Percentile(delays, 0.99);
    }
}
BENCHMARK(BM_ConcurrentRooms)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
