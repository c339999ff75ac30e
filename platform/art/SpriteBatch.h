#pragma once
// Textured quads from the sprite atlas, one a look, collected and handed to the backend in one call,
// in order.

#include <array>
#include <vector>

#include "engine/core/Vector.h"
#include "platform/art/Backend.h"
#include "platform/art/ShapeBatch.h"

namespace art {

/// Collects atlas quads.
class SpriteBatch {
public:
    /// A quad with corners in screen pixels (top-left, top-right, bottom-right, bottom-left of the
    /// image), the texels `area` of the atlas, its colours multiplied by `tint`.
    void Add(const std::array<engine::Vector2, 4>& corners, const IRect& area, Rgba8 tint);
    /// True when quads wait for Flush.
    bool Pending() const { return pending_; }
    /// Draws what was collected from `texture` on `out` and forgets it.
    void Flush(Backend& out, Texture& texture);
    /// Triangles and draw calls since the last ResetCounts.
    int Triangles() const { return triangles_; }
    int Calls() const { return calls_; }
    void ResetCounts() {
        triangles_ = 0;
        calls_ = 0;
    }

private:
    std::vector<Quad> quads_;
    bool pending_ = false;
    int triangles_ = 0;
    int calls_ = 0;
};

}  // namespace art
