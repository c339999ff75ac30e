// Battle frames with 250 to 30,000 enemy bullets in play (see BulletField.h), simulation only:
// everything a headless frame does (the bullets' flights, the physics step and its contacts, the
// recycling and refiring), against the same battle with no bullets at all, measured in the same run
// and interleaved frame by frame. ms against 16.7 is the share of a 60 Hz frame. Drawing the same
// numbers of bullets is measured apart, in Drawing_bench.cpp.

#include <benchmark/benchmark.h>

#include "bench/BenchClock.h"
#include "bench/BulletField.h"


namespace {

// Past the growth of the pools and the first contacts.
constexpr int kWarmFrames = 120;

void ReportField(benchmark::State& state, bench::BulletField& field) {
    state.counters["live_bullets"] = field.Live();
    state.counters["colliders"] = static_cast<double>(field.world.Physics().ColliderCount());
}

void BM_BattleSimulation(benchmark::State& state) {
    bench::BulletField field(static_cast<int>(state.range(0)));
    bench::BulletField quiet(0);
    for (int k = 0; k < kWarmFrames; ++k) field.Frame(), quiet.Frame();
    double seconds = 0, baselineSeconds = 0;
    for (auto _ : state) {
        baselineSeconds += bench::Timed([&] { quiet.Frame(); });
        const double s = bench::Timed([&] { field.Frame(); });
        seconds += s;
        state.SetIterationTime(s);
    }
    bench::ReportRatio(state, seconds, baselineSeconds);
    ReportField(state, field);
}
BENCHMARK(BM_BattleSimulation)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(10000)
    ->Arg(30000)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
