/*
 * Divides each coordinate by the cell size, rounds to a whole number and scales back.
 */
#include "game/pickups/EditorGrid.h"

#include <cmath>

#include "engine/scene/GameObject.h"

float EditorGrid::NearestEven(float v) {
    float lower = std::floor(v);
    float diff = v - lower;
    if (diff < 0.5f) return lower;
    if (diff > 0.5f) return lower + 1;
    // Floor goes down for negatives too: -2.5 gives lower = -3, which is odd, so the result is -2.
    return std::fmod(lower, 2.0f) == 0 ? lower : lower + 1;
}

void EditorGrid::Update() {
    engine::GameObject& o = Object();
    engine::Vector3 p = o.Position();
    if (!(cell_size > 0)) {  // no grid: leave the object where it is
        x = p.x;
        y = p.y;
        z = p.z;
        return;
    }
    // With a cell of 0.5, x = 1.25 becomes 2.5, ties to 2 and snaps to 1.0.
    x = NearestEven(p.x / cell_size) * cell_size;
    y = NearestEven(p.y / cell_size) * cell_size;
    z = p.z;
    o.SetPosition({x, y, z});
}
