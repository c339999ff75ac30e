#include "platform/sdl/SpriteAtlas.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/Noise.h"

namespace sdl {

namespace {
Uint8 Byte(float v) {
    return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
// An eighth of an octave: sizes closer than about 9% share their frames.
int SizeStep(float pixels) {
    return int(std::lround(std::log2(std::max(pixels, 1.0f)) * 8.0f));
}
}  // namespace

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, int side) : renderer_(renderer) {
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        width_ = info.max_texture_width > 0 ? std::min(side, info.max_texture_width) : side;
        height_ = info.max_texture_height > 0 ? std::min(side, info.max_texture_height) : side;
    }
}

bool SpriteAtlas::MakeTexture() {
    // Made on first use, not with the renderer: a texture this large costs a start milliseconds, and
    // the first screens draw no crowd.
    if (!texture_ && !textureTried_ && width_ > 0 && height_ > 0) {
        textureTried_ = true;
        texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width_, height_);
        if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
        if (texture_ && keepTexels_) {
            texelsSize_ = std::size_t(width_) * std::size_t(height_);
            texels_.reset(new std::uint32_t[texelsSize_]);
        }
    }
    return texture_ != nullptr;
}

SpriteAtlas::~SpriteAtlas() {
    if (painter_) SDL_DestroyRenderer(painter_);
    if (canvas_) SDL_FreeSurface(canvas_);
    if (texture_) SDL_DestroyTexture(texture_);
}

void SpriteAtlas::Clear() {
    strips_.clear();
    lastStrip_ = nullptr;
    shelves_.clear();
    nextShelfY_ = 0;
    texelsUsed_ = 0;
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

bool SpriteAtlas::EnsureCanvas(int side) {
    if (canvas_ && canvas_->w >= side && canvas_->h >= side) return true;
    // The new size is read before the old canvas is freed.
    const int grown = std::max(side, canvas_ ? canvas_->w * 2 : 64);
    if (painter_) SDL_DestroyRenderer(painter_);
    if (canvas_) SDL_FreeSurface(canvas_);
    painter_ = nullptr;
    canvas_ = SDL_CreateRGBSurfaceWithFormat(0, grown, grown, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas_) painter_ = SDL_CreateSoftwareRenderer(canvas_);
    // The shapes are painted by our own rasteriser, as the frame draws them in software.
    if (painter_ && canvasRaster_.Target(canvas_))
        pen_.DrawInto(&canvasRaster_);
    else
        pen_.DrawInto(nullptr);
    return painter_ != nullptr;
}

bool SpriteAtlas::Place(int width, int height, SDL_Rect& at) {
    // Shelves: rows of cells of about one height, filled left to right.
    for (Shelf& shelf : shelves_)
        if (height <= shelf.height && height * 5 >= shelf.height * 4 && shelf.x + width <= width_) {
            at = {shelf.x, shelf.y, width, height};
            shelf.x += width;
            return true;
        }
    if (nextShelfY_ + height > height_ || width > width_) return false;
    shelves_.push_back({nextShelfY_, height, width});
    at = {0, nextShelfY_, width, height};
    nextShelfY_ += height;
    return true;
}

bool SpriteAtlas::Paint(Strip& strip, int index, Cell& cell) {
    const SpriteLoop& loop = strip.loop;
    // The look's square, plus a clear pixel all round so that filtering never reaches a neighbour.
    const int side = int(std::ceil(2.0f * loop.reach * strip.pixels)) + 2;
    if (side > width_ || side > height_ || !EnsureCanvas(side)) {
        full_ = side <= width_ && side <= height_;
        return false;
    }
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
    const SDL_Rect area{0, 0, side, side};
    const int pitch = canvas_->pitch / 4;
    image_.resize(std::size_t(side * side));
    SDL_RenderSetClipRect(painter_, &area);  // the canvas may be larger: keep the rest of it clear
    canvasRaster_.SetClip(area);
    for (int layer = 0; layer < kLayers; ++layer) {
        SDL_SetRenderDrawBlendMode(painter_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(painter_, 0, 0, 0, 0);
        SDL_RenderFillRect(painter_, &area);
        pen_.Begin(painter_);
        pen_.KeepOnly(Layer(layer));
        pen_.SetTransform({float(side) / 2, float(side) / 2}, 0, strip.pixels, strip.pixels);
        pen_.SetTint(tint);
        strip.painter->Paint(pen_, strip.name, look);
        pen_.SetBlend(Blend::Alpha);
        pen_.Flush();
        pen_.SetFeather(true);
        SDL_RenderFlush(painter_);

        // Blended shapes leave colour times coverage on a clear canvas: divide it out, so the image
        // blends as the shapes did. Added shapes leave what they add: it is drawn added, fully.
        const bool body = Layer(layer) == Layer::Body;
        int minX = side, minY = side, maxX = -1, maxY = -1;
        const auto* pixels = static_cast<const Uint32*>(canvas_->pixels);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                Uint32 p = pixels[y * pitch + x];
                Uint32 a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                if (body) {
                    if (a == 0) {
                        p = 0;
                    } else {
                        r = std::min(255U, (r * 255 + a / 2) / a);
                        g = std::min(255U, (g * 255 + a / 2) / a);
                        b = std::min(255U, (b * 255 + a / 2) / a);
                        p = a << 24 | r << 16 | g << 8 | b;
                    }
                } else {
                    p = (r | g | b) ? (0xFFU << 24 | r << 16 | g << 8 | b) : 0;
                }
                if (p != 0) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
                image_[std::size_t(y * side + x)] = p;
            }
        cell.uv[std::size_t(layer)] = {};
        if (maxX < 0) continue;  // nothing in this layer
        // The lit part and the clear pixel round it (the canvas keeps one all round).
        minX = std::max(0, minX - 1);
        minY = std::max(0, minY - 1);
        maxX = std::min(side - 1, maxX + 1);
        maxY = std::min(side - 1, maxY + 1);
        const int w = maxX - minX + 1, h = maxY - minY + 1;
        SDL_Rect at;
        if (!Place(w, h, at)) {
            full_ = true;
            return false;
        }
        SDL_UpdateTexture(texture_, &at, &image_[std::size_t(minY * side + minX)], side * 4);
        cell.texels[std::size_t(layer)] = {};
        if (texels_ && texelsUsed_ + std::size_t(w * h) <= texelsSize_) {
            std::uint32_t* out = texels_.get() + texelsUsed_;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // The canvas holds the blended layer premultiplied already; an added one adds.
                    Uint32 p = pixels[(minY + y) * pitch + minX + x];
                    if (body) {
                        const Uint32 a = p >> 24;
                        p = a << 24 | std::min(a, (p >> 16) & 0xFF) << 16 |
                            std::min(a, (p >> 8) & 0xFF) << 8 | std::min(a, p & 0xFF);
                    } else {
                        p &= 0x00FFFFFFU;
                    }
                    *out++ = p;
                }
            cell.texels[std::size_t(layer)] = {texels_.get() + texelsUsed_, w, {0, 0, w, h}};
            texelsUsed_ += std::size_t(w * h);
        }
        cell.uv[std::size_t(layer)] = {float(at.x) / float(width_), float(at.y) / float(height_),
                                       float(w) / float(width_), float(h) / float(height_)};
        const float half = float(side) / 2.0f;
        cell.box[std::size_t(layer)] = {
            (float(minX) - half) / strip.pixels, (half - float(maxY + 1)) / strip.pixels,
            (float(maxX + 1) - half) / strip.pixels, (half - float(minY)) / strip.pixels};
        ++paintings_;
    }
    cell.painted = true;
    return true;
}

}  // namespace sdl
