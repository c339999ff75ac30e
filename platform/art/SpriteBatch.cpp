#include "platform/art/SpriteBatch.h"

namespace art {

void SpriteBatch::Add(Layer layer, const std::array<engine::Vector2, 4>& corners, const IRect& area,
                      Rgba8 tint) {
    parts_[std::size_t(layer)].push_back({{corners[0], corners[1], corners[2], corners[3]}, area, tint});
    triangles_ += 2;
    pending_ = true;
}

void SpriteBatch::Flush(Backend& out, Texture& texture) {
    if (!pending_) return;
    for (std::vector<Quad>& part : parts_) {
        if (part.empty()) continue;
        out.Quads(texture, part);
        ++calls_;
        part.clear();
    }
    pending_ = false;
}

}  // namespace art
