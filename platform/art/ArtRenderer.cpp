#include "platform/art/ArtRenderer.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>

#include "engine/core/Angles.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderPrefs.h"
#include "engine/scene/World.h"
#include "platform/art/BulletPainter.h"
#include "platform/art/Noise.h"
#include "platform/art/SoftBackend.h"
#include "platform/art/UiPainter.h"

namespace art {

using engine::Color;
using engine::DrawItem;
using engine::Vector2;

namespace {
std::size_t SlotOf(const void* key) {
    auto v = reinterpret_cast<std::uintptr_t>(key);
    v ^= v >> 17;
    v *= 0xed5ad4bbU;
    v ^= v >> 11;
    return std::size_t(v);
}
}  // namespace

ArtRenderer::ArtRenderer(Backend& out, Glyphs& text)
    : out_(out), text_(text), atlas_(std::min(2048, out.MaxTextureSide())) {}

void ArtRenderer::FlushSprites() {
    sprites_.Flush(out_, atlas_.Image());
}

void ArtRenderer::FlushAll() {
    // At most one of the two holds anything: each flushes the other before it collects.
    pen_.Flush();
    FlushSprites();
}

ArtRenderer::~ArtRenderer() {
    for (Still& s : stills_)
        if (s.image) out_.Forget(s.image->Id());
    out_.Forget(atlas_.Image().Id());
}

ArtRenderer::Still* ArtRenderer::StillLayer(std::string_view name, const engine::Rect& bounds, float sx,
                                            float sy) {
    int w = int(std::ceil((bounds.maxX - bounds.minX) * std::fabs(sx)));
    int h = int(std::ceil((bounds.maxY - bounds.minY) * std::fabs(sy)));
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return nullptr;
    auto it = std::find_if(stills_.begin(), stills_.end(), [&](const Still& s) { return s.name == name; });
    if (it != stills_.end() && it->width == w && it->height == h) return it->image ? &*it : nullptr;
    if (it == stills_.end()) it = stills_.insert(stills_.end(), Still{std::string(name), 0, 0, nullptr});
    // New, or the window changed size: drawn again at the new one.
    FlushAll();
    if (it->image) retiredStills_.push_back(std::move(it->image));
    it->width = w;
    it->height = h;
    it->image = std::make_unique<Texture>(w, h);
    it->paintedFrom = it->paintedTo = 0;
    it->frame = frames_;
    return &*it;
}

void ArtRenderer::PaintStill(LookPainter& painter, Still& still, const engine::Rect& bounds, int from,
                             int to) {
    // Painted on the processor, whatever the backend, into the layer's own image; in bands on every
    // core, as it is a whole screen or two of soft gradients. The rows are clipped as the bands are,
    // so a layer painted a part at a time is, pixel for pixel, the layer painted whole.
    const int w = still.width, h = still.height;
    FlushAll();
    SoftBackend canvas;
    canvas.Target(still.image->Pixels(), w, h, w);
    canvas.SetThreads(SoftBackend::DefaultThreads());
    canvas.SetClip({0, from, w, to - from});
    ShapeBatch pen;
    pen.Begin(&canvas);
    pen.SetTransform({-bounds.minX * float(w) / (bounds.maxX - bounds.minX),
                      bounds.maxY * float(h) / (bounds.maxY - bounds.minY)},
                     0, float(w) / (bounds.maxX - bounds.minX), float(h) / (bounds.maxY - bounds.minY));
    painter.PaintStill(pen, still.name);
    pen.SetBlend(Blend::Alpha);
    pen.Flush();
    canvas.End();
    still.image->Touch({0, from, w, to - from});
    if (still.paintedFrom == still.paintedTo) {
        still.paintedFrom = from, still.paintedTo = to;
    } else {
        still.paintedFrom = std::min(still.paintedFrom, from),
        still.paintedTo = std::max(still.paintedTo, to);
    }
    // Opaque as far as it is painted: only the painted rows are ever on screen.
    const std::uint32_t* texel = still.image->Pixels();
    still.image->SetOpaque(std::all_of(texel + std::size_t(still.paintedFrom) * std::size_t(w),
                                       texel + std::size_t(still.paintedTo) * std::size_t(w),
                                       [](std::uint32_t p) { return p >> 24 == 0xFF; }));
}

void ArtRenderer::DrawStill(LookPainter& painter, const DrawItem& item, Vector2 origin, float sx, float sy) {
    engine::Rect bounds = painter.StillBounds(item.name);
    if (bounds.maxX <= bounds.minX || bounds.maxY <= bounds.minY) return;
    Still* still = StillLayer(item.name, bounds, sx, sy);
    if (!still) return;
    SetClip(item.clipped, item.clip, *camera_, item.fullScreen);
    FlushAll();
    // The layer's box in screen pixels, turned about the look's origin (and mirrored with it).
    pen_.SetTransform(origin, item.rotation, sx, sy);
    const Vector2 topLeft = pen_.ToScreen({bounds.minX, bounds.maxY});
    const Vector2 bottomLeft = pen_.ToScreen({bounds.minX, bounds.minY});
    // A scene's first frame paints only the rows it shows (the space behind a battle is two screens
    // tall, one of them on screen), the frame after it the rest: the rows between the clip's top and
    // bottom, and two more each side for the filtering. A turned layer is painted whole.
    const int h = still->height;
    int from = 0, to = h;
    const double span = double(bottomLeft.y) - double(topLeft.y);
    if (item.rotation == 0.0f && topLeft.x == bottomLeft.x && std::fabs(span) > 0.5) {
        const double a = (double(clip_.y) - topLeft.y) / span * h;
        const double b = (double(clip_.y) + clip_.h - topLeft.y) / span * h;
        if (std::isfinite(a) && std::isfinite(b)) {
            from = int(std::clamp(std::floor(std::min(a, b)) - 2.0, 0.0, double(h)));
            to = int(std::clamp(std::ceil(std::max(a, b)) + 2.0, 0.0, double(h)));
        }
    }
    if (still->frame != frames_) from = 0, to = h;  // the frame after the first: the rest as well
    if (from < still->paintedFrom || to > still->paintedTo || still->paintedFrom == still->paintedTo) {
        if (still->paintedFrom == still->paintedTo) {
            if (from < to) PaintStill(painter, *still, bounds, from, to);
        } else {
            // Painted rows are one run: paint what lies either side of it.
            if (from < still->paintedFrom) PaintStill(painter, *still, bounds, from, still->paintedFrom);
            if (to > still->paintedTo) PaintStill(painter, *still, bounds, still->paintedTo, to);
        }
    }
    const Quad quad{{topLeft, pen_.ToScreen({bounds.maxX, bounds.maxY}),
                     pen_.ToScreen({bounds.maxX, bounds.minY}), bottomLeft},
                    {0, 0, still->width, still->height},
                    ToRgba8(item.color)};
    out_.Quads(*still->image, {&quad, 1});
}

float ArtRenderer::AgeOf(const void* key, double now) {
    // Open addressing with linear probing, at most a quarter full in a busy battle.
    double born = now;
    const std::size_t before = previousAges_->size(), mask = ages_->size() - 1;
    for (std::size_t i = SlotOf(key) & (before - 1), n = 0; n < before; i = (i + 1) & (before - 1), ++n) {
        const AgeSlot& s = (*previousAges_)[i];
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
    return float(std::max(0.0, now - born));
}

void ArtRenderer::SetClip(bool clipped, const engine::Rect& rect, const engine::Camera& camera,
                          bool fullScreen) {
    const IRect& base = fullScreen ? screen_ : viewport_;
    IRect want = base;
    if (clipped) {
        Vector2 a = camera.WorldToScreenPoint({rect.minX, rect.maxY, 0});
        Vector2 b = camera.WorldToScreenPoint({rect.maxX, rect.minY, 0});
        IRect r{int(std::floor(a.x)), int(std::floor(a.y)), int(std::ceil(b.x - a.x)),
                int(std::ceil(b.y - a.y))};
        want = Intersect(base, r);
    }
    if (clipOn_ && want == clip_) return;
    FlushAll();
    out_.SetClip(want);
    clip_ = want;
    clipOn_ = true;
}

bool ArtRenderer::DrawingSize(int& width, int& height) const {
    return out_.OutputSize(width, height);
}

void ArtRenderer::Render(engine::World& world) {
    auto start = std::chrono::steady_clock::now();
    ++frames_;
    world_ = &world;
    highContrast_ = world.Prefs().GetInt(engine::RenderPrefs::HighContrastBullets) == 1;
    engine::Camera& camera = world.Camera();
    camera_ = &camera;
    int w = 0, h = 0;
    if (out_.OutputSize(w, h) && w > 0 && h > 0 && (w != camera.ScreenWidth() || h != camera.ScreenHeight()))
        camera.SetScreenSize(w, h);
    viewport_ = {int(std::lround(camera.ViewportX())), int(std::lround(camera.ViewportY())),
                 int(std::lround(camera.ViewportWidth())), int(std::lround(camera.ViewportHeight()))};
    screen_ = {0, 0, camera.ScreenWidth(), camera.ScreenHeight()};
    engine::BuildDrawList(world, list_);
    std::swap(ages_, previousAges_);
    ages_->assign(std::max(kAgeSlots, std::bit_ceil(list_.Items().size() * 4)), AgeSlot{});
    if (!painting_) {
        // What a painted frame would remember of this one, without its pixels: how long each look has
        // been on screen (an effect's animation is where it would have got to) and the size each
        // crowd look's sprites were first met at (they are painted at that size).
        atlas_.BeginFrame(camera.PixelsPerUnit());
        following_ = true;
        for (const DrawItem& item : list_.Items())
            if (item.kind == engine::DrawKind::Look)
                DrawLook(item, camera, item.ui ? 0.0f : AgeOf(item.source, list_.GameTime()));
        following_ = false;
        lastMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        return;
    }

    out_.Begin();
    out_.SetClip(screen_);
    out_.Clear({3, 3, 8, 255});  // letterbox bars
    out_.SetClip(viewport_);
    out_.Clear({8, 8, 30, 255});  // deep space until a background draws over it
    clipOn_ = false;

    atlas_.BeginFrame(camera.PixelsPerUnit());
    sprites_.ResetCounts();
    pen_.Begin(&out_);
    SetClip(false, {}, camera);
    for (const DrawItem& item : list_.Items()) {
        SetClip(item.clipped, item.clip, camera, item.fullScreen);
        switch (item.kind) {
            case engine::DrawKind::Look:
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
    FlushAll();
    out_.SetClip(screen_);
    out_.End();
    clipOn_ = false;
    for (const auto& still : retiredStills_) out_.Forget(still->Id());
    retiredStills_.clear();
    for (std::uint64_t id : text_.Retired()) out_.Forget(id);
    text_.EndFrame();

    lastTriangles_ = pen_.TriangleCount() + sprites_.Triangles();
    lastItems_ = list_.Items().size();
    lastMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void ArtRenderer::DrawLook(const DrawItem& item, const engine::Camera& camera, float age) {
    float ppu = camera.PixelsPerUnit();
    float sx = item.size.x * item.scale.x * ppu, sy = item.size.y * item.scale.y * ppu;
    if (item.flipX) sx = -sx;
    if (std::fabs(sx) < 0.25f || std::fabs(sy) < 0.25f) return;
    Vector2 origin = camera.WorldToScreenPoint(item.position);
    // Skip what lies wholly off screen (bullets leaving play, the parts of the background tile pair).
    float reach =
        std::max(std::fabs(sx), std::fabs(sy)) * (item.name.starts_with("background") ? 2.0f : 0.75f);
    if (origin.x + reach < float(viewport_.x) || origin.x - reach > float(viewport_.x + viewport_.w) ||
        origin.y + reach < float(viewport_.y) || origin.y - reach > float(viewport_.y + viewport_.h))
        return;
    pen_.SetTransform(origin, item.rotation, sx, sy);
    if (spritesEnabled_ && !item.ui && DrawSprites(item, sx, sy, age)) return;
    if (following_) return;
    FlushSprites();
    if (LookPainter* painter = looks_.PainterOf(item.name)) DrawStill(*painter, item, origin, sx, sy);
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
    pen_.SetTint(Color::White());
    pen_.SetFeather(true);
}

bool ArtRenderer::DrawSprites(const DrawItem& item, float sx, float sy, float age) {
    const SpriteLoop& loop = looks_.SpritesOf(item.name);
    if (loop.frames <= 0) return false;
    if (loop.tinted) {
        LookFrame frame;
        frame.time = item.time;
        frame.age = age;
        if (!looks_.PainterOf(item.name)->InSprites(item.name, frame)) return false;
    }
    if (loop.round && item.rotation != 0)
        pen_.SetTransform(camera_->WorldToScreenPoint(item.position), 0, sx, sy);
    const float pixels = std::max(std::fabs(sx), std::fabs(sy));
    if (!AddSprite(item.name, loop, item.color, item.time, age, pixels)) return false;
    if (highContrast_ && BulletPainter::IsEnemyBullet(item.name)) {
        // The outline is a frame of its own, over the bullet; drawn from shapes if the atlas is full.
        const Color white{1, 1, 1, item.color.a};
        const SpriteLoop& ring = looks_.SpritesOf(BulletPainter::kOutline);
        if (ring.round) pen_.SetTransform(camera_->WorldToScreenPoint(item.position), 0, sx, sy);
        if (!AddSprite(BulletPainter::kOutline, ring, white, 0, 0, pixels) && !following_) {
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

bool ArtRenderer::AddSprite(std::string_view name, const SpriteLoop& loop, Color tint, double time, float age,
                            float pixels) {
    LookPainter* painter = looks_.PainterOf(name);
    if (!painter || loop.frames <= 0) return false;
    SpriteAtlas::Strip* strip = atlas_.StripOf(*painter, name, loop, tint, pixels);
    if (!strip) return false;
    if (following_) return true;  // met at this size; painted when shown
    int index = 0;
    if (loop.byAge) {
        const int frame = int(age / loop.period * float(loop.frames));
        if (frame >= loop.frames) return true;  // played out: nothing left to draw
        int variant = 0;
        if (loop.variants > 1)
            variant = int(Hash(std::uint32_t(std::llround((time - double(age)) * 997.0))) %
                          std::uint32_t(loop.variants));
        index = variant * loop.frames + std::max(0, frame);
    } else if (loop.period > 0) {
        double phase = std::fmod(time, double(loop.period)) / double(loop.period);
        if (phase < 0) phase += 1;
        index = std::min(loop.frames - 1, int(phase * double(loop.frames)));
    }
    const SpriteAtlas::Cell* cell = atlas_.CellOf(*strip, index);
    if (!cell) return false;
    pen_.Flush();
    const Rgba8 colour = loop.tinted ? ToRgba8(tint) : ToRgba8({1, 1, 1, tint.a});
    if (cell->area.Empty()) return true;  // a clear frame
    const engine::Rect& b = cell->box;
    sprites_.Add({pen_.ToScreen({b.minX, b.maxY}), pen_.ToScreen({b.maxX, b.maxY}),
                  pen_.ToScreen({b.maxX, b.minY}), pen_.ToScreen({b.minX, b.minY})},
                 cell->area, colour);
    return true;
}

void ArtRenderer::DrawImage(const DrawItem& item, const engine::Camera& camera) {
    FlushSprites();
    float ppu = camera.PixelsPerUnit();
    float w = item.size.x * item.scale.x, h = item.size.y * item.scale.y;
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
            c = Color::Lerp(c, {grey, grey, grey, c.a}, 0.8f);
        }
        UiPainter::Panel(pen_, c, item.cornerRadius / std::fabs(h), frame);
    } else {
        Color c = item.color;
        pen_.SetTint({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        frame.tint = c;
        looks_.Paint(pen_, item.name, frame);
    }
    pen_.SetTint(Color::White());
}

void ArtRenderer::DrawLabel(const DrawItem& item, const engine::Camera& camera) {
    if (item.name.empty() || item.color.a <= 0.003f) return;
    float ppu = camera.PixelsPerUnit();
    int capPx = std::max(1, int(std::lround(item.fontSize * ppu)));
    float sx = std::fabs(item.scale.x), sy = std::fabs(item.scale.y);
    if (sx < 1e-3f || sy < 1e-3f) return;
    bool outline = item.outlineColor.a > 0;
    int outlinePx = outline ? std::max(1, capPx / 9) : 0;
    const Glyphs::Line* text = text_.Get(item.name, capPx, item.bold, outlinePx);
    if (!text) return;
    // Too wide for its box: drawn at a smaller size (sharp, not scaled), and cut at the box's edges if
    // even the smallest allowed is too wide.
    const float room = item.maxWidth * ppu;
    if (room > 0 && float(text->width) > room) {
        const float fit = std::max(item.minFitScale, room / float(text->width));
        capPx = std::max(1, int(std::floor(float(capPx) * fit)));
        outlinePx = outline ? std::max(1, capPx / 9) : 0;
        text = text_.Get(item.name, capPx, item.bold, outlinePx);
        if (!text) return;
        if (float(text->width) > room) {
            const float boxWidth = item.maxWidth * sx;
            const float boxLeft = item.position.x - (item.align == engine::TextAlign::Left    ? 0.0f
                                                     : item.align == engine::TextAlign::Right ? boxWidth
                                                                                              : boxWidth / 2);
            engine::Rect box{boxLeft, -1e6f, boxLeft + boxWidth, 1e6f};
            if (item.clipped)
                box = {std::max(box.minX, item.clip.minX), item.clip.minY, std::min(box.maxX, item.clip.maxX),
                       item.clip.maxY};
            SetClip(true, box, camera, item.fullScreen);  // the next item sets its own again
        }
    }
    FlushAll();

    Vector2 anchor = camera.WorldToScreenPoint(item.position);
    float width = float(text->width) * sx;
    // Centred vertically on the capital letters; aligned horizontally by the label.
    float baseline = anchor.y + float(capPx) * sy / 2;
    float top = baseline - float(text->ascent) * sy;
    float left = anchor.x - (item.align == engine::TextAlign::Left    ? 0.0f
                             : item.align == engine::TextAlign::Right ? width
                                                                      : width / 2);
    const bool upright = item.rotation == 0;
    if (upright && sx == 1 && sy == 1) {
        // On whole pixels, so each glyph lands texel for texel.
        left = std::round(left);
        top = std::round(top);
    }
    // Turned about the anchor as the label is (counter-clockwise on the screen).
    const float turn = item.rotation * engine::kDegToRad;
    const float cs = std::cos(turn), sn = std::sin(turn);
    const auto place = [&](float x, float y) {
        if (upright) return Vector2{x, y};
        const float dx = x - anchor.x, dy = y - anchor.y;
        return Vector2{anchor.x + dx * cs + dy * sn, anchor.y - dx * sn + dy * cs};
    };
    glyphQuads_.clear();
    const auto add = [&](const std::vector<Glyphs::Placed>& glyphs, float x0, float y0, Rgba8 tint) {
        for (const Glyphs::Placed& g : glyphs) {
            const float gx = x0 + float(g.x) * sx, gy = y0 + float(g.y) * sy;
            const float gw = float(g.area.w) * sx, gh = float(g.area.h) * sy;
            glyphQuads_.push_back(
                {{place(gx, gy), place(gx + gw, gy), place(gx + gw, gy + gh), place(gx, gy + gh)},
                 g.area,
                 tint});
        }
    };
    const Color c = item.color;
    if (outline && !text->outline.empty()) {
        const float o = float(text->outlinePx);
        const Color oc = item.outlineColor;
        add(text->outline, left - o * sx, top - o * sy, ToRgba8({oc.r, oc.g, oc.b, oc.a * c.a}));
    } else {
        // A soft drop shadow keeps plain labels readable over the starfield.
        const float d = std::max(1.0f, float(capPx) / 14.0f);
        add(text->glyphs, left + d, top + d, ToRgba8({0, 0, 0, 0.6f * c.a}));
    }
    add(text->glyphs, left, top, ToRgba8(c));
    if (!glyphQuads_.empty()) out_.Quads(text_.Atlas(), glyphQuads_);
}

}  // namespace art
