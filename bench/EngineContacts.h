#pragma once
// The engine's contact step as the benchmarks drive it: proxies handed to the grid, this step's
// overlaps found, and the ones that began picked out, exactly as Physics2D::Step does after it has
// gathered its colliders' shapes.

#include <cstdint>
#include <vector>

#include "bench/MovingCircles.h"
#include "engine/physics/ContactGrid.h"
#include "engine/physics/ContactHistory.h"

namespace bench {

struct EngineContacts {
    engine::ContactGrid grid;
    engine::LayerMatrix layers;
    engine::ContactHistory history;
    std::vector<engine::Overlap> overlaps, begins;

    /// Finds this step's overlaps of the proxies already added, and the contacts that begin.
    void Finish() {
        grid.FindOverlaps(layers, overlaps);
        history.Step(grid, overlaps, begins);
    }

    /// One step over the moving circles, circle k as proxy key k + 1.
    void Step(const MovingCircles& c) {
        grid.Clear();
        for (std::size_t k = 0; k < c.Count(); ++k) {
            grid.Add({static_cast<std::uint32_t>(k + 1), 0, false, c.x[k], c.y[k], kCircleRadius, 0, 0, 0});
        }
        Finish();
    }
};

}  // namespace bench
