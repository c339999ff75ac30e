#include "platform/art/SoftBackend.h"

namespace art {

void SoftBackend::Resize(int width, int height) {
    own_.assign(std::size_t(std::max(0, width)) * std::size_t(std::max(0, height)), 0U);
    Target(own_.data(), width, height, width);
}

void SoftBackend::Target(std::uint32_t* pixels, int width, int height, int pitch) {
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    pitch_ = pitch;
    raster_.Target(pixels, width, height, pitch);
}

bool SoftBackend::OutputSize(int& width, int& height) const {
    width = width_;
    height = height_;
    return pixels_ != nullptr;
}

void SoftBackend::Triangles(std::span<const Vertex> vertices, std::span<const int> indices, Blend blend) {
    raster_.Triangles(vertices, indices, blend);
}

void SoftBackend::Quads(Texture& texture, std::span<const Quad> quads) {
    const Texels image{texture.Pixels(), texture.Width(), {}};
    for (const Quad& q : quads) {
        Texels texels = image;
        texels.area = q.area;
        raster_.Quad({q.corners[0], q.corners[1], q.corners[2]}, texels, q.tint);
    }
    texture.Uploaded();  // read where it lies: nothing to copy
}

}  // namespace art
