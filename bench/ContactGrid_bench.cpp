// Contact search per physics step: ContactGrid against a minimal flat grid measured in the same run.
//
// The flat grid is what a contact search cannot do better than by much: circles only, one cell per
// circle (cell = largest diameter), a 3x3 neighbourhood, structure-of-arrays throughout. It sorts its pair
// keys with the same kind of radix sort and diffs them against the previous step's keys the same way,
// so the ratio measures what ContactGrid pays for generality (boxes, rotation, layers, any size, any
// position), not a difference in sorting.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/physics/ContactGrid.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kHalfWidth = 3.4f;
constexpr float kHalfHeight = 6.0f;
constexpr float kStep = 0.02f;  // one physics step, seconds
constexpr int kCircles = 5000;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

/// Bullet-sized circles drifting about the play area and bouncing off its edges.
struct MovingCircles {
    std::vector<float> x, y, r, vx, vy;

    MovingCircles(int count, unsigned seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> px(-kHalfWidth, kHalfWidth), py(-kHalfHeight, kHalfHeight);
        std::uniform_real_distribution<float> radius(0.04f, 0.12f), speed(-3.0f, 3.0f);
        for (int k = 0; k < count; ++k) {
            x.push_back(px(rng)), y.push_back(py(rng)), r.push_back(radius(rng));
            vx.push_back(speed(rng)), vy.push_back(speed(rng));
        }
    }

    void Move() {
        for (std::size_t k = 0; k < x.size(); ++k) {
            x[k] += vx[k] * kStep, y[k] += vy[k] * kStep;
            if (std::fabs(x[k]) > kHalfWidth) vx[k] = -vx[k];
            if (std::fabs(y[k]) > kHalfHeight) vy[k] = -vy[k];
        }
    }
};

/// LSD radix sort of 64-bit keys over the bytes that vary.
void RadixSort(std::vector<std::uint64_t>& keys, std::vector<std::uint64_t>& scratch) {
    std::uint64_t all = ~std::uint64_t{0}, any = 0;
    for (const std::uint64_t k : keys) all &= k, any |= k;
    scratch.resize(keys.size());
    std::uint64_t* src = keys.data();
    std::uint64_t* dst = scratch.data();
    for (int shift = 0; shift < 64; shift += 8) {
        if (((all ^ any) >> shift & 0xFFu) == 0) continue;
        std::uint32_t count[256] = {};
        for (std::size_t i = 0; i < keys.size(); ++i) ++count[src[i] >> shift & 0xFFu];
        std::uint32_t sum = 0;
        for (std::uint32_t& c : count) {
            const std::uint32_t here = c;
            c = sum, sum += here;
        }
        for (std::size_t i = 0; i < keys.size(); ++i) dst[count[src[i] >> shift & 0xFFu]++] = src[i];
        std::swap(src, dst);
    }
    if (src != keys.data()) std::memcpy(keys.data(), src, keys.size() * sizeof(std::uint64_t));
}

