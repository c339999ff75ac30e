/*
 * Quads pile up until Flush hands them to the backend in one call; an empty batch makes no call,
 * and the counts outlive a flush.
 */
#include "platform/art/SpriteBatch.h"

namespace art {

void SpriteBatch::Add(const std::array<engine::Vector2, 4>& corners, const IRect& area, Rgba8 tint) {
    quads_.push_back({{corners[0], corners[1], corners[2], corners[3]}, area, tint});
    triangles_ += 2;
    pending_ = true;
}

void SpriteBatch::Flush(Backend& out, Texture& texture) {
    if (!pending_) return;
    out.Quads(texture, quads_);
    ++calls_;
    quads_.clear();
    pending_ = false;
}

}  // namespace art
