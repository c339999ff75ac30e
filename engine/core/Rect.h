#pragma once
// An axis-aligned rectangle in world units (y up), shared by drawing (clip rectangles) and the UI
// layout (laid-out rectangles).

#include "engine/core/Vector.h"

namespace engine {

/// An axis-aligned rectangle: min is the bottom-left corner, max the top-right.
struct Rect {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    /// True when the point lies inside or on the edge.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY;
    }
    constexpr float Width() const { return maxX - minX; }
    constexpr float Height() const { return maxY - minY; }
    constexpr Vector2 Size() const { return {maxX - minX, maxY - minY}; }
    constexpr Vector2 Center() const { return {(minX + maxX) / 2, (minY + maxY) / 2}; }
    /// The rectangle moved by `d`.
    constexpr Rect Shifted(Vector2 d) const { return {minX + d.x, minY + d.y, maxX + d.x, maxY + d.y}; }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