/// The baseline: a flat uniform grid over circles, rebuilt by counting sort each step.
class FlatGrid {
public:
    /// Sorted keys of the overlapping pairs (circle index = key) and the keys that began this step.
    void Step(const MovingCircles& c) {
        const int n = static_cast<int>(c.x.size());
        float minX = c.x[0], minY = c.y[0], maxX = c.x[0], maxY = c.y[0], maxR = 0;
        for (int i = 0; i < n; ++i) {
            minX = std::min(minX, c.x[i]), maxX = std::max(maxX, c.x[i]);
            minY = std::min(minY, c.y[i]), maxY = std::max(maxY, c.y[i]);
            maxR = std::max(maxR, c.r[i]);
        }
        const float cell = 2 * maxR, inv = 1 / cell;
        const int w = static_cast<int>((maxX - minX) * inv) + 1,
                  h = static_cast<int>((maxY - minY) * inv) + 1;
        start_.assign(static_cast<std::size_t>(w) * h + 1, 0);
        cellOf_.resize(n);
        for (int i = 0; i < n; ++i) {
            const int cx = static_cast<int>((c.x[i] - minX) * inv),
                      cy = static_cast<int>((c.y[i] - minY) * inv);
            cellOf_[i] = cy * w + cx;
            ++start_[cellOf_[i] + 1];
        }
        for (std::size_t k = 1; k < start_.size(); ++k) start_[k] += start_[k - 1];
        sx_.resize(n), sy_.resize(n), sr_.resize(n), id_.resize(n);
        fill_.assign(start_.begin(), start_.end() - 1);
        for (int i = 0; i < n; ++i) {
            const int at = fill_[cellOf_[i]]++;
            sx_[at] = c.x[i], sy_[at] = c.y[i], sr_[at] = c.r[i], id_[at] = static_cast<std::uint32_t>(i);
        }
        std::swap(previous_, pairs_);
        pairs_.clear();
        for (int cy = 0; cy < h; ++cy) {
            for (int cx = 0; cx < w; ++cx) {
                const int here = cy * w + cx;
                for (int p = start_[here]; p < start_[here + 1]; ++p) {
                    Against(p, p + 1, start_[here + 1]);
                    // Half of the neighbourhood, so each pair of cells is visited once.
                    if (cx + 1 < w) Against(p, start_[here + 1], start_[here + 2]);
                    if (cy + 1 < h) {
                        const int up = here + w;
                        Against(p, start_[up - (cx > 0 ? 1 : 0)], start_[up + (cx + 1 < w ? 2 : 1)]);
                    }
                }
            }
        }
        RadixSort(pairs_, scratch_);
        begins_.clear();
        std::set_difference(pairs_.begin(), pairs_.end(), previous_.begin(), previous_.end(),
                            std::back_inserter(begins_));
    }

    const std::vector<std::uint64_t>& Pairs() const { return pairs_; }
    const std::vector<std::uint64_t>& Begins() const { return begins_; }

private:
    void Against(int p, int from, int to) {
        const float x = sx_[p], y = sy_[p], r = sr_[p];
        for (int q = from; q < to; ++q) {
            const float dx = sx_[q] - x, dy = sy_[q] - y, rs = sr_[q] + r;
            if (dx * dx + dy * dy < rs * rs) {
                const std::uint32_t a = std::min(id_[p], id_[q]), b = std::max(id_[p], id_[q]);
                pairs_.push_back(std::uint64_t{a} << 32 | b);
            }
        }
    }

    std::vector<int> start_, fill_, cellOf_;
    std::vector<float> sx_, sy_, sr_;
    std::vector<std::uint32_t> id_;
    std::vector<std::uint64_t> pairs_, previous_, begins_, scratch_;
};

/// The engine's side of a step: hand every collider over, find the overlaps, diff against the last step.
struct GridStep {
    engine::ContactGrid grid;
    engine::LayerMatrix layers;
    std::vector<engine::Overlap> current, previous, begins;

    void Finish() {
        std::swap(previous, current);
        grid.FindOverlaps(layers, current);
        engine::BeginContacts(current, previous, begins);
    }

    void Step(const MovingCircles& c) {
        grid.Clear();
        for (std::size_t k = 0; k < c.x.size(); ++k) {
            grid.Add({static_cast<std::uint32_t>(k), 0, false, c.x[k], c.y[k], c.r[k], 0, 0, 0});
        }
        Finish();
    }
};

void ReportRatio(benchmark::State& state, double gridSeconds, double baselineSeconds, double pairs,
                 double begins) {
    const double steps = static_cast<double>(state.iterations());
    state.counters["grid_ms"] = gridSeconds / steps * 1e3;
    state.counters["baseline_ms"] = baselineSeconds / steps * 1e3;
    state.counters["ratio"] = gridSeconds / baselineSeconds;
    state.counters["pairs"] = pairs / steps;
    state.counters["begins"] = begins / steps;
}

