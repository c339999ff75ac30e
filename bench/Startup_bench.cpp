// Start-up: from nothing to the first frame of a headless run (a world, the scene built from its
// content, one frame), for the loading scene and for the first level. The baseline, measured in the
// same run, is a frame of the same scene once it runs: the ratio is how many frames a start costs.
// first_ms is the very first start of the process, which also reads and checks the content files
// (later starts find them read).
//
// The sounds a heard start makes in the background: every clip synthesised on all threads, against
// the same clips read back from their cache file (the baseline).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/audio/ClipBuild.h"
#include "engine/scene/World.h"
#include "game/scenes/SceneCatalog.h"
#include "game/screens/SoundBank.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void StartToFirstFrame(benchmark::State& state, const char* scene) {
    double startMs = 0, frameMs = 0, firstMs = -1;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine::World world;
        RegisterScenes(world.Scenes());
        StartScene(world, scene);
        world.Frame(kFrame);
        const auto t1 = Clock::now();
        world.Frame(kFrame);
        const auto t2 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        if (firstMs < 0) firstMs = Ms(t0, t1);
        startMs += Ms(t0, t1);
        frameMs += Ms(t1, t2);
    }
    const double n = double(state.iterations());
    state.counters["start_ms"] = startMs / n;
    state.counters["first_ms"] = firstMs;
    state.counters["baseline_ms"] = frameMs / n;
    state.counters["ratio"] = startMs / frameMs;
}

void BM_HeadlessStartLoadingScene(benchmark::State& state) {
    StartToFirstFrame(state, "Loading");
}
BENCHMARK(BM_HeadlessStartLoadingScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_HeadlessStartLevel1(benchmark::State& state) {
    StartToFirstFrame(state, "Level1");
}
BENCHMARK(BM_HeadlessStartLevel1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_SoundsSynthesisedAgainstCached(benchmark::State& state) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("vexmoor-bench-sounds-" + std::to_string(::getpid()) + ".cache");
    engine::ClipBuild::Options cached;
    cached.sampleRate = kSoundRate;
    cached.cacheFile = file;
    engine::ClipBuild(SoundRecipes(), cached).Clips();  // the cache a first start leaves
    engine::ClipBuild::Options fresh;
    fresh.sampleRate = kSoundRate;
    double synthMs = 0, readMs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(engine::ClipBuild(SoundRecipes(), fresh).Clips().size());
        const auto t1 = Clock::now();
        engine::ClipBuild read(SoundRecipes(), cached);
        benchmark::DoNotOptimize(read.Clips().size());
        const auto t2 = Clock::now();
        if (read.Result().fromCache != int(read.Clips().size()))
            state.SkipWithError("the cache was not used");
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        synthMs += Ms(t0, t1);
        readMs += Ms(t1, t2);
    }
    const double n = double(state.iterations());
    state.counters["synthesis_ms"] = synthMs / n;
    state.counters["baseline_ms"] = readMs / n;
    state.counters["ratio"] = synthMs / readMs;
    std::filesystem::remove(file);
}
BENCHMARK(BM_SoundsSynthesisedAgainstCached)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
