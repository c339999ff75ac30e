// What waits in the pools costs a frame nothing: the heaviest battle frame (tests/alloc/HeavyBattle.h)
// with its pools as play grows them, against the same battle with 30,000 more recycled bullets
// waiting in them. Interleaved frame by frame in the same run; the ratio should stay near 1.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "tests/alloc/HeavyBattle.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Spawns `count` instances of the battle's bullet templates far off the view and recycles them all,
// as a long game would leave its pools.
void FillPools(heavy::Battle& battle, int count) {
    std::vector<const engine::GameObject*> bullets;
    for (const engine::GameObject* o : battle.world.Roots())
        if (o->IsTemplate() && (o->Name() == "PlayerBullet1" || o->Name() == "BossBullet"))
            bullets.push_back(o);
    std::vector<engine::GameObject*> spawned;
    spawned.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        spawned.push_back(&battle.world.Spawn(*bullets[std::size_t(i) % bullets.size()], {100, 100, 0}));
    for (engine::GameObject* o : spawned) battle.world.Recycle(*o);
}

void BM_FrameWithFullPools(benchmark::State& state) {
    heavy::Battle small(true);
    heavy::Battle full(true);
    FillPools(full, int(state.range(0)));
    for (int i = 0; i < 3600; ++i) {
        small.Frame();
        full.Frame();
    }
    double smallSeconds = 0, fullSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        full.Frame();
        const auto t1 = Clock::now();
        small.Frame();
        const auto t2 = Clock::now();
        fullSeconds += Seconds(t0, t1);
        smallSeconds += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
    }
    const double frames = double(state.iterations());
    state.counters["ms_per_frame"] = fullSeconds / frames * 1e3;
    state.counters["baseline_ms"] = smallSeconds / frames * 1e3;
    state.counters["ratio"] = fullSeconds / smallSeconds;
    state.counters["pooled"] = double(full.world.PooledCount());
    state.counters["baseline_pooled"] = double(small.world.PooledCount());
    state.counters["live_bullets"] = double(full.LiveBullets());
}
BENCHMARK(BM_FrameWithFullPools)
    ->Arg(30000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2000);

}  // namespace
