#pragma once
// Draws a world on a backend (Backend.h): the draw list in order, looks from vector shapes, UI
// images and buttons, labels as glyph quads, scroll views clipped, the play area letterboxed. The
// looks drawn in crowds (bullets, pickups, effects) come from the sprite atlas as textured quads, in
// as few calls as the draw order allows; the still layers of heavy looks are painted once into
// images of their own; everything else is built from shapes each frame. The same code draws the
// window, the page and the off-screen screenshots.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "platform/art/Backend.h"
#include "platform/art/Glyphs.h"
#include "platform/art/LookBook.h"
#include "platform/art/ShapeBatch.h"
#include "platform/art/SpriteAtlas.h"
#include "platform/art/SpriteBatch.h"

namespace art {

/// The game's renderer, on any backend.
class ArtRenderer : public engine::Renderer {
public:
    /// Draws on `out`; text through `text` (may be closed: labels are then skipped).
    ArtRenderer(Backend& out, Glyphs& text);
    ~ArtRenderer() override;
    ArtRenderer(const ArtRenderer&) = delete;
    ArtRenderer& operator=(const ArtRenderer&) = delete;

    /// Draws the current frame of `world` (Begin to End on the backend; nothing is presented). With
    /// painting off it only keeps count of what the next painted frame needs (how long each look has
    /// been on screen, the sizes crowd looks were first met at) and the backend is not touched.
    void Render(engine::World& world) override;
    /// Off: frames are followed but not painted (a screenshot run paints only the frame it writes).
    void SetPainting(bool on) { painting_ = on; }
    /// The backend's output size.
    bool DrawingSize(int& width, int& height) const override;

    /// The looks, for tests and reports.
    LookBook& Looks() { return looks_; }
    /// Milliseconds the last Render took, draw list included.
    double LastFrameMs() const { return lastMs_; }
    /// Off: the crowd looks are built from shapes too, as every other look (to compare the two).
    void SetSpritesEnabled(bool on) { spritesEnabled_ = on; }
    /// The painted frames of the crowd looks, for tests and reports.
    const SpriteAtlas& Atlas() const { return atlas_; }
    /// Triangles drawn in the last frame (shapes and sprite quads).
    int LastTriangles() const { return lastTriangles_; }
    /// Items drawn in the last frame.
    std::size_t LastItems() const { return lastItems_; }

private:
    bool highContrast_ = false;  // enemy bullets outlined (a player setting)
    bool spritesEnabled_ = true;
    bool painting_ = true;
    bool following_ = false;  // in a frame that is not painted: the looks are met, not drawn
    struct AgeSlot {
        const void* key = nullptr;
        double born = 0;
    };
    static constexpr std::size_t kAgeSlots = 4096;

    float AgeOf(const void* key, double now);
    void SetClip(bool clipped, const engine::Rect& rect, const engine::Camera& camera,
                 bool fullScreen = false);
    void DrawLook(const engine::DrawItem& item, const engine::Camera& camera, float age);
    bool DrawSprites(const engine::DrawItem& item, float sx, float sy, float age);
    bool AddSprite(std::string_view name, const SpriteLoop& loop, engine::Color tint, double time, float age,
                   float pixels);
    void FlushSprites();
    void FlushAll();
    void DrawImage(const engine::DrawItem& item, const engine::Camera& camera);
    void DrawLabel(const engine::DrawItem& item, const engine::Camera& camera);

    struct Still {
        std::string name;
        int width = 0, height = 0;
        std::unique_ptr<Texture> image;
        int paintedFrom = 0, paintedTo = 0;  // the rows painted so far, one run
        std::uint64_t frame = 0;             // the frame it was made in
    };
    /// The layer's image at this size (made, unpainted, when new or resized).
    Still* StillLayer(std::string_view name, const engine::Rect& bounds, float sx, float sy);
    /// Paints rows [from, to) of the layer.
    void PaintStill(LookPainter& painter, Still& still, const engine::Rect& bounds, int from, int to);
    void DrawStill(LookPainter& painter, const engine::DrawItem& item, engine::Vector2 origin, float sx,
                   float sy);

    Backend& out_;
    Glyphs& text_;
    std::vector<Still> stills_;
    std::uint64_t frames_ = 0;  // frames rendered
    // Replaced this frame (drawn again at a new size), kept until the frame is drawn.
    std::vector<std::unique_ptr<Texture>> retiredStills_;
    LookBook looks_;
    ShapeBatch pen_;
    SpriteAtlas atlas_;
    SpriteBatch sprites_;
    std::vector<Quad> glyphQuads_;
    engine::DrawList list_;
    // Ages of looks: this frame's table is filled from last frame's, so anything not drawn last frame
    // starts again from 0 (a pooled effect spawned again replays).
    // Each table a power of two and at most a quarter full, grown with the crowd (probing a full one
    // would cost each look a walk through all of it).
    std::vector<AgeSlot> agesA_ = std::vector<AgeSlot>(kAgeSlots), agesB_ = std::vector<AgeSlot>(kAgeSlots);
    std::vector<AgeSlot>* ages_ = &agesA_;
    std::vector<AgeSlot>* previousAges_ = &agesB_;
    IRect viewport_{};
    IRect screen_{};  // the whole output: what a full-screen canvas may draw on
    bool clipOn_ = false;
    IRect clip_{};
    double lastMs_ = 0;
    int lastTriangles_ = 0;
    std::size_t lastItems_ = 0;
    engine::World* world_ = nullptr;
    const engine::Camera* camera_ = nullptr;
};

}  // namespace art
