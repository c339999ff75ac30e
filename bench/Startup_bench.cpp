// Start-up: from the launch of the game binary to its first frame, headless, for the loading scene
// and for the first level. Each start is a fresh process of the real binary (beside the benchmarks,
// as the build leaves it), which reports the moment of its first frame on its start-up timeline
// (VEXMOOR_TIMELINE holding the launch instant): the start a player or a test waits for, linking,
// reading the content and building the scene included, its exit left out. The baseline, measured
// in the same run, is a frame of the same scene once it runs: the ratio is how many frames a start
// costs. bare_ms is the launch to the program's load alone (exec and dynamic linking).
//
// The sounds a heard start makes in the background: every clip synthesised on all threads, against
// the same clips read back from their cache file (the baseline).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/ClipBuild.h"
#include "engine/scene/World.h"
#include "game/scenes/SceneCatalog.h"
#include "game/sound/SoundBank.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The game binary the build puts one folder above the benchmarks.
std::filesystem::path GameBinary() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path().parent_path() / "vexmoor";
}

// The milliseconds of `step` on a timeline the game printed ("  12.3 ms  first frame shown  +0.1").
double StepMs(const std::string& timeline, const std::string& step) {
    const std::size_t at = timeline.find(" ms  " + step);
    if (at == std::string::npos) return -1;
    const std::size_t line = timeline.rfind('\n', at);
    return std::atof(timeline.c_str() + (line == std::string::npos ? 0 : line + 1));
}

struct Start {
    double firstFrameMs = -1;
    double loadedMs = -1;
};

// One headless start of `game` on `scene`, timed from its launch by its own timeline.
Start LaunchOnce(const std::filesystem::path& game, const char* scene) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files, out[1], 2);
    posix_spawn_file_actions_addclose(&files, out[0]);
    posix_spawn_file_actions_addclose(&files, out[1]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("VEXMOOR_TIMELINE=", 0) != 0) env.emplace_back(*e);
    const auto wall = std::chrono::system_clock::now().time_since_epoch();
    env.push_back("VEXMOOR_TIMELINE=" +
                  std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(wall).count()));
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = game.string(), headless = "--headless", frames = "--frames", one = "1",
                sceneFlag = "--scene", sceneName = scene;
    char* argv[] = {program.data(),   headless.data(),  frames.data(), one.data(),
                    sceneFlag.data(), sceneName.data(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&files);
    close(out[1]);
    std::string timeline;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) timeline.append(buffer, std::size_t(n));
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return {StepMs(timeline, "first frame shown"), StepMs(timeline, "program loaded")};
}

// A frame of `scene` once it runs, in this process.
double OneFrameMs(const char* scene) {
    engine::World world;
    RegisterScenes(world.Scenes());
    StartScene(world, scene);
    for (int i = 0; i < 3; ++i) world.Frame(kFrame);
    const auto t0 = Clock::now();
    world.Frame(kFrame);
    return Ms(t0, Clock::now());
}

void StartToFirstFrame(benchmark::State& state, const char* scene) {
    const std::filesystem::path game = GameBinary();
    if (game.empty() || !std::filesystem::exists(game)) {
        state.SkipWithError("no game binary beside the benchmarks (build the vexmoor target)");
        return;
    }
    double startMs = 0, frameMs = 0, bareMs = 0, firstMs = -1;
    for (auto _ : state) {
        const Start start = LaunchOnce(game, scene);
        if (start.firstFrameMs < 0 || start.loadedMs < 0) {
            state.SkipWithError("the game did not run, or printed no start-up timeline");
            return;
        }
        state.SetIterationTime(start.firstFrameMs / 1e3);
        if (firstMs < 0) firstMs = start.firstFrameMs;
        startMs += start.firstFrameMs;
        bareMs += start.loadedMs;
        frameMs += OneFrameMs(scene);
    }
    const double n = double(state.iterations());
    state.counters["ms"] = startMs / n;
    state.counters["first_ms"] = firstMs;
    state.counters["bare_ms"] = bareMs / n;
    state.counters["baseline_ms"] = frameMs / n;
    state.counters["ratio"] = startMs / frameMs;
}

void BM_HeadlessStartLoadingScene(benchmark::State& state) {
    StartToFirstFrame(state, "Loading");
}
BENCHMARK(BM_HeadlessStartLoadingScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_HeadlessStartLevel1(benchmark::State& state) {
    StartToFirstFrame(state, "Level1");
}
BENCHMARK(BM_HeadlessStartLevel1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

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
