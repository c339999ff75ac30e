#pragma once
// Textured quads from the sprite atlas, collected per blend layer and drawn in one SDL_RenderGeometry
// call per layer: first everything added under the bodies, then the blended bodies, then what is
// added over them. Within a layer the quads keep their order; across a run of sprites, an added glow
// may so end up under a body that came before it, which the eye does not tell apart.

#include <SDL.h>

#include <array>
#include <vector>

#include "engine/core/Vector.h"
#include "platform/sdl/ShapeBatch.h"
#include "platform/sdl/SoftRaster.h"

namespace sdl {

/// Collects atlas quads and draws them layer by layer.
class SpriteBatch {
public:
    /// A quad with corners in screen pixels (top-left, top-right, bottom-right, bottom-left of the
    /// image), the image at `uv` in the texture, its colours multiplied by `tint`; `texels` is the same
    /// image on the processor, premultiplied, for drawing with a SoftRaster.
    void Add(Layer layer, const std::array<engine::Vector2, 4>& corners, const SDL_FRect& uv, SDL_Color tint,
             const Texels& texels = {});
    /// True when quads wait for Flush.
    bool Pending() const { return pending_; }
    /// Draws what was collected with `texture` and forgets it; with a `raster`, draws the quads with
    /// it instead, from their texels (those given none are left out).
    void Flush(SDL_Renderer* renderer, SDL_Texture* texture, SoftRaster* raster = nullptr);
    /// Triangles and draw calls since the last ResetCounts.
    int Triangles() const { return triangles_; }
    int Calls() const { return calls_; }
    void ResetCounts() {
        triangles_ = 0;
        calls_ = 0;
    }

private:
    struct Part {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::vector<Texels> texels;  // one a quad
    };
    std::array<Part, kLayers> parts_;
    bool pending_ = false;
    int triangles_ = 0;
    int calls_ = 0;
};

}  // namespace sdl
