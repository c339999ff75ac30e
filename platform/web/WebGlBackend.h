#pragma once
// The game's art on WebGL (the page's canvas): coloured triangles and premultiplied atlas quads as
// the backend contract asks (platform/art/Backend.h), the art's textures kept as GL textures and
// updated where they changed. WebGL 2 where the browser has it, else WebGL 1 with 32-bit indices
// (OES_element_index_uint); without either the page says so rather than drawing wrongly.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/art/Backend.h"

namespace web {

class WebGlBackend final : public art::Backend {
public:
    WebGlBackend() = default;
    ~WebGlBackend() override;
    WebGlBackend(const WebGlBackend&) = delete;
    WebGlBackend& operator=(const WebGlBackend&) = delete;

    /// Makes the WebGL context of the page's canvas (`selector`, WebGL 2 where there is one) and the
    /// shaders; on failure says why.
    bool Open(const char* selector, std::string& error);
    /// 2 or 1: the WebGL it draws with (0 before Open).
    int Version() const { return version_; }

    bool OutputSize(int& width, int& height) const override;
    int MaxTextureSide() const override { return maxTexture_; }
    void Begin() override;
    void SetClip(const art::IRect& clip) override;
    void Clear(art::Rgba8 colour) override;
    void Triangles(std::span<const art::Vertex> vertices, std::span<const int> indices,
                   art::Blend blend) override;
    void Quads(art::Texture& texture, std::span<const art::Quad> quads) override;
    void End() override;
    void Forget(std::uint64_t textureId) override;

    /// The canvas's pixels as premultiplied-free RGBA rows, top row first (for a PNG).
    bool ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) const;

private:
    struct GlTexture {
        unsigned id = 0;
        std::uint64_t version = 0;
        int width = 0, height = 0;
    };
    unsigned Program(const char* vertex, const char* fragment, std::string& error);
    void Viewport();

    int context_ = 0;
    int version_ = 0;
    int width_ = 0, height_ = 0;
    int maxTexture_ = 4096;
    unsigned shapeProgram_ = 0, quadProgram_ = 0;
    int shapeSize_ = -1, quadSize_ = -1, quadAtlas_ = -1;
    unsigned vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    std::unordered_map<std::uint64_t, GlTexture> textures_;
    std::vector<float> quadVertices_;
    std::vector<std::uint32_t> quadIndices_;
    std::vector<std::uint32_t> packed_;  // a changed area's texels, for WebGL 1
};

}  // namespace web