void BM_FlatGridBaseline(benchmark::State& state) {
    MovingCircles circles(kCircles, 1);
    FlatGrid flat;
    double pairs = 0, begins = 0;
    for (auto _ : state) {
        circles.Move();
        const auto t0 = Clock::now();
        flat.Step(circles);
        state.SetIterationTime(Seconds(t0, Clock::now()));
        pairs += static_cast<double>(flat.Pairs().size());
        begins += static_cast<double>(flat.Begins().size());
    }
    state.counters["pairs"] = pairs / static_cast<double>(state.iterations());
    state.counters["begins"] = begins / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FlatGridBaseline)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ContactGridCircles(benchmark::State& state) {
    MovingCircles circles(kCircles, 1);
    FlatGrid flat;
    GridStep engineStep;
    // Both searches must find the same contacts, or the comparison means nothing.
    for (int warm = 0; warm < 3; ++warm) {
        circles.Move();
        flat.Step(circles);
        engineStep.Step(circles);
    }
    std::vector<std::uint64_t> keys;
    for (const engine::Overlap& o : engineStep.current) keys.push_back(o.key);
    if (keys != flat.Pairs()) {
        state.SkipWithError("ContactGrid and the flat grid disagree");
        return;
    }
    double gridSeconds = 0, baselineSeconds = 0, pairs = 0, begins = 0;
    for (auto _ : state) {
        circles.Move();
        // Interleaved, so both see the same scene and the same state of the machine.
        const auto t0 = Clock::now();
        flat.Step(circles);
        const auto t1 = Clock::now();
        engineStep.Step(circles);
        const auto t2 = Clock::now();
        baselineSeconds += Seconds(t0, t1);
        gridSeconds += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t1, t2));
        pairs += static_cast<double>(engineStep.current.size());
        begins += static_cast<double>(engineStep.begins.size());
        if (engineStep.begins.size() != flat.Begins().size()) {
            state.SkipWithError("begin contacts differ");
            break;
        }
    }
    ReportRatio(state, gridSeconds, baselineSeconds, pairs, begins);
}
BENCHMARK(BM_ContactGridCircles)->UseManualTime()->Unit(benchmark::kMillisecond);

/// A busy battle: the ship, both sides' bullets (some already past the edges), a formation of chickens,
/// spinning items, the boss and a blast that grows to radius 3 and starts again.
class Battle {
public:
    enum Layer : std::uint8_t { kShip, kPlayerBullet, kChicken, kEnemyBullet, kItem, kBoss, kBlast };

    explicit Battle(unsigned seed) : rng_(seed) {
        Spawn(kShip, 1, 0.3f, 0.0f);
        Spawn(kBoss, 1, 1.5f, 0.0f);
        Spawn(kBlast, 1, 0.1f, 0.0f);
        Spawn(kPlayerBullet, 2200, 0.05f, 0.1f);
        Spawn(kEnemyBullet, 2200, 0.08f, 0.15f);
        Spawn(kChicken, 500, 0.35f, 0.5f);
        Spawn(kItem, 95, 0.15f, 0.25f);
    }

    void Matrix(engine::LayerMatrix& m) const {
        for (int a = 0; a <= kBlast; ++a) {
            for (int b = a; b <= kBlast; ++b) m.Set(a, b, false);
        }
        m.Set(kShip, kEnemyBullet, true);
        m.Set(kShip, kChicken, true);
        m.Set(kShip, kItem, true);
        m.Set(kShip, kBoss, true);
        m.Set(kPlayerBullet, kChicken, true);
        m.Set(kPlayerBullet, kBoss, true);
        m.Set(kBlast, kChicken, true);
        m.Set(kBlast, kEnemyBullet, true);
    }

    void Move() {
        ++step_;
        for (Body& b : bodies_) {
            b.x += b.vx * kStep, b.y += b.vy * kStep, b.rotation += b.spin * kStep;
            // Bullets fly on up to two units past the edges before they come round again.
            if (b.y > kHalfHeight + 2) b.y -= 2 * kHalfHeight + 4;
            if (b.y < -kHalfHeight - 2) b.y += 2 * kHalfHeight + 4;
            if (std::fabs(b.x) > kHalfWidth + 2) b.vx = -b.vx;
        }
        Body& blast = bodies_[2];
        blast.radius = 0.05f * static_cast<float>(step_ % 60 + 1);          // grows to 3 over 60 steps
        bodies_[1].x = 2.0f * std::sin(0.02f * static_cast<float>(step_));  // the boss sways
    }

    void Fill(engine::ContactGrid& grid) const {
        grid.Clear();
        for (std::size_t k = 0; k < bodies_.size(); ++k) {
            const Body& b = bodies_[k];
            grid.Add({keys_[k], b.layer, b.box, b.x, b.y, b.radius, b.hx, b.hy, b.rotation});
        }
    }

