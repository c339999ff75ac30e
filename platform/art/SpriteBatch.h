#pragma once
// Textured quads from the sprite atlas, collected per blend layer and handed to the backend in one
// call per layer: first everything added under the bodies, then the blended bodies, then what is
// added over them. Within a layer the quads keep their order; across a run of sprites, an added glow
// may so end up under a body that came before it, which the eye does not tell apart.

#include <array>
#include <vector>

#include "engine/core/Vector.h"
#include "platform/art/Backend.h"
#include "platform/art/ShapeBatch.h"

namespace art {

/// Collects atlas quads and draws them layer by layer.
class SpriteBatch {
public:
    /// A quad with corners in screen pixels (top-left, top-right, bottom-right, bottom-left of the
    /// image), the texels `area` of the atlas, its colours multiplied by `tint`.
    void Add(Layer layer, const std::array<engine::Vector2, 4>& corners, const IRect& area, Rgba8 tint);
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
    std::array<std::vector<Quad>, kLayers> parts_;
    bool pending_ = false;
    int triangles_ = 0;
    int calls_ = 0;
};

}  // namespace art
