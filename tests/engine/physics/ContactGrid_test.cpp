#include "engine/physics/ContactGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/ContactHistory.h"
#include "tests/support/ContactProxies.h"

using engine::ContactGrid;
using engine::ContactProxy;
using engine::LayerMatrix;
using engine::Overlap;
using support::Circle;

namespace {

ContactProxy Box(std::uint32_t key, float x, float y, float hx, float hy, float degrees,
                 std::uint8_t layer = 0) {
    return {key, layer, true, x, y, 0.0f, hx, hy, degrees};
}

// The grid's pairs in key order (it hands them out in an order of its own).
std::vector<Overlap> Find(ContactGrid& grid, const LayerMatrix& layers = {}) {
    std::vector<Overlap> out;
    grid.FindOverlaps(layers, out);
    std::sort(out.begin(), out.end(), [](const Overlap& l, const Overlap& r) { return l.key < r.key; });
    return out;
}

std::vector<Overlap> FindAll(const std::vector<ContactProxy>& proxies, const LayerMatrix& layers = {},
                             float cellSize = 0.0f) {
    ContactGrid grid;
    grid.SetCellSize(cellSize);
    for (const ContactProxy& p : proxies) grid.Add(p);
    return Find(grid, layers);
}

// Every pair against every pair, with the same exact shape test: what the grid must reproduce.
std::vector<Overlap> Naive(const std::vector<ContactProxy>& proxies, const LayerMatrix& layers) {
    std::vector<Overlap> out;
    for (std::uint32_t a = 0; a < proxies.size(); ++a) {
        for (std::uint32_t b = a + 1; b < proxies.size(); ++b) {
            if (!layers.Collides(proxies[a].layer, proxies[b].layer)) continue;
            if (!engine::ProxiesOverlap(proxies[a], proxies[b])) continue;
            const std::uint32_t lo = std::min(proxies[a].key, proxies[b].key);
            const std::uint32_t hi = std::max(proxies[a].key, proxies[b].key);
            out.push_back({std::uint64_t{lo} << 32 | hi, a, b});
        }
    }
    std::sort(out.begin(), out.end(), [](const Overlap& l, const Overlap& r) { return l.key < r.key; });
    return out;
}

std::string Describe(const std::vector<Overlap>& pairs) {
    std::string s;
    for (const Overlap& o : pairs) s += "(" + std::to_string(o.a) + "," + std::to_string(o.b) + ") ";
    return s;
}

void ExpectSame(const std::vector<Overlap>& got, const std::vector<Overlap>& want) {
    ASSERT_EQ(got.size(), want.size()) << "got " << Describe(got) << "\nwant " << Describe(want);
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k].key, want[k].key) << k;
        EXPECT_EQ(got[k].a, want[k].a) << k;
        EXPECT_EQ(got[k].b, want[k].b) << k;
    }
}

struct ShapeCase {
    const char* name;
    ContactProxy first, second;
    bool overlap;
};

