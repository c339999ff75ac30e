#pragma once
// One family of procedural looks ("chicken.*", "bullet.*", ...). The renderer sets the batch's
// transform so that the look's box spans -0.5..0.5 on both axes (y up) and calls Paint; a painter
// draws in those units and never sees the camera.

#include <string_view>

#include "engine/core/Vector.h"
#include "engine/render/DrawList.h"
#include "platform/art/ShapeBatch.h"

namespace art {

/// What a painter knows about the thing it draws this frame.
struct LookFrame {
    /// Seconds for animation cycles (game time for the world, real time for the UI), plus the look's phase.
    double time = 0;
    /// Seconds since this instance was first drawn (effects play from 0 when they appear).
    float age = 0;
    /// The tint the batch multiplies every colour by (also there for painters that pick by it).
    engine::Color tint = engine::Color::White();
    /// Width over height of the box (1 for looks, the image's proportions for UI sprites).
    float aspect = 1;
    /// The state of a button drawn with this look.
    engine::ButtonState button = engine::ButtonState::None;
    /// True for UI sprites.
    bool ui = false;
};

/// How a look is drawn from the sprite atlas: painted ahead into a strip of frames and shown as
/// textured quads, for looks drawn hundreds of times a frame. `frames` 0: drawn from shapes each time.
struct SpriteLoop {
    /// Frames painted; 1 for a look that never changes.
    int frames = 0;
    /// Seconds the frames span: one cycle of the look's animation (it must repeat exactly after it),
    /// or, with `byAge`, the look's whole life.
    float period = 0;
    /// The frames follow the instance's age (an effect playing once), not the clock.
    bool byAge = false;
    /// Differently scattered copies of a look played by age (chosen by when the instance appeared).
    int variants = 1;
    /// Half the side of the square the look covers, in box units (the box spans -0.5..0.5).
    float reach = 0.5f;
    /// The look is the same at any turn: it is drawn upright, which a software renderer copies many
    /// times faster than a turned image.
    bool round = false;
    /// The painter only multiplies its colours by the tint: the frames are painted white and each
    /// quad carries its instance's tint (a hit flash needs no frames of its own).
    bool tinted = false;
};

/// The colour a template gave its look through the tint, or `fallback` when it left the tint white.
/// Looks that take their hue from the template use this and keep only the tint's alpha on the pen.
inline engine::Color HueOf(const LookFrame& frame, engine::Color fallback) {
    const engine::Color& t = frame.tint;
    if (t.r > 0.99f && t.g > 0.99f && t.b > 0.99f) return fallback;
    return {t.r, t.g, t.b, fallback.a};
}
/// Makes the pen apply only the tint's alpha (for looks coloured through HueOf).
inline void KeepTintAlpha(ShapeBatch& pen, const LookFrame& frame) {
    pen.SetTint({1, 1, 1, frame.tint.a});
}

/// Draws the looks of one family.
class LookPainter {
public:
    virtual ~LookPainter() = default;
    /// True when this painter draws the look `name`.
    virtual bool Draws(std::string_view name) const = 0;
    /// Draws `name` into the unit box (only the moving part when the look has a still layer).
    virtual void Paint(ShapeBatch& pen, std::string_view name, const LookFrame& frame) = 0;
    /// The part of the box covered by a layer that never changes, drawn once into a texture and
    /// reused (large, heavy looks such as the background); an empty rectangle when there is none.
    virtual engine::Rect StillBounds(std::string_view /*name*/) const { return {}; }
    /// Draws the still layer of `name` (called once per size).
    virtual void PaintStill(ShapeBatch& /*pen*/, std::string_view /*name*/) {}
    /// How `name` is drawn from the sprite atlas (by default it is not). Paint then draws the frame
    /// at `time` = frame / frames * period (or `age`, for looks played by age) with a white tint's
    /// alpha; the template's tint colour is passed as usual and each colour gets its own frames.
    virtual SpriteLoop Sprites(std::string_view /*name*/) const { return {}; }
    /// False when this moment of `name` is not among its frames (a chicken's blink, which comes
    /// round on a clock of its own): the instance is drawn from shapes then.
    virtual bool InSprites(std::string_view /*name*/, const LookFrame& /*frame*/) const { return true; }
};

}  // namespace art
