// The contact step on equal moving circles (see MovingCircles.h), 20 to 20,000 of them (a real battle
// holds 20 to 250, a crowd test thousands), against
// the flat grid measured in the same run and interleaved step by step. Three subjects:
//   ContactSearch  the engine's grid and begin detection, handed the circles as proxies;
//   ContactWorld   the whole Physics2D step of a world whose objects carry the circles as colliders
//                  (gathering their shapes, the search, dispatch);
//   Box2dSensors   Box2D 2.4 with a sensor per circle (skipped where Box2D is not installed).
// Each reports its begin contacts beside the flat grid's: the engine's must be the same, step for step.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/Box2dSensors.h"
#include "bench/EngineContacts.h"
#include "bench/FlatGrid.h"
#include "bench/MovingCircles.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"

namespace {

constexpr std::uint64_t kSeed = 7;
// Enough steps for the first overlaps to settle into a steady stream of begins.
constexpr int kWarmSteps = 30;

void ReportBegins(benchmark::State& state, double begins, double baselineBegins) {
    const double steps = static_cast<double>(state.iterations());
    state.counters["begins"] = begins / steps;
    state.counters["baseline_begins"] = baselineBegins / steps;
}

void BM_ContactSearch(benchmark::State& state) {
    bench::MovingCircles circles(static_cast<int>(state.range(0)), kSeed);
    bench::FlatGrid flat;
    bench::EngineContacts engineStep;
    for (int k = 0; k < kWarmSteps; ++k) {
        circles.Move();
        flat.Step(circles);
        engineStep.Step(circles);
    }
    double seconds = 0, baselineSeconds = 0, begins = 0, baselineBegins = 0;
    for (auto _ : state) {
        circles.Move();
        baselineSeconds += bench::Timed([&] { flat.Step(circles); });
        const double s = bench::Timed([&] { engineStep.Step(circles); });
        seconds += s;
        state.SetIterationTime(s);
        begins += static_cast<double>(engineStep.begins.size());
        baselineBegins += static_cast<double>(flat.Begins().size());
        if (engineStep.begins.size() != flat.Begins().size()) {
            state.SkipWithError("the engine and the flat grid found different begin contacts");
            return;
        }
    }
    bench::ReportRatio(state, seconds, baselineSeconds);
    ReportBegins(state, begins, baselineBegins);
}
BENCHMARK(BM_ContactSearch)
    ->Arg(20)
    ->Arg(50)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ContactWorld(benchmark::State& state) {
    bench::MovingCircles circles(static_cast<int>(state.range(0)), kSeed);
    bench::FlatGrid flat;
    engine::World world;
    world.Physics().gravity = 0;
    std::vector<engine::GameObject*> objects;
    for (std::size_t k = 0; k < circles.Count(); ++k) {
        engine::GameObject& o = world.CreateObject("Circle");
        o.AddComponent<engine::CircleCollider2D>().radius = bench::kCircleRadius;
        objects.push_back(&o);
    }
    auto place = [&] {
        for (std::size_t k = 0; k < circles.Count(); ++k)
            objects[k]->SetPosition({circles.x[k], circles.y[k], 0});
    };
    for (int k = 0; k < kWarmSteps; ++k) {
        circles.Move();
        place();
        world.Physics().Step(bench::kStepSeconds);
        flat.Step(circles);
    }
    double seconds = 0, baselineSeconds = 0, begins = 0, baselineBegins = 0;
    for (auto _ : state) {
        circles.Move();
        place();
        baselineSeconds += bench::Timed([&] { flat.Step(circles); });
        const std::uint64_t before = world.Physics().ContactsReported();
        const double s = bench::Timed([&] { world.Physics().Step(bench::kStepSeconds); });
        seconds += s;
        state.SetIterationTime(s);
        begins += static_cast<double>(world.Physics().ContactsReported() - before);
        baselineBegins += static_cast<double>(flat.Begins().size());
    }
    bench::ReportRatio(state, seconds, baselineSeconds);
    ReportBegins(state, begins, baselineBegins);
}
BENCHMARK(BM_ContactWorld)
    ->Arg(20)
    ->Arg(50)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

#if VEXMOOR_HAVE_BOX2D
void BM_Box2dSensors(benchmark::State& state) {
    bench::MovingCircles circles(static_cast<int>(state.range(0)), kSeed);
    bench::FlatGrid flat;
    bench::Box2dSensors box2d;
    for (std::size_t k = 0; k < circles.Count(); ++k)
        box2d.Add(circles.x[k], circles.y[k], bench::kCircleRadius);
    // Box2D's first step makes every contact; two steps are warm enough and save seconds.
    for (int k = 0; k < 2; ++k) {
        circles.Move();
        flat.Step(circles);
        box2d.Step(circles.x, circles.y, bench::kStepSeconds);
    }
    double seconds = 0, baselineSeconds = 0, begins = 0, baselineBegins = 0;
    for (auto _ : state) {
        circles.Move();
        baselineSeconds += bench::Timed([&] { flat.Step(circles); });
        std::uint64_t found = 0;
        const double s = bench::Timed([&] { found = box2d.Step(circles.x, circles.y, bench::kStepSeconds); });
        seconds += s;
        state.SetIterationTime(s);
        begins += static_cast<double>(found);
        baselineBegins += static_cast<double>(flat.Begins().size());
    }
    bench::ReportRatio(state, seconds, baselineSeconds);
    ReportBegins(state, begins, baselineBegins);
}
// Box2D needs over a tenth of a second a step with 5,000 sensors, seconds with 20,000: a fixed, small
// number of steps.
BENCHMARK(BM_Box2dSensors)
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Box2dSensors)->Arg(20000)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
#else
void BM_Box2dSensors(benchmark::State& state) {
    state.SkipWithError("Box2D is not installed (scripts/install-deps installs libbox2d-dev)");
}
BENCHMARK(BM_Box2dSensors)->Arg(1000)->Arg(5000)->Arg(20000);
#endif

}  // namespace
