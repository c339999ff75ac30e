/*
 * Keeps one SDL texture per art texture id and turns triangles and quads into SDL_RenderGeometry
 * calls. Quads passes its texture through Upload first, which creates, refreshes or reuses the
 * copy and leaves a null for a failed creation. Triangles and Quads refill the same scratch vertex
 * array, so nothing in it outlives a call. SetClip remembers the rectangle that Clear later fills.
 * The renderer is borrowed and must outlive this object, whose destructor still frees textures.
 */
#include "platform/sdl/SdlBackend.h"

#include <algorithm>

namespace sdl {

SdlBackend::SdlBackend(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    // Without usable limits from the renderer, maxSide_ keeps its default; otherwise the smaller
    // limit counts, so 16384 by 8192 gives 8192.
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0)
        maxSide_ = std::min(info.max_texture_width, info.max_texture_height);
    // Texels are premultiplied: src + dst * (1 - src alpha), for colour and alpha alike.
    const SDL_BlendMode mode = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // A renderer that cannot blend so says it when a texture is given the mode.
    if (SDL_Texture* probe =
            renderer_ ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1)
                      : nullptr) {
        // Composing a mode does not ask the renderer, so a 1 by 1 texture tests it. When refused,
        // premultiplied_ stays invalid and Upload falls back to ordinary blending.
        if (SDL_SetTextureBlendMode(probe, mode) == 0) premultiplied_ = mode;
        SDL_DestroyTexture(probe);
    }
}

SdlBackend::~SdlBackend() {
    for (auto& [id, copy] : copies_)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
}

bool SdlBackend::OutputSize(int& width, int& height) const {
    return renderer_ && SDL_GetRendererOutputSize(renderer_, &width, &height) == 0;
}

void SdlBackend::Begin() {
    int w = 0, h = 0;
    // A failed size query leaves 0 by 0, hence an empty clip.
    OutputSize(w, h);
    SetClip({0, 0, w, h});
}

void SdlBackend::SetClip(const art::IRect& clip) {
    clip_ = clip;
    const SDL_Rect r{clip.x, clip.y, std::max(0, clip.w), std::max(0, clip.h)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlBackend::Clear(art::Rgba8 c) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // A filled rectangle is used because SDL_RenderClear ignores the clip and would wipe the whole
    // target. With blending off, the colour replaces what is there, alpha included.
    const SDL_Rect r{clip_.x, clip_.y, std::max(0, clip_.w), std::max(0, clip_.h)};
    SDL_RenderFillRect(renderer_, &r);
}

void SdlBackend::Triangles(std::span<const art::Vertex> vertices, std::span<const int> indices,
                           art::Blend blend) {
    if (indices.empty()) return;
    vertices_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const art::Vertex& v = vertices[i];
        vertices_[i] = {{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {0, 0}};
    }
    // Untextured geometry blends as the renderer's drawing does.
    SDL_SetRenderDrawBlendMode(renderer_, blend == art::Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), int(vertices_.size()), indices.data(),
                       int(indices.size()));
}

SDL_Texture* SdlBackend::Upload(art::Texture& texture) {
    // An unknown id gets an empty entry here; if creation then fails, the null texture makes the
    // next call try again.
    Copy& copy = copies_[texture.Id()];
    if (copy.texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(copy.texture, nullptr, nullptr, &w, &h);
        // An SDL texture cannot be resized, so a changed size drops the copy and the branch below
        // makes a new one.
        if (w != texture.Width() || h != texture.Height()) {
            SDL_DestroyTexture(copy.texture);
            copy = {};
        }
    }
    art::IRect dirty = texture.Dirty();
    if (!copy.texture) {
        copy.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                         texture.Width(), texture.Height());
        if (!copy.texture) return nullptr;
        SDL_SetTextureScaleMode(copy.texture, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(copy.texture, BlendsPremultiplied() ? premultiplied_ : SDL_BLENDMODE_BLEND);
        // A new texture has undefined contents, so all of it is filled, whatever part was marked
        // dirty.
        dirty = {0, 0, texture.Width(), texture.Height()};
    } else if (copy.version == texture.Version()) {
        return copy.texture;
    }
    if (!dirty.Empty()) {
        const SDL_Rect r{dirty.x, dirty.y, dirty.w, dirty.h};
        // The start is counted in texels, the pitch in bytes: at width 256, a dirty corner at (10,
        // 2) starts 522 texels in, with rows 1024 bytes apart.
        SDL_UpdateTexture(
            copy.texture, &r,
            texture.Pixels() + std::size_t(dirty.y) * std::size_t(texture.Width()) + std::size_t(dirty.x),
            texture.Width() * 4);
    }
    copy.version = texture.Version();
    texture.Uploaded();
    return copy.texture;
}

void SdlBackend::Quads(art::Texture& texture, std::span<const art::Quad> quads) {
    if (quads.empty() || texture.Width() <= 0 || texture.Height() <= 0) return;
    SDL_Texture* sdlTexture = Upload(texture);
    if (!sdlTexture) return;
    const float kx = 1.0f / float(texture.Width()), ky = 1.0f / float(texture.Height());
    vertices_.clear();
    indices_.clear();
    for (const art::Quad& q : quads) {
        // The tint premultiplied, as the texels are.
        const auto mul = [&](std::uint8_t c) { return Uint8((unsigned(c) * q.tint.a + 127) / 255); };
        // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100. The largest
        // result is 255, so it fits a byte.
        const SDL_Color tint{mul(q.tint.r), mul(q.tint.g), mul(q.tint.b), q.tint.a};
        const float u0 = float(q.area.x) * kx, v0 = float(q.area.y) * ky;
        const float u1 = float(q.area.x + q.area.w) * kx, v1 = float(q.area.y + q.area.h) * ky;
        const int first = int(vertices_.size());
        vertices_.push_back({{q.corners[0].x, q.corners[0].y}, tint, {u0, v0}});
        vertices_.push_back({{q.corners[1].x, q.corners[1].y}, tint, {u1, v0}});
        vertices_.push_back({{q.corners[2].x, q.corners[2].y}, tint, {u1, v1}});
        vertices_.push_back({{q.corners[3].x, q.corners[3].y}, tint, {u0, v1}});
        // Corners run around the quad, and both triangles share the diagonal from corner 0 to
        // corner 2. The second quad starts at 4 and adds 4, 5, 6 and 4, 6, 7.
        indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    SDL_RenderGeometry(renderer_, sdlTexture, vertices_.data(), int(vertices_.size()), indices_.data(),
                       int(indices_.size()));
}

void SdlBackend::Forget(std::uint64_t textureId) {
    auto it = copies_.find(textureId);
    // Looked up with find, so an unknown id adds no entry.
    if (it == copies_.end()) return;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    copies_.erase(it);
}

}  // namespace sdl
