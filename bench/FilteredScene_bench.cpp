// A battle's contacts with collision filtering, against Box2D 2.4 with the same filter as category and
// mask bits, on the same seeded scene, interleaved step by step: thousands of enemy bullets raining on
// the ship, hundreds of player bullets climbing into a formation of tens of chickens, coins drifting
// down. Only four pairs of layers can touch (ship and enemy bullet, ship and chicken, ship and coin,
// player bullet and chicken), so bullets never look at bullets. Both sides report their begin
// contacts: they must agree, but for the odd pair that only just touches (Box2D counts touching as
// overlapping).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/Box2dSensors.h"
#include "bench/EngineContacts.h"
#include "bench/MovingCircles.h"
#include "engine/core/Random.h"

namespace {

enum Layer : std::uint8_t { kShip, kPlayerBullet, kChicken, kEnemyBullet, kCoin, kLayers };

/// Which layers each layer touches.
std::uint16_t Touches(Layer layer) {
    switch (layer) {
        case kShip:
            return 1u << kEnemyBullet | 1u << kChicken | 1u << kCoin;
        case kPlayerBullet:
            return 1u << kChicken;
        case kChicken:
            return 1u << kShip | 1u << kPlayerBullet;
        case kEnemyBullet:
            return 1u << kShip;
        case kCoin:
            return 1u << kShip;
        default:
            return 0;
    }
}

/// The scene, structure of arrays; bullets and coins bounce off the edges of the play area, so that
/// the counts hold and nothing has to be teleported.
struct FilteredScene {
    std::vector<float> x, y, vx, vy, radius;
    std::vector<Layer> layer;
    int step = 0;

    FilteredScene(int enemyBullets, int playerBullets, int chickens, int coins, std::uint64_t seed) {
        engine::Random random(seed);
        auto add = [&](Layer l, float px, float py, float velocityX, float velocityY, float r) {
            x.push_back(px), y.push_back(py), vx.push_back(velocityX), vy.push_back(velocityY);
            radius.push_back(r), layer.push_back(l);
        };
        add(kShip, 0.0f, -4.0f, 0.0f, 0.0f, 0.3f);
        for (int k = 0; k < chickens; ++k) {
            add(kChicken, -2.8f + 0.7f * float(k % 9), 1.0f + 0.8f * float(k / 9), 0.0f, 0.0f, 0.3f);
        }
        const float w = bench::kWorldHalfWidth, h = bench::kWorldHalfHeight;
        for (int k = 0; k < enemyBullets; ++k) {
            add(kEnemyBullet, random.Range(-w, w), random.Range(-h, h), random.Range(-1.5f, 1.5f),
                random.Range(-5.0f, -2.0f), random.Range(0.06f, 0.12f));
        }
        for (int k = 0; k < playerBullets; ++k) {
            add(kPlayerBullet, random.Range(-w, w), random.Range(-h, h), random.Range(-0.5f, 0.5f), 12.0f,
                0.05f);
        }
        for (int k = 0; k < coins; ++k) {
            add(kCoin, random.Range(-w, w), random.Range(-h, h), 0.0f, -1.5f, 0.15f);
        }
    }

    std::size_t Count() const { return x.size(); }

    void Move() {
        ++step;
        const float t = float(step) * bench::kStepSeconds;
        const float w = bench::kWorldHalfWidth, h = bench::kWorldHalfHeight;
        for (std::size_t k = 0; k < x.size(); ++k) {
            switch (layer[k]) {
                case kShip:
                    x[k] = 2.5f * std::sin(t * 1.5f);
                    break;  // swept from side to side
                case kChicken:
                    x[k] += 0.01f * std::cos(t * 2.0f);
                    break;  // the formation sways
                default:
                    x[k] += vx[k] * bench::kStepSeconds, y[k] += vy[k] * bench::kStepSeconds;
                    if ((x[k] < -w && vx[k] < 0) || (x[k] > w && vx[k] > 0)) vx[k] = -vx[k];
                    if ((y[k] < -h && vy[k] < 0) || (y[k] > h && vy[k] > 0)) vy[k] = -vy[k];
            }
        }
    }
};

void Fill(const FilteredScene& scene, bench::EngineContacts& engineStep) {
    engineStep.grid.Clear();
    for (std::size_t k = 0; k < scene.Count(); ++k) {
        engineStep.grid.Add({static_cast<std::uint32_t>(k + 1), scene.layer[k], false, scene.x[k], scene.y[k],
                             scene.radius[k], 0, 0, 0});
    }
}

#if VEXMOOR_HAVE_BOX2D
void BM_FilteredScene(benchmark::State& state) {
    const int enemyBullets = static_cast<int>(state.range(0));
    FilteredScene scene(enemyBullets, enemyBullets / 10, 45, 60, 11);
    bench::EngineContacts engineStep;
    for (int a = 0; a < kLayers; ++a) {
        for (int b = 0; b < kLayers; ++b) engineStep.layers.Set(a, b, (Touches(Layer(a)) >> b & 1u) != 0);
    }
    bench::Box2dSensors box2d;
    for (std::size_t k = 0; k < scene.Count(); ++k) {
        box2d.Add(scene.x[k], scene.y[k], scene.radius[k], std::uint16_t(1u << scene.layer[k]),
                  Touches(scene.layer[k]));
    }
    double seconds = 0, baselineSeconds = 0, begins = 0, baselineBegins = 0;
    for (auto _ : state) {
        scene.Move();
        std::uint64_t found = 0;
        baselineSeconds += bench::Timed([&] { found = box2d.Step(scene.x, scene.y, bench::kStepSeconds); });
        const double s = bench::Timed([&] {
            Fill(scene, engineStep);
            engineStep.Finish();
        });
        seconds += s;
        state.SetIterationTime(s);
        begins += static_cast<double>(engineStep.begins.size());
        baselineBegins += static_cast<double>(found);
    }
    bench::ReportRatio(state, seconds, baselineSeconds);
    const double steps = static_cast<double>(state.iterations());
    state.counters["begins"] = begins / steps;
    state.counters["baseline_begins"] = baselineBegins / steps;
    state.counters["proxies"] = static_cast<double>(scene.Count());
}
BENCHMARK(BM_FilteredScene)
    ->Arg(2000)
    ->Arg(8000)
    ->Iterations(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
#else
void BM_FilteredScene(benchmark::State& state) {
    state.SkipWithError("Box2D is not installed (scripts/install-deps installs libbox2d-dev)");
}
BENCHMARK(BM_FilteredScene)->Arg(2000)->Arg(8000);
#endif

}  // namespace
