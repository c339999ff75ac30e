#include "platform/sdl/SpriteBatch.h"

namespace sdl {

void SpriteBatch::Add(Layer layer, const std::array<engine::Vector2, 4>& corners, const SDL_FRect& uv,
                      SDL_Color colour) {
    Part& part = parts_[std::size_t(layer)];
    const int first = int(part.vertices.size());
    const SDL_FPoint tex[4] = {
        {uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
    for (int i = 0; i < 4; ++i) part.vertices.push_back({{corners[i].x, corners[i].y}, colour, tex[i]});
    part.indices.insert(part.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    triangles_ += 2;
    pending_ = true;
}

void SpriteBatch::Flush(SDL_Renderer* renderer, SDL_Texture* texture) {
    if (!pending_) return;
    for (int layer = 0; layer < kLayers; ++layer) {
        Part& part = parts_[std::size_t(layer)];
        if (part.indices.empty()) continue;
        SDL_SetTextureBlendMode(texture,
                                Layer(layer) == Layer::Body ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_ADD);
        SDL_RenderGeometry(renderer, texture, part.vertices.data(), int(part.vertices.size()),
                           part.indices.data(), int(part.indices.size()));
        ++calls_;
        part.vertices.clear();
        part.indices.clear();
    }
    pending_ = false;
}

}  // namespace sdl
