// The cost of the heaviest battle frame: the rapid gun at level 12 into a 40-chicken formation that
// shoots back, a boss firing pattern 8 over overlapping pattern-3 sweeps (see tests/alloc/HeavyBattle.h).
//
// The baseline, measured in the same run and interleaved frame by frame, is the same scene at rest:
// the formation, the boss and the ship in place, nobody firing. The ratio is what the bullets, their
// contacts and their recycling cost on top of the scene itself; ms_per_frame against 16.7 ms is the
// share of a 60 Hz frame.

#include <benchmark/benchmark.h>

#include <chrono>

#include "tests/alloc/HeavyBattle.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void BM_HeaviestBattleFrame(benchmark::State& state) {
    heavy::Battle heavyBattle(true);
    heavy::Battle quiet(false);
    // Past the growth of the pools: from here on every frame reuses what is there.
    for (int i = 0; i < 3600; ++i) {
        heavyBattle.Frame();
        quiet.Frame();
    }
    double heavySeconds = 0, quietSeconds = 0, bullets = 0, samples = 0;
    const std::uint64_t contactsBefore = heavyBattle.world.Physics().ContactsReported();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        heavyBattle.Frame();
        const auto t1 = Clock::now();
        quiet.Frame();
        const auto t2 = Clock::now();
        heavySeconds += Seconds(t0, t1);
        quietSeconds += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
        // Counting walks the scene, so it stays outside the timed frames.
        bullets += heavyBattle.LiveBullets();
        ++samples;
    }
    const double frames = double(state.iterations());
    state.counters["ms_per_frame"] = heavySeconds / frames * 1e3;
    state.counters["baseline_ms"] = quietSeconds / frames * 1e3;
    state.counters["ratio"] = heavySeconds / quietSeconds;
    state.counters["live_bullets"] = bullets / samples;
    state.counters["contacts_per_frame"] =
        double(heavyBattle.world.Physics().ContactsReported() - contactsBefore) / frames;
    state.counters["colliders"] = double(heavyBattle.world.Physics().ColliderCount());
}
BENCHMARK(BM_HeaviestBattleFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3000);

}  // namespace