// Expected answers are worked out by hand; the comments give the deciding distance.
const ShapeCase kShapeCases[] = {
    {"circles apart", Circle(1, 0, 0, 0.5f), Circle(2, 1.2f, 0, 0.5f), false},
    {"circles overlapping", Circle(1, 0, 0, 0.5f), Circle(2, 0.9f, 0, 0.5f), true},
    {"circles touching", Circle(1, 0, 0, 0.5f), Circle(2, 1.0f, 0, 0.5f), false},       // distance == r1 + r2
    {"circles touching on a diagonal", Circle(1, 0, 0, 2), Circle(2, 3, 4, 3), false},  // 5 == 2 + 3
    {"circle inside circle", Circle(1, 0, 0, 3), Circle(2, 0.5f, 0.5f, 0.1f), true},
    // Square of half side 1 at the origin: corner at (1, 1). Circle at (1.3, 1.3) is 0.4243 from it.
    {"circle off a box corner", Circle(1, 1.3f, 1.3f, 0.4f), Box(2, 0, 0, 1, 1, 0), false},
    {"circle over a box corner", Circle(1, 1.3f, 1.3f, 0.45f), Box(2, 0, 0, 1, 1, 0), true},
    {"circle touching a box edge", Circle(1, 1.5f, 0, 0.5f), Box(2, 0, 0, 1, 1, 0), false},
    {"circle centre inside a box", Circle(1, 0.2f, -0.3f, 0.01f), Box(2, 0, 0, 1, 1, 0), true},
    {"point inside a box", Circle(1, 0.2f, -0.3f, 0.0f), Box(2, 0, 0, 1, 1, 0), true},
    // The same square turned 45°: its corner sits at (1.4142, 0), its edge 1.6971 - 1 from (1.2, 1.2).
    {"circle beyond a turned box's corner", Circle(1, 1.5f, 0, 0.08f), Box(2, 0, 0, 1, 1, 45),
     false},  // 0.0858
    {"circle over a turned box's corner", Circle(1, 1.5f, 0, 0.1f), Box(2, 0, 0, 1, 1, 45), true},
    {"circle in a turned box's bounding box only", Circle(1, 1.2f, 1.2f, 0.3f), Box(2, 0, 0, 1, 1, 45),
     false},
    {"circle against a box turned -315°", Circle(1, 1.5f, 0, 0.1f), Box(2, 0, 0, 1, 1, -315), true},
    // Two squares of half side 0.5, both turned 45°: along the diagonal each reaches 0.5 from its centre.
    {"turned boxes whose bounding boxes overlap", Box(1, 0, 0, 0.5f, 0.5f, 45),
     Box(2, 0.75f, 0.75f, 0.5f, 0.5f, 45), false},  // centres 1.0607 apart along the diagonal
    {"turned boxes overlapping", Box(1, 0, 0, 0.5f, 0.5f, 45), Box(2, 0.6f, 0.6f, 0.5f, 0.5f, 45),
     true},  // 0.8485
    {"turned box against a square", Box(1, 0, 0, 0.5f, 0.5f, 45), Box(2, 1.15f, 0, 0.5f, 0.5f, 0),
     true},  // 0.7071 + 0.5
    {"turned box clear of a square", Box(1, 0, 0, 0.5f, 0.5f, 45), Box(2, 1.25f, 0, 0.5f, 0.5f, 0), false},
    {"boxes sharing an edge", Box(1, 0, 0, 0.5f, 0.5f, 0), Box(2, 1, 0, 0.5f, 0.5f, 0), false},
    // A quarter turn swaps the half extents exactly: 0.5 + 0.25 reaches x = 0.75, no further.
    {"quarter-turned box sharing an edge", Box(1, 0, 0, 0.5f, 0.5f, 0), Box(2, 0.75f, 0, 0.5f, 0.25f, 90),
     false},
    {"quarter-turned box overlapping", Box(1, 0, 0, 0.5f, 0.5f, 0), Box(2, 0.74f, 0, 0.5f, 0.25f, 450), true},
    {"boxes in a cross", Box(1, 0, 0, 2, 0.1f, 0), Box(2, 0, 0, 2, 0.1f, 90), true},
};

}  // namespace

TEST(ContactGridShapes, ExactOverlapEitherOrderAndThroughTheGrid) {
    for (const ShapeCase& c : kShapeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::ProxiesOverlap(c.first, c.second), c.overlap);
        EXPECT_EQ(engine::ProxiesOverlap(c.second, c.first), c.overlap);
        EXPECT_EQ(FindAll({c.first, c.second}).size(), c.overlap ? 1u : 0u);
        EXPECT_EQ(FindAll({c.second, c.first}).size(), c.overlap ? 1u : 0u);
    }
}

TEST(ContactGridLayers, MatrixIsSymmetricAndOnByDefault) {
    LayerMatrix m;
    EXPECT_TRUE(m.Collides(0, 31));
    EXPECT_EQ(m.Mask(7), 0xFFFFFFFFu);
    m.Set(2, 5, false);
    EXPECT_FALSE(m.Collides(2, 5));
    EXPECT_FALSE(m.Collides(5, 2));
    EXPECT_EQ(m.Mask(5), ~(1u << 2));
    EXPECT_EQ(m.Mask(2), ~(1u << 5));
    m.Set(31, 31, false);
    EXPECT_FALSE(m.Collides(31, 31));
    m.Set(5, 2, true);
    EXPECT_TRUE(m.Collides(2, 5));
    // Out-of-range layers touch nothing and changing them changes nothing.
    m.Set(-1, 3, false);
    m.Set(3, 32, false);
    EXPECT_EQ(m.Mask(3), 0xFFFFFFFFu);
    EXPECT_FALSE(m.Collides(32, 0));
    EXPECT_FALSE(m.Collides(0, -1));
    EXPECT_EQ(m.Mask(40), 0u);
}

