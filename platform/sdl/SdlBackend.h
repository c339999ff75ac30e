#pragma once
// The game's art on an SDL renderer with a GPU behind it: coloured triangles and atlas quads through
// SDL_RenderGeometry, the art's textures copied into SDL textures when they change.

#include <SDL.h>

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/art/Backend.h"

namespace sdl {

/// Draws the art with an SDL renderer.
class SdlBackend : public art::Backend {
public:
    explicit SdlBackend(SDL_Renderer* renderer);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    /// False when the renderer cannot blend premultiplied texels (quads would then lose their glows).
    bool BlendsPremultiplied() const { return premultiplied_ != SDL_BLENDMODE_INVALID; }

    bool OutputSize(int& width, int& height) const override;
    int MaxTextureSide() const override { return maxSide_; }
    void Begin() override;
    void SetClip(const art::IRect& clip) override;
    void Clear(art::Rgba8 colour) override;
    void Triangles(std::span<const art::Vertex> vertices, std::span<const int> indices,
                   art::Blend blend) override;
    void Quads(art::Texture& texture, std::span<const art::Quad> quads) override;
    void Forget(std::uint64_t textureId) override;

private:
    struct Copy {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
    };
    SDL_Texture* Upload(art::Texture& texture);

    SDL_Renderer* renderer_;
    int maxSide_ = 2048;
    SDL_BlendMode premultiplied_ = SDL_BLENDMODE_INVALID;
    art::IRect clip_{};
    std::unordered_map<std::uint64_t, Copy> copies_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace sdl
