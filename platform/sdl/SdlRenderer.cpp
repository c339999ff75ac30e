/*
 * Turns a world into one frame: Render builds the draw list, then sends each item in order to the
 * look, image or label code. Shapes collect in pen_ and atlas quads in sprites_, and whichever is
 * about to be used first has the other flushed, so batching never changes what lies on top. Text
 * and still layers are drawn through SDL at once, so both batches are flushed before them. A
 * change of clip or render target needs the same flush. Ages of looks pass from frame to frame
 * through two tables that swap roles.
 */
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>

#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderPrefs.h"
#include "engine/scene/World.h"
#include "platform/sdl/BulletPainter.h"
#include "platform/sdl/Noise.h"
#include "platform/sdl/UiPainter.h"

namespace sdl {

using engine::Color;
using engine::DrawItem;
using engine::Vector2;

namespace {
// Object addresses share alignment and high bits, so the raw value would crowd into few slots. The
// shifts and the multiply spread it before the callers mask it down to a table index.
std::size_t SlotOf(const void* key) {
    auto v = reinterpret_cast<std::uintptr_t>(key);
    v ^= v >> 17;
    v *= 0xed5ad4bbU;
    v ^= v >> 11;
    return std::size_t(v);
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r;
    // Without overlap the result is a zero-size rect at a's corner, so a clip made from it lets
    // nothing through.
    if (!SDL_IntersectRect(&a, &b, &r)) r = {a.x, a.y, 0, 0};
    return r;
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, TextCache& text, SDL_Surface* target)
    : renderer_(renderer), text_(text), atlas_(renderer) {
    // Texels are asked for only when the raster accepted the surface, the same condition under
    // which FlushSprites passes the raster on.
    if (target && raster_.Target(target)) atlas_.KeepTexels();
}

void SdlRenderer::FlushSprites() {
    sprites_.Flush(renderer_, atlas_.Texture(), raster_.HasTarget() ? &raster_ : nullptr);
}

void SdlRenderer::FlushAll() {
    // At most one of the two holds anything: each flushes the other before it collects.
    pen_.Flush();
    FlushSprites();
}

SdlRenderer::~SdlRenderer() {
    // The textures belong to the SDL renderer, which frees them when it is destroyed, so this
    // object must go before that renderer does.
    for (Still& s : stills_)
        if (s.texture) SDL_DestroyTexture(s.texture);
}

// Finds or paints the cached layer of a look for one pixel size. A change of size repaints it,
// while position, tint and rotation are left to DrawStill. Null means there is nothing to copy.
// The pointer leads into stills_, so it holds only until the next layer is added.
const SdlRenderer::Still* SdlRenderer::StillLayer(LookPainter& painter, std::string_view name,
                                                  const engine::Rect& bounds, float sx, float sy) {
    // Rounded up to whole pixels: bounds 2 units wide at 100.3 pixels a unit give 200.6, so a
    // texture 201 wide. The sign of the scale is dropped, since a mirrored look shares the same
    // layer.
    int w = int(std::ceil((bounds.maxX - bounds.minX) * std::fabs(sx)));
    int h = int(std::ceil((bounds.maxY - bounds.minY) * std::fabs(sy)));
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return nullptr;
    for (Still& s : stills_)
        if (s.name == name) {
            // A null texture at the same size is a remembered failure: it is not tried again until
            // the size changes.
            if (s.width == w && s.height == h) return s.texture ? &s : nullptr;
            // The window changed size: draw it again at the new one.
            if (s.texture) SDL_DestroyTexture(s.texture);
            // The entry is emptied but stays in the list under its name, so the search below finds
            // and refills it instead of adding a second.
            s = Still{};
            s.name = std::string(name);
            break;
        }
    auto it = std::find_if(stills_.begin(), stills_.end(), [&](const Still& s) { return s.name == name; });
    if (it == stills_.end()) it = stills_.insert(stills_.end(), Still{std::string(name)});
    // The size is stored before the texture is made, so that a failure is remembered along with
    // it.
    it->width = w;
    it->height = h;
    it->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!it->texture) return nullptr;
    // Whatever is still batched belongs to the old target; flushed after the switch it would land
    // in the layer.
    FlushAll();
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, it->texture);
    pen_.DrawInto(nullptr);  // the layer is the renderer's texture, out of our reach
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    pen_.SetBlend(Blend::Alpha);
    // Stretches the bounds over the whole texture. With x from -1 to 1 and w = 200 the origin sits
    // at pixel 100 and the scale is 100, so -1 lands on 0 and 1 on 200. The vertical origin comes
    // from maxY because pixels count downwards.
    pen_.SetTransform({-bounds.minX * float(w) / (bounds.maxX - bounds.minX),
                       bounds.maxY * float(h) / (bounds.maxY - bounds.minY)},
                      0, float(w) / (bounds.maxX - bounds.minX), float(h) / (bounds.maxY - bounds.minY));
    pen_.SetTint(Color::White());
    painter.PaintStill(pen_, name);
    // The shapes must be drawn while the layer is still the target.
    pen_.Flush();
    pen_.SetBlend(Blend::Alpha);
    SDL_SetRenderTarget(renderer_, previous);
    if (raster_.HasTarget()) pen_.DrawInto(&raster_);
    clipOn_ = false;  // the target switch reset the clip
    SDL_SetTextureBlendMode(it->texture, SDL_BLENDMODE_BLEND);
    return &*it;
}