TEST(ContactGridLayers, OnlyPairsWhoseLayersCollideAreReported) {
    // Four circles on one spot: ship 0, player bullets 1 and 2, chicken 3 (layers 0, 1, 1, 2).
    constexpr std::uint8_t kShip = 0, kBullet = 1, kChicken = 2;
    std::vector<ContactProxy> proxies = {Circle(10, 0, 0, 1, kShip), Circle(11, 0, 0, 1, kBullet),
                                         Circle(12, 0, 0, 1, kBullet), Circle(13, 0, 0, 1, kChicken),
                                         Circle(14, 0, 0, 1, 40)};
    LayerMatrix m;
    m.Set(kBullet, kBullet, false);
    m.Set(kShip, kBullet, false);
    const std::vector<Overlap> got = FindAll(proxies, m);
    // Left: ship-chicken, bullet-chicken twice. Layer 40 is out of range and touches nothing.
    ExpectSame(got, {{10ull << 32 | 13, 0, 3}, {11ull << 32 | 13, 1, 3}, {12ull << 32 | 13, 2, 3}});

    LayerMatrix none;
    for (int a = 0; a < LayerMatrix::kLayers; ++a) none.Set(a, kChicken, false);
    EXPECT_EQ(FindAll(proxies, none).size(), 3u);  // the three pairs among ship and bullets
}

TEST(ContactGridPairs, KeyPutsTheSmallerProxyKeyHighAndIndicesInInsertionOrder) {
    // Inserted with descending keys: indices and keys disagree on which side is first.
    const std::vector<Overlap> got =
        FindAll({Circle(900, 0, 0, 1), Circle(5, 0.5f, 0, 1), Circle(70, 30, 0, 1), Circle(6, 30.5f, 0, 1)});
    ExpectSame(got, {{5ull << 32 | 900, 0, 1}, {6ull << 32 | 70, 2, 3}});
}

TEST(ContactGridPairs, ProxiesSpanningManyCellsAreReportedOnce) {
    // Cells far smaller than the circles: every pair shares dozens of cells, and some proxies go on
    // the tested-against-everyone list; each pair must still come out once, in key order.
    std::vector<ContactProxy> proxies = {Circle(3, 0, 0, 1.0f), Circle(1, 0.3f, 0.2f, 0.8f),
                                         Box(2, -0.2f, 0.1f, 0.9f, 0.4f, 30), Circle(4, 0.1f, -0.1f, 0.05f),
                                         Box(5, 40, 40, 0.01f, 0.01f, 0)};
    for (const float cell : {0.0f, 0.02f, 0.1f, 0.5f, 50.0f}) {
        SCOPED_TRACE(cell);
        const std::vector<Overlap> got = FindAll(proxies, {}, cell);
        ExpectSame(got, Naive(proxies, {}));
        EXPECT_EQ(got.size(), 6u);  // all pairs among the first four
    }
}

TEST(ContactGridPairs, FarAwayProxiesStillMeet) {
    // Bullets long gone off screen, some beyond where cell coordinates are clamped, next to a busy
    // play area. Nothing far away may meet anything near, and the far pairs must still be found.
    std::vector<ContactProxy> proxies;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-3.4f, 3.4f), y(-6, 6);
    for (std::uint32_t k = 0; k < 200; ++k) proxies.push_back(Circle(k, x(rng), y(rng), 0.1f));
    proxies.push_back(Circle(1000, 5e4f, 5e4f, 0.1f));
    proxies.push_back(Circle(1001, 5e4f + 0.15f, 5e4f, 0.1f));
    proxies.push_back(Circle(1002, -1e9f, 1e9f, 200.0f));
    proxies.push_back(Circle(1003, -1e9f + 256.0f, 1e9f, 200.0f));
    proxies.push_back(Circle(1004, -1e9f, 1e9f + 1024.0f, 200.0f));  // shares their clamped cell, apart
    proxies.push_back(Circle(1005, 1e30f, 1e30f, 1.0f));
    const std::vector<Overlap> got = FindAll(proxies);
    ExpectSame(got, Naive(proxies, {}));
    const auto has = [&](std::uint64_t key) {
        return std::any_of(got.begin(), got.end(), [&](const Overlap& o) { return o.key == key; });
    };
    EXPECT_TRUE(has(1000ull << 32 | 1001));
    EXPECT_TRUE(has(1002ull << 32 | 1003));
    EXPECT_FALSE(has(1002ull << 32 | 1004));
}

