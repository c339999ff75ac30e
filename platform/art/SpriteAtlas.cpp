#include "platform/art/SpriteAtlas.h"

#include <algorithm>
#include <cmath>

#include "platform/art/Noise.h"

namespace art {

namespace {
std::uint8_t Byte(float v) {
    return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
// An eighth of an octave: sizes closer than about 9% share their frames.
int SizeStep(float pixels) {
    return int(std::lround(std::log2(std::max(pixels, 1.0f)) * 8.0f));
}
}  // namespace

SpriteAtlas::SpriteAtlas(int side) : side_(std::max(16, side)) {}

bool SpriteAtlas::MakeTexture() {
    if (texture_.Width() == 0) texture_.Reset(side_, side_);
    return true;
}

void SpriteAtlas::Clear() {
    strips_.clear();
    lastStrip_ = nullptr;
    shelves_.clear();
    nextShelfY_ = 0;
    full_ = false;
    framesSinceClear_ = 0;
    ++clears_;
}

void SpriteAtlas::BeginFrame(float pixelsPerUnit) {
    // Frames painted for another pixel scale would be drawn stretched: paint them again.
    constexpr int kFramesBetweenClears = 60;
    ++framesSinceClear_;
    if ((full_ && framesSinceClear_ >= kFramesBetweenClears) ||
        (pixelsPerUnit_ != 0 && pixelsPerUnit != pixelsPerUnit_))
        Clear();
    pixelsPerUnit_ = pixelsPerUnit;
}

SpriteAtlas::Strip* SpriteAtlas::StripOf(LookPainter& painter, std::string_view name, const SpriteLoop& loop,
                                         engine::Color tint, float pixels) {
    if (loop.frames <= 0 || pixels < 1.0f || !MakeTexture()) return nullptr;
    // Looks that only multiply by the tint are painted once, white.
    const std::uint32_t rgb = loop.tinted
                                  ? 0xFFFFFFU
                                  : std::uint32_t(Byte(tint.r)) << 16 | std::uint32_t(Byte(tint.g)) << 8 |
                                        std::uint32_t(Byte(tint.b));
    const int step = SizeStep(pixels);
    // Bullets come in long runs of the same look.
    if (lastStrip_ && lastStrip_->rgb == rgb && lastStrip_->step == step && lastStrip_->name == name)
        return lastStrip_;
    const Key key{HashName(name), rgb, step};
    auto it = strips_.find(key);
    if (it == strips_.end() || it->second->name != name) {
        if (it != strips_.end()) return nullptr;  // two names of one hash: the second is drawn from shapes
        auto strip = std::make_unique<Strip>();
        strip->name = std::string(name);
        strip->rgb = rgb;
        strip->step = step;
        strip->pixels = pixels;
        strip->loop = loop;
        strip->painter = &painter;
        strip->cells.resize(std::size_t(loop.frames * std::max(1, loop.variants)));
        it = strips_.emplace(key, std::move(strip)).first;
    }
    return lastStrip_ = it->second.get();
}

const SpriteAtlas::Cell* SpriteAtlas::CellOf(Strip& strip, int index) {
    if (index < 0 || std::size_t(index) >= strip.cells.size()) return nullptr;
    Cell& cell = strip.cells[std::size_t(index)];
    if (cell.painted) return &cell;
    if (full_ || !Paint(strip, index, cell)) return nullptr;
    return &cell;
}

void SpriteAtlas::EnsureCanvas(int side) {
    if (canvas_.Width() >= side) return;
    const int grown = std::max(side, std::max(64, canvas_.Width() * 2));
    canvas_.Resize(grown, grown);
}

bool SpriteAtlas::Place(int width, int height, IRect& at) {
    // Shelves: rows of cells of about one height, filled left to right.
    for (Shelf& shelf : shelves_)
        if (height <= shelf.height && height * 5 >= shelf.height * 4 && shelf.x + width <= side_) {
            at = {shelf.x, shelf.y, width, height};
            shelf.x += width;
            return true;
        }
    if (nextShelfY_ + height > side_ || width > side_) return false;
    shelves_.push_back({nextShelfY_, height, width});
    at = {0, nextShelfY_, width, height};
    nextShelfY_ += height;
    return true;
}

bool SpriteAtlas::Paint(Strip& strip, int index, Cell& cell) {
    const SpriteLoop& loop = strip.loop;
    // The look's square, plus a clear pixel all round so that filtering never reaches a neighbour.
    const int side = int(std::ceil(2.0f * loop.reach * strip.pixels)) + 2;
    if (side > side_) return false;
    EnsureCanvas(side);
    const int frame = index % loop.frames, variant = index / loop.frames;
    const float step = loop.frames > 0 ? loop.period / float(loop.frames) : 0.0f;
    LookFrame look;
    if (loop.byAge) {
        // The painter scatters by when the instance appeared: each variant appeared at its own second.
        look.age = float(frame) * step;
        look.time = double(variant) + double(look.age);
    } else {
        look.time = double(frame) * double(step);
        look.age = float(look.time);
    }
    const engine::Color tint{float((strip.rgb >> 16) & 0xFF) / 255.0f,
                             float((strip.rgb >> 8) & 0xFF) / 255.0f, float(strip.rgb & 0xFF) / 255.0f, 1.0f};
    look.tint = tint;
    const int pitch = canvas_.Pitch();
    const std::uint32_t* pixels = canvas_.Pixels();
    // The canvas may be larger: only this square is painted, and cleared first.
    canvas_.SetClip({0, 0, side, side});
    canvas_.Clear({});
    pen_.Begin(&canvas_);
    pen_.SetTransform({float(side) / 2, float(side) / 2}, 0, strip.pixels, strip.pixels);
    pen_.SetTint(tint);
    strip.painter->Paint(pen_, strip.name, look);
    pen_.SetBlend(Blend::Alpha);
    pen_.Flush();
    pen_.SetFeather(true);

    int minX = side, minY = side, maxX = -1, maxY = -1;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (pixels[y * pitch + x] != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    cell.area = {};
    if (maxX >= 0) {
        // The lit part and the clear pixel round it (the canvas keeps one all round).
        minX = std::max(0, minX - 1);
        minY = std::max(0, minY - 1);
        maxX = std::min(side - 1, maxX + 1);
        maxY = std::min(side - 1, maxY + 1);
        const int w = maxX - minX + 1, h = maxY - minY + 1;
        IRect at;
        if (!Place(w, h, at)) {
            full_ = true;
            return false;
        }
        std::uint32_t* out = texture_.Pixels();
        for (int y = 0; y < h; ++y)
            std::copy_n(pixels + (minY + y) * pitch + minX, w,
                        out + std::size_t(at.y + y) * std::size_t(side_) + std::size_t(at.x));
        texture_.Touch(at);
        cell.area = at;
        const float half = float(side) / 2.0f;
        cell.box = {(float(minX) - half) / strip.pixels, (half - float(maxY + 1)) / strip.pixels,
                    (float(maxX + 1) - half) / strip.pixels, (half - float(minY)) / strip.pixels};
        ++paintings_;
    }
    cell.painted = true;
    return true;
}

}  // namespace art
