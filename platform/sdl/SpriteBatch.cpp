/*
 * Gathers textured quads into one vertex, index and texel list per blend layer, and empties those
 * lists in a single pass. Add only appends; Flush walks the layers in their numeric order and
 * hands each non-empty one either to SDL as one geometry call or to the software raster quad by
 * quad. The three lists of a layer have to grow together, because the raster path finds the
 * corners of quad q at vertex q * 4.
 */
#include "platform/sdl/SpriteBatch.h"


namespace sdl {

void SpriteBatch::Add(Layer layer, const std::array<engine::Vector2, 4>& corners, const SDL_FRect& uv,
                      SDL_Color colour, const Texels& texels) {
    Part& part = parts_[std::size_t(layer)];
    const int first = int(part.vertices.size());
    const SDL_FPoint tex[4] = {
        {uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
    for (int i = 0; i < 4; ++i) part.vertices.push_back({{corners[i].x, corners[i].y}, colour, tex[i]});
    // Two triangles share the diagonal from top-left to bottom-right. The second quad of a layer
    // starts at vertex 4 and so gets the indices 4, 5, 6 and 4, 6, 7.
    part.indices.insert(part.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    part.texels.push_back(texels);
    triangles_ += 2;
    pending_ = true;
}

void SpriteBatch::Flush(SDL_Renderer* renderer, SDL_Texture* texture, SoftRaster* raster) {
    if (!pending_) return;
    // What SDL still has queued lies under these quads.
    if (raster) SDL_RenderFlush(renderer);
    for (int layer = 0; layer < kLayers; ++layer) {
        Part& part = parts_[std::size_t(layer)];
        if (part.indices.empty()) continue;
        if (raster) {
            // Four corners a quad, as Add put them. The atlas keeps added layers at alpha 0, so each
            // layer blends as it should.
            for (std::size_t q = 0; q < part.texels.size(); ++q) {
                const SDL_Vertex* v = &part.vertices[q * 4];
                // Three corners and one colour describe the quad here; Add gave all four vertices
                // the same colour, so the first one speaks for them.
                raster->Quad({engine::Vector2{v[0].position.x, v[0].position.y},
                              engine::Vector2{v[1].position.x, v[1].position.y},
                              engine::Vector2{v[2].position.x, v[2].position.y}},
                             part.texels[q], v[0].color);
            }
        } else {
            // The blend mode belongs to the texture, which all layers share, so it is set again
            // before each layer's call.
            SDL_SetTextureBlendMode(texture,
                                    Layer(layer) == Layer::Body ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_ADD);
            SDL_RenderGeometry(renderer, texture, part.vertices.data(), int(part.vertices.size()),
                               part.indices.data(), int(part.indices.size()));
        }
        ++calls_;
        part.vertices.clear();
        part.indices.clear();
        part.texels.clear();
    }
    pending_ = false;
}

}  // namespace sdl