TEST(ContactGridPairs, MatchesEveryPairSearchOnRandomScenes) {
    struct Scene {
        unsigned seed;
        int count;
        float cellSize;  // 0: chosen from the proxies
    };
    const Scene scenes[] = {{1, 300, 0},     {2, 800, 0},    {3, 800, 0},
                            {4, 500, 0.03f}, {5, 500, 4.0f}, {6, 60, 0}};
    for (const Scene& s : scenes) {
        SCOPED_TRACE(s.seed);
        std::mt19937 rng(s.seed);
        std::uniform_real_distribution<float> unit(0, 1);
        std::vector<ContactProxy> proxies;
        for (int k = 0; k < s.count; ++k) {
            const float kind = unit(rng);
            const auto layer = static_cast<std::uint8_t>(rng() % 6);
            // Keys shuffled against insertion order, as after many activations.
            const auto key = static_cast<std::uint32_t>(k * 7919 % 100003 + 3);
            const float cx = -4 + 8 * unit(rng), cy = -7 + 14 * unit(rng);
            if (kind < 0.5f) {
                proxies.push_back(Circle(key, cx, cy, 0.05f + 0.45f * unit(rng), layer));
            } else if (kind < 0.9f) {
                proxies.push_back(Box(key, cx, cy, 0.05f + 0.5f * unit(rng), 0.05f + 0.3f * unit(rng),
                                      -360 + 720 * unit(rng), layer));
            } else if (kind < 0.95f) {
                proxies.push_back(Circle(key, cx, cy, 1.5f + 1.5f * unit(rng), layer));  // boss, blast
            } else if (kind < 0.98f) {
                proxies.push_back(Box(key, cx, cy, 3 * unit(rng), 0.2f, 360 * unit(rng), layer));  // beam
            } else {
                proxies.push_back(Circle(key, cx * 1e4f, cy * 1e4f, 0.2f, layer));  // long gone
            }
        }
        LayerMatrix layers;
        for (int a = 0; a < 6; ++a) {
            for (int b = a; b < 6; ++b) layers.Set(a, b, rng() % 3 != 0);
        }
        const std::vector<Overlap> want = Naive(proxies, layers);
        ASSERT_GT(want.size(), 10u);  // the scene really is busy
        ExpectSame(FindAll(proxies, layers, s.cellSize), want);
    }
}

TEST(ContactGridPairs, MatchesEveryPairSearchForShapesAboutACellWide) {
    // A dense crowd whose sizes straddle the cell size (0.25): the ones just under it go into a single
    // cell and must still meet neighbours two centres' widths away, the ones just over it do not.
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<ContactProxy> proxies;
    for (std::uint32_t k = 0; k < 600; ++k) {
        const float x = 3 * unit(rng), y = 3 * unit(rng), size = 0.1f + 0.05f * unit(rng);
        proxies.push_back(
            k % 3 == 0 ? Box(k, x, y, size, size * 0.8f, 90 * unit(rng), static_cast<std::uint8_t>(k % 2))
                       : Circle(k, x, y, size, static_cast<std::uint8_t>(k % 2)));
    }
    LayerMatrix layers;
    layers.Set(1, 1, false);
    ExpectSame(FindAll(proxies, layers, 0.25f), Naive(proxies, layers));
    ExpectSame(FindAll(proxies, {}, 0.25f), Naive(proxies, {}));
}