    /// Every body as a circle around it: what the flat grid can take.
    void FillCircles(MovingCircles& c) const {
        for (std::size_t k = 0; k < bodies_.size(); ++k) {
            const Body& b = bodies_[k];
            c.x[k] = b.x, c.y[k] = b.y, c.r[k] = b.box ? std::hypot(b.hx, b.hy) : b.radius;
        }
    }

    std::size_t Count() const { return bodies_.size(); }

private:
    struct Body {
        std::uint8_t layer;
        bool box;
        float x, y, vx, vy, radius, hx, hy, rotation, spin;
    };

    void Spawn(Layer layer, int count, float minSize, float maxSize) {
        std::uniform_real_distribution<float> px(-kHalfWidth, kHalfWidth), py(-kHalfHeight, kHalfHeight);
        std::uniform_real_distribution<float> unit(0, 1);
        for (int k = 0; k < count; ++k) {
            Body b{layer, layer == kItem || layer == kShip, px(rng_), py(rng_), 0, 0, 0, 0, 0, 0, 0};
            const float size = minSize + (maxSize - minSize) * unit(rng_);
            b.radius = size, b.hx = size, b.hy = size * 0.6f;
            if (layer == kPlayerBullet) b.vx = unit(rng_) - 0.5f, b.vy = 12;
            if (layer == kEnemyBullet) b.vx = 4 * unit(rng_) - 2, b.vy = -4 - 2 * unit(rng_);
            if (layer == kChicken) b.vx = 2 * unit(rng_) - 1, b.vy = 0.5f * unit(rng_) - 0.25f;
            if (layer == kItem) b.vy = -1.5f, b.spin = 180 * unit(rng_);
            if (layer == kShip) b.y = -4.5f, b.x = 0;
            if (layer == kBoss) b.y = 3.5f, b.x = 0;
            if (layer == kBlast) b.y = 1.0f, b.x = -1.0f;
            bodies_.push_back(b);
            keys_.push_back(static_cast<std::uint32_t>(keys_.size() * 3 + 17));
        }
    }

    std::mt19937 rng_;
    std::vector<Body> bodies_;
    std::vector<std::uint32_t> keys_;
    unsigned step_ = 0;
};

void BM_ContactGridMixed(benchmark::State& state) {
    Battle battle(2);
    GridStep engineStep;
    battle.Matrix(engineStep.layers);
    // The reference: the flat grid on as many plain moving circles, as in the circle benchmark.
    MovingCircles circles(static_cast<int>(battle.Count()), 1);
    FlatGrid flat;
    double gridSeconds = 0, baselineSeconds = 0, pairs = 0, begins = 0;
    for (auto _ : state) {
        battle.Move();
        circles.Move();
        const auto t0 = Clock::now();
        flat.Step(circles);
        const auto t1 = Clock::now();
        battle.Fill(engineStep.grid);
        engineStep.Finish();
        const auto t2 = Clock::now();
        baselineSeconds += Seconds(t0, t1);
        gridSeconds += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t1, t2));
        pairs += static_cast<double>(engineStep.current.size());
        begins += static_cast<double>(engineStep.begins.size());
    }
    ReportRatio(state, gridSeconds, baselineSeconds, pairs, begins);
    state.counters["proxies"] = static_cast<double>(battle.Count());
}
BENCHMARK(BM_ContactGridMixed)->UseManualTime()->Unit(benchmark::kMillisecond);

// Why the engine cannot simply use the flat grid: one cell size for all, set by the largest circle.
void BM_FlatGridOnBattle(benchmark::State& state) {
    Battle battle(2);
    MovingCircles circles(static_cast<int>(battle.Count()), 1);
    FlatGrid flat;
    for (auto _ : state) {
        battle.Move();
        battle.FillCircles(circles);
        const auto t0 = Clock::now();
        flat.Step(circles);
        state.SetIterationTime(Seconds(t0, Clock::now()));
    }
    state.counters["proxies"] = static_cast<double>(battle.Count());
}
BENCHMARK(BM_FlatGridOnBattle)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
