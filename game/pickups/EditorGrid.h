#pragma once
// Keeps an object on a square grid of `cell_size`, for laying out scenes by hand: each frame its x
// and y snap to the nearest grid line (an exact half goes to the even line), z stays.

#include "engine/scene/Component.h"

/// Snaps its object to a grid.
class EditorGrid : public engine::Behaviour<EditorGrid> {
public:
    /// Grid spacing in world units.
    float cell_size = 0.2f;
    /// The snapped coordinates of the last frame.
    float x = 0, y = 0, z = 0;

    /// The whole number nearest to `v`; exact halves go to the even neighbour (2.5 → 2, −2.5 → −2).
    static float NearestEven(float v);
    /// Snaps the object.
    void Update() override;
};