TEST(ContactGridPairs, MatchesEveryPairSearchAsACrowdSpreadsAndGathers) {
    // One grid over many steps: a few dozen proxies spread over a play area far wider than the cells
    // their number allows (the grid coarsens its cells), then pulled into a tight knot (it refines
    // them again), then a hundred times as many. The cells carried from step to step never hide a pair.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(0, 1);
    ContactGrid grid;
    LayerMatrix layers;
    layers.Set(1, 1, false);
    struct Step {
        int count;
        float spread;
    };
    const Step steps[] = {{24, 12}, {24, 12}, {24, 40},  {24, 40},  {24, 0.5f}, {24, 0.5f}, {24, 0.5f},
                          {2, 30},  {3, 30},  {2400, 6}, {2400, 6}, {40, 12},   {40, 12}};
    for (std::size_t s = 0; s < std::size(steps); ++s) {
        SCOPED_TRACE(s);
        std::vector<ContactProxy> proxies;
        for (int k = 0; k < steps[s].count; ++k) {
            const auto key = static_cast<std::uint32_t>(k + 1);
            const float cx = steps[s].spread * (unit(rng) - 0.5f), cy = steps[s].spread * (unit(rng) - 0.5f);
            const auto layer = static_cast<std::uint8_t>(k % 3);
            proxies.push_back(k % 7 == 0 ? Box(key, cx, cy, 0.3f + unit(rng), 0.2f, 360 * unit(rng), layer)
                                         : Circle(key, cx, cy, 0.05f + 0.1f * unit(rng), layer));
        }
        grid.Clear();
        for (const ContactProxy& p : proxies) grid.Add(p);
        ExpectSame(Find(grid, layers), Naive(proxies, layers));
        // What the cells came to (proxies about 0.3 wide): far wider for two dozen across 40 units,
        // back within a few proxies' width once they gather, or once there are thousands.
        if (s == 3) {
            EXPECT_GT(grid.CellSize(), 4.0f);
        }
        if (s == 4 || s == 9) {
            EXPECT_LT(grid.CellSize(), 1.0f);
        }
    }
}

TEST(ContactGridStorage, ClearForgetsProxiesAndAStepAllocatesNothingOnceWarm) {
    ContactGrid grid;
    LayerMatrix layers;
    layers.Set(1, 1, false);
    engine::ContactHistory history;
    std::vector<Overlap> overlaps, begins;
    auto run = [&](int steps) {
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> unit(0, 1);
        std::vector<ContactProxy> proxies;
        for (std::uint32_t k = 0; k < 1500; ++k) {
            proxies.push_back(k % 5 == 0 ? Box(k, 0, 0, 0.1f + 0.2f * unit(rng), 0.1f, 90 * unit(rng), 0)
                                         : Circle(k, 0, 0, 0.05f + 0.1f * unit(rng), 1));
        }
        proxies.push_back(Circle(9999, 0, 0, 0.1f, 0));  // a blast that grows over the steps
        std::vector<float> vx, vy;
        for (ContactProxy& p : proxies) {
            p.cx = -3.4f + 6.8f * unit(rng), p.cy = -6 + 12 * unit(rng);
            vx.push_back(unit(rng) - 0.5f), vy.push_back(unit(rng) - 0.5f);
        }
        std::size_t total = 0;
        for (int s = 0; s < steps; ++s) {
            grid.Clear();
            for (std::size_t k = 0; k < proxies.size(); ++k) {
                proxies[k].cx += vx[k] * 0.05f, proxies[k].cy += vy[k] * 0.05f;
                grid.Add(proxies[k]);
            }
            proxies.back().radius = 0.1f + 0.1f * static_cast<float>(s);
            grid.FindOverlaps(layers, overlaps);
            history.Step(grid, overlaps, begins);
            total += overlaps.size();
        }
        return total;
    };
    const std::size_t firstRun = run(30);
    ASSERT_GT(firstRun, 1000u);
    const std::size_t bytes = grid.ReservedBytes();
    const std::size_t historyBytes = history.ReservedBytes();
    const Overlap* overlapsData = overlaps.data();
    const Overlap* beginsData = begins.data();
    // The same thirty steps again: every buffer already fits.
    EXPECT_EQ(run(30), firstRun);
    EXPECT_EQ(grid.ReservedBytes(), bytes);
    EXPECT_EQ(history.ReservedBytes(), historyBytes);
    EXPECT_EQ(overlaps.data(), overlapsData);
    EXPECT_EQ(begins.data(), beginsData);

    grid.Clear();
    EXPECT_EQ(grid.Count(), 0u);
    EXPECT_TRUE(Find(grid).empty());
    EXPECT_EQ(grid.Add(Circle(1, 0, 0, 1)), 0u);
    EXPECT_EQ(grid.Add(Circle(2, 0, 0, 1)), 1u);
    EXPECT_EQ(grid.Proxy(1).key, 2u);
    EXPECT_EQ(Find(grid).size(), 1u);
}