// Copies the unchanging part of a look under the shapes painted each frame. Empty bounds mean that
// the look has no such part. The layer is fetched first, since making one clears clipOn_, and
// SetClip then puts the clip back.
void SdlRenderer::DrawStill(LookPainter& painter, const DrawItem& item, Vector2 origin, float sx, float sy) {
    engine::Rect bounds = painter.StillBounds(item.name);
    if (bounds.maxX <= bounds.minX || bounds.maxY <= bounds.minY) return;
    const Still* still = StillLayer(painter, item.name, bounds, sx, sy);
    if (!still) return;
    SetClip(item.clipped, item.clip, *camera_, item.fullScreen);
    FlushAll();
    // The layer's box in screen pixels, turned about the look's origin.
    SDL_FRect dst{origin.x + bounds.minX * std::fabs(sx), origin.y - bounds.maxY * std::fabs(sy),
                  (bounds.maxX - bounds.minX) * std::fabs(sx), (bounds.maxY - bounds.minY) * std::fabs(sy)};
    // SDL wants the pivot relative to dst's corner. Its angles run clockwise, hence the minus sign
    // on the rotation below.
    SDL_FPoint pivot{origin.x - dst.x, origin.y - dst.y};
    auto byte = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // The colour and alpha stay set on the texture, so they are written on each draw and not just
    // when tinted.
    SDL_SetTextureColorMod(still->texture, byte(item.color.r), byte(item.color.g), byte(item.color.b));
    SDL_SetTextureAlphaMod(still->texture, byte(item.color.a));
    // Upright and unmirrored it is a plain copy: the software renderer turns every copy given an
    // angle through a scratch surface of its own, even a turn of 0.
    if (item.rotation == 0 && sx >= 0)
        SDL_RenderCopyF(renderer_, still->texture, nullptr, &dst);
    else
        SDL_RenderCopyExF(renderer_, still->texture, nullptr, &dst, -double(item.rotation), &pivot,
                          sx < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// Returns how long `key` has been drawn without a gap. The birth time is looked up in last frame's
// table and copied to this frame's; a key not found there is born now and gets age 0. A null key
// matches an empty slot and also gets 0.
float SdlRenderer::AgeOf(const void* key, double now) {
    // Open addressing with linear probing, at most a quarter full in a busy battle.
    double born = now;
    // The two tables may differ in size after a jump in the number of items, so each is probed
    // with its own mask.
    const std::size_t before = previousAges_->size(), mask = ages_->size() - 1;
    for (std::size_t i = SlotOf(key) & (before - 1), n = 0; n < before; i = (i + 1) & (before - 1), ++n) {
        const AgeSlot& s = (*previousAges_)[i];
        // Entries are never removed singly, so an empty slot ends the chain: the key was not drawn
        // last frame.
        if (s.key == nullptr) break;
        if (s.key == key) {
            born = s.born;
            break;
        }
    }
    for (std::size_t i = SlotOf(key) & mask, n = 0; n <= mask; i = (i + 1) & mask, ++n) {
        AgeSlot& s = (*ages_)[i];
        if (s.key == key) break;  // drawn twice this frame (an object with two looks)
        if (s.key == nullptr) {
            s.key = key;
            s.born = born;
            break;
        }
    }
    // Held at 0 should the game clock step back.
    return float(std::max(0.0, now - born));
}

// Limits drawing to the play area, or to the whole output for full-screen items, and further to
// `rect` when clipped. It is called for each item, so an unchanged clip returns early; otherwise
// every item would break the batches.
void SdlRenderer::SetClip(bool clipped, const engine::Rect& rect, const engine::Camera& camera,
                          bool fullScreen) {
    const SDL_Rect& base = fullScreen ? screen_ : viewport_;
    SDL_Rect want = base;
    if (clipped) {
        // The world's y points up and the screen's down, so minX with maxY is the top left corner.
        Vector2 a = camera.WorldToScreenPoint({rect.minX, rect.maxY, 0});
        Vector2 b = camera.WorldToScreenPoint({rect.maxX, rect.minY, 0});
        SDL_Rect r{int(std::floor(a.x)), int(std::floor(a.y)), int(std::ceil(b.x - a.x)),
                   int(std::ceil(b.y - a.y))};
        want = Intersect(base, r);
    }
    // clipOn_ is false whenever SDL's clip was changed elsewhere, which makes clip_ stale and
    // forces a fresh set.
    if (clipOn_ && want.x == clip_.x && want.y == clip_.y && want.w == clip_.w && want.h == clip_.h) return;
    // The batched shapes and sprites were collected under the old clip and must be drawn with it.
    FlushAll();
    SDL_RenderSetClipRect(renderer_, &want);
    // The raster writes pixels without going through SDL, so it needs its own copy of the clip.
    raster_.SetClip(want);
    clip_ = want;
    clipOn_ = true;
}

bool SdlRenderer::DrawingSize(int& width, int& height) const {
    return SDL_GetRendererOutputSize(renderer_, &width, &height) == 0;
}

// The order matters: the camera takes the output size before the viewport is read from it, and the
// age tables swap before the first look asks for its age.
void SdlRenderer::Render(engine::World& world) {
    auto start = std::chrono::steady_clock::now();
    world_ = &world;
    highContrast_ = world.Prefs().GetInt(engine::RenderPrefs::HighContrastBullets) == 1;
    engine::Camera& camera = world.Camera();
    camera_ = &camera;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 &&
        (w != camera.ScreenWidth() || h != camera.ScreenHeight()))
        camera.SetScreenSize(w, h);
    viewport_ = {int(std::lround(camera.ViewportX())), int(std::lround(camera.ViewportY())),
                 int(std::lround(camera.ViewportWidth())), int(std::lround(camera.ViewportHeight()))};
    screen_ = {0, 0, camera.ScreenWidth(), camera.ScreenHeight()};


    SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    SDL_SetRenderDrawColor(renderer_, 3, 3, 8, 255);  // letterbox bars
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, 8, 8, 30, 255);  // deep space until a background draws over it
    SDL_RenderFillRect(renderer_, &viewport_);

    engine::BuildDrawList(world, list_);
    // Last frame's table becomes the one to read, and the older one is wiped for writing. With
    // 3000 items it gets 12000 rounded up to 16384 slots; with 500 the minimum of 4096 holds.
    // AgeOf's masks need a power of two.
    std::swap(ages_, previousAges_);
    ages_->assign(std::max(kAgeSlots, std::bit_ceil(list_.Items().size() * 4)), AgeSlot{});
    atlas_.BeginFrame(camera.PixelsPerUnit());
    sprites_.ResetCounts();
    pen_.Begin(renderer_);
    pen_.DrawInto(raster_.HasTarget() ? &raster_ : nullptr);
    SetClip(false, {}, camera);
    for (const DrawItem& item : list_.Items()) {
        SetClip(item.clipped, item.clip, camera, item.fullScreen);
        switch (item.kind) {
            case engine::DrawKind::Look:
                // UI looks skip the age table and always get age 0.
                DrawLook(item, camera, item.ui ? 0.0f : AgeOf(item.source, list_.GameTime()));
                break;
            case engine::DrawKind::Image:
                DrawImage(item, camera);
                break;
            case engine::DrawKind::Label:
                DrawLabel(item, camera);
                break;
        }
    }
    // The last batches must go out before the clip is lifted.
    FlushAll();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    text_.EndFrame();

    lastTriangles_ = pen_.TriangleCount() + sprites_.Triangles();
    lastItems_ = list_.Items().size();
    lastMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Tries the sources of a look in turn: atlas sprites if it has them, otherwise its still layer, if
// any, with the shapes of this frame on top.
void SdlRenderer::DrawLook(const DrawItem& item, const engine::Camera& camera, float age) {
    float ppu = camera.PixelsPerUnit();
    float sx = item.size.x * item.scale.x * ppu, sy = item.size.y * item.scale.y * ppu;
    if (item.flipX) sx = -sx;
    // Less than a quarter of a pixel in either direction is not worth drawing.
    if (std::fabs(sx) < 0.25f || std::fabs(sy) < 0.25f) return;
    Vector2 origin = camera.WorldToScreenPoint(item.position);
    // Skip what lies wholly off screen (bullets leaving play, the parts of the background tile pair).
    float reach =
        std::max(std::fabs(sx), std::fabs(sy)) * (item.name.starts_with("background") ? 2.0f : 0.75f);
    // A look 40 pixels across is kept while its origin is within 30 pixels of the play area, a
    // background within 80. The factor 0.75 is just above half the diagonal of a unit square
    // (0.707), so turning a look of that size does not drop it early.
    if (origin.x + reach < float(viewport_.x) || origin.x - reach > float(viewport_.x + viewport_.w) ||
        origin.y + reach < float(viewport_.y) || origin.y - reach > float(viewport_.y + viewport_.h))
        return;
    // Needed before DrawSprites, because AddSprite places its quads through the pen's transform.
    pen_.SetTransform(origin, item.rotation, sx, sy);
    if (spritesEnabled_ && !item.ui && DrawSprites(item, sx, sy, age)) return;
    // Sprites of earlier items lie beneath this look, so they go out before its shapes.
    FlushSprites();
    if (LookPainter* painter = looks_.PainterOf(item.name)) DrawStill(*painter, item, origin, sx, sy);
    // Set again because painting a still layer, or a round look that failed to become a sprite,
    // may have changed the transform.
    pen_.SetTransform(origin, item.rotation, sx, sy);
    pen_.SetTint(item.color);
    LookFrame frame;
    frame.time = item.time;
    frame.age = age;
    frame.tint = item.color;
    frame.button = item.button;
    frame.ui = item.ui;
    looks_.Paint(pen_, item.name, frame);
    if (highContrast_ && !item.ui && BulletPainter::IsEnemyBullet(item.name)) {
        frame.tint = {1, 1, 1, item.color.a};
        looks_.Paint(pen_, BulletPainter::kOutline, frame);
    }
    // Painters may leave their own tint and feathering behind; the next item starts from the
    // defaults.
    pen_.SetTint(Color::White());
    pen_.SetFeather(true);
}

// Returns false when the look has to be built from shapes instead. That happens only before
// anything of this item was added, so the caller never draws it twice.
bool SdlRenderer::DrawSprites(const DrawItem& item, float sx, float sy, float age) {
    const SpriteLoop& loop = looks_.SpritesOf(item.name);
    if (loop.frames <= 0) return false;
    if (loop.tinted) {
        LookFrame frame;
        frame.time = item.time;
        frame.age = age;
        if (!looks_.PainterOf(item.name)->InSprites(item.name, frame)) return false;
    }
    // A round look is the same at any angle, so its quad is kept upright.
    if (loop.round && item.rotation != 0)
        pen_.SetTransform(camera_->WorldToScreenPoint(item.position), 0, sx, sy);
    const float pixels = std::max(std::fabs(sx), std::fabs(sy));
    if (!AddSprite(item.name, loop, item.color, item.time, age, pixels)) return false;
    if (highContrast_ && BulletPainter::IsEnemyBullet(item.name)) {
        // The outline is a frame of its own, over the bullet; drawn from shapes if the atlas is full.
        const Color white{1, 1, 1, item.color.a};
        const SpriteLoop& ring = looks_.SpritesOf(BulletPainter::kOutline);
        if (ring.round) pen_.SetTransform(camera_->WorldToScreenPoint(item.position), 0, sx, sy);
        if (!AddSprite(BulletPainter::kOutline, ring, white, 0, 0, pixels)) {
            // The bullet is already in the sprite batch, so it is drawn now to stay under the
            // outline. A failure here does not return false, which would draw the bullet again.
            FlushSprites();
            LookFrame frame;
            frame.tint = white;
            looks_.Paint(pen_, BulletPainter::kOutline, frame);
            pen_.SetTint(Color::White());
            pen_.SetFeather(true);
        }
    }
    return true;
}

// Picks the cell for this moment and adds one quad for each filled layer. True also covers an
// effect that has played out and adds nothing; false means no cell was to be had and nothing was
// added.
bool SdlRenderer::AddSprite(std::string_view name, const SpriteLoop& loop, Color tint, double time, float age,
                            float pixels) {
    LookPainter* painter = looks_.PainterOf(name);
    if (!painter || loop.frames <= 0) return false;
    SpriteAtlas::Strip* strip = atlas_.StripOf(*painter, name, loop, tint, pixels);
    if (!strip) return false;
    int index = 0;
    if (loop.byAge) {
        // With 8 frames over 0.5 s, age 0.25 shows frame 4, and age 0.5 gives 8, which is past the
        // end.
        const int frame = int(age / loop.period * float(loop.frames));
        if (frame >= loop.frames) return true;  // played out: nothing left to draw
        int variant = 0;
        // Time less age is the moment of birth. It stays the same while both advance together, so
        // an effect keeps one variant for its whole life.
        if (loop.variants > 1)
            variant = int(Hash(std::uint32_t(std::llround((time - double(age)) * 997.0))) %
                          std::uint32_t(loop.variants));
        // Variants lie one after another: frame 3 of the second variant of 8 frames is cell 11.
        index = variant * loop.frames + std::max(0, frame);
    } else if (loop.period > 0) {
        // Loops by time: 2.75 s with a period of 1 and 8 frames gives phase 0.75 and cell 6. A
        // negative time leaves a negative remainder, which is moved up by one, and the min catches
        // a product rounded up to the frame count. A period of 0 keeps cell 0.
        double phase = std::fmod(time, double(loop.period)) / double(loop.period);
        if (phase < 0) phase += 1;
        index = std::min(loop.frames - 1, int(phase * double(loop.frames)));
    }
    const SpriteAtlas::Cell* cell = atlas_.CellOf(*strip, index);
    if (!cell) return false;
    // Shapes collected earlier belong under this quad.
    pen_.Flush();
    auto byte = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // Only looks marked as tinted take the item's colour here; the others keep their painted
    // colours and take just its alpha.
    const SDL_Color colour = loop.tinted ? SDL_Color{byte(tint.r), byte(tint.g), byte(tint.b), byte(tint.a)}
                                         : SDL_Color{255, 255, 255, byte(tint.a)};
    for (std::size_t layer = 0; layer < std::size_t(kLayers); ++layer) {
        if (cell->uv[layer].w <= 0) continue;
        const engine::Rect& b = cell->box[layer];
        // Clockwise from the top left. The pen's transform has already turned and scaled them, so
        // the batch gets plain screen positions.
        const std::array<Vector2, 4> corners = {
            pen_.ToScreen({b.minX, b.maxY}), pen_.ToScreen({b.maxX, b.maxY}), pen_.ToScreen({b.maxX, b.minY}),
            pen_.ToScreen({b.minX, b.minY})};
        sprites_.Add(Layer(layer), corners, cell->uv[layer], colour, cell->texels[layer]);
    }
    return true;
}

// Draws a UI image: a named one through its painter, a nameless one as a plain panel with rounded
// corners.
void SdlRenderer::DrawImage(const DrawItem& item, const engine::Camera& camera) {
    FlushSprites();
    float ppu = camera.PixelsPerUnit();
    float w = item.size.x * item.scale.x, h = item.size.y * item.scale.y;
    // Also keeps the divisions by h below away from zero.
    if (std::fabs(w) < 1e-4f || std::fabs(h) < 1e-4f) return;
    // A pressed button sinks a little and darkens; a disabled one greys out.
    Color tint = Color::White();
    float squeeze = 1.0f;
    Vector2 origin = camera.WorldToScreenPoint(item.position);
    if (item.button == engine::ButtonState::Pressed) {
        tint = {0.78f, 0.78f, 0.82f, 1};
        squeeze = 0.94f;
        origin.y += 2;
    } else if (item.button == engine::ButtonState::Disabled) {
        tint = {0.55f, 0.55f, 0.58f, 0.75f};
    }
    // Both axes use the height as their unit, so corners and strokes are not stretched. The width
    // travels as the aspect: 3 by 1 units gives 3.
    pen_.SetTransform(origin, item.rotation, h * ppu * squeeze, h * ppu * squeeze);
    LookFrame frame;
    frame.time = item.time;
    frame.aspect = std::fabs(w / h);
    frame.button = item.button;
    frame.ui = item.ui;
    if (item.name.empty()) {
        pen_.SetTint(tint);
        Color c = item.color;
        if (item.button == engine::ButtonState::Disabled) {
            float grey = (c.r + c.g + c.b) / 3;
            // Four fifths of the way to its own grey: pure red becomes about (0.47, 0.27, 0.27).
            c = Color::Lerp(c, {grey, grey, grey, c.a}, 0.8f);
        }
        // The radius is divided by the height to match the pen's unit.
        UiPainter::Panel(pen_, c, item.cornerRadius / std::fabs(h), frame);
    } else {
        Color c = item.color;
        pen_.SetTint({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        frame.tint = c;
        looks_.Paint(pen_, item.name, frame);
    }
    pen_.SetTint(Color::White());
}

// Draws one line of cached text, with its outline or a shadow beneath. The text is made at its
// pixel size, and item.scale only stretches the finished picture.
void SdlRenderer::DrawLabel(const DrawItem& item, const engine::Camera& camera) {
    if (item.name.empty() || item.color.a <= 0.003f) return;
    float ppu = camera.PixelsPerUnit();
    int capPx = std::max(1, int(std::lround(item.fontSize * ppu)));
    float sx = std::fabs(item.scale.x), sy = std::fabs(item.scale.y);
    if (sx < 1e-3f || sy < 1e-3f) return;
    bool outline = item.outlineColor.a > 0;
    // A ninth of the capitals' height: 36 pixels give 4, and small text still gets 1.
    int outlinePx = outline ? std::max(1, capPx / 9) : 0;
    const TextCache::Text* text = text_.Get(renderer_, item.name, capPx, item.bold, outlinePx);
    if (!text) return;
    // Too wide for its box: drawn at a smaller size (sharp, not scaled), and cut at the box's edges if
    // even the smallest allowed is too wide.
    const float room = item.maxWidth * ppu;
    // Neither side includes item.scale, which stretches text and box alike. A room of 0 means no
    // limit.
    if (room > 0 && float(text->width) > room) {
        const float fit = std::max(item.minFitScale, room / float(text->width));
        // Text 400 wide in a room of 300 gives 0.75, so capitals of 30 pixels become 22. Rounding
        // down avoids ending up just too wide again.
        capPx = std::max(1, int(std::floor(float(capPx) * fit)));
        outlinePx = outline ? std::max(1, capPx / 9) : 0;
        text = text_.Get(renderer_, item.name, capPx, item.bold, outlinePx);
        if (!text) return;
        if (float(text->width) > room) {
            const float boxWidth = item.maxWidth * sx;
            const float boxLeft = item.position.x - (item.align == engine::TextAlign::Left    ? 0.0f
                                                     : item.align == engine::TextAlign::Right ? boxWidth
                                                                                              : boxWidth / 2);
            // Only the sides are cut; the huge vertical range leaves the height open unless the
            // item has a clip of its own.
            engine::Rect box{boxLeft, -1e6f, boxLeft + boxWidth, 1e6f};
            if (item.clipped)
                box = {std::max(box.minX, item.clip.minX), item.clip.minY, std::min(box.maxX, item.clip.maxX),
                       item.clip.maxY};
            SetClip(true, box, camera, item.fullScreen);  // the next item sets its own again
        }
    }
    // Text is copied through SDL at once, so everything batched before it must be drawn first.
    FlushAll();

    Vector2 anchor = camera.WorldToScreenPoint(item.position);
    float width = float(text->width) * sx, height = float(text->height) * sy;
    // Centred vertically on the capital letters; aligned horizontally by the label.
    float baseline = anchor.y + float(capPx) * sy / 2;
    // The anchor is the middle of the capitals: with 20 pixel capitals the baseline is 10 below
    // it, and the texture's top is its ascent above that.
    float top = baseline - float(text->ascent) * sy;
    float left = anchor.x - (item.align == engine::TextAlign::Left    ? 0.0f
                             : item.align == engine::TextAlign::Right ? width
                                                                      : width / 2);
    // Rotation turns about the anchor, here measured from the texture's corner.
    SDL_FPoint pivot{anchor.x - left, anchor.y - top};
    double angle = -double(item.rotation);
    auto byte = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    Color c = item.color;

    if (outline && text->outline) {
        float o = float(text->outlinePx);
        // The outline texture reaches outlinePx further on each side, so its box and its pivot
        // both shift by that much to keep the two aligned.
        SDL_FRect dst{left - o * sx, top - o * sy, float(text->outlineWidth) * sx,
                      float(text->outlineHeight) * sy};
        SDL_FPoint p{pivot.x + o * sx, pivot.y + o * sy};
        Color oc = item.outlineColor;
        SDL_SetTextureColorMod(text->outline, byte(oc.r), byte(oc.g), byte(oc.b));
        // Multiplied by the label's alpha, so that both fade together.
        SDL_SetTextureAlphaMod(text->outline, byte(oc.a * c.a));
        SDL_RenderCopyExF(renderer_, text->outline, nullptr, &dst, angle, &p, SDL_FLIP_NONE);
    } else {
        // A soft drop shadow keeps plain labels readable over the starfield.
        float d = std::max(1.0f, float(capPx) / 14.0f);
        // The offset grows with the text: 28 pixel capitals give 2 pixels, and it is never below
        // 1.
        SDL_FRect dst{left + d, top + d, width, height};
        SDL_SetTextureColorMod(text->texture, 0, 0, 0);
        SDL_SetTextureAlphaMod(text->texture, byte(0.6f * c.a));
        SDL_RenderCopyExF(renderer_, text->texture, nullptr, &dst, angle, &pivot, SDL_FLIP_NONE);
    }
    SDL_FRect dst{left, top, width, height};
    // The shadow uses this same texture in black, so the label's colour must be set again before
    // the text itself.
    SDL_SetTextureColorMod(text->texture, byte(c.r), byte(c.g), byte(c.b));
    SDL_SetTextureAlphaMod(text->texture, byte(c.a));
    SDL_RenderCopyExF(renderer_, text->texture, nullptr, &dst, angle, &pivot, SDL_FLIP_NONE);
}

}  // namespace sdl
