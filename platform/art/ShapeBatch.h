#pragma once
// Vector shapes for the looks: triangles collected into one vertex buffer and handed to the
// backend in as few calls as possible. Shapes are given in a look's local units
// (y up; the current transform maps them to screen pixels), so a painter never sees the camera.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Vector.h"
#include "platform/art/Backend.h"

namespace art {

/// Collects coloured triangles and draws them in order.
class ShapeBatch {
public:
    /// Starts collecting for `out` (nothing drawn yet); null: everything is dropped.
    void Begin(Backend* out);
    /// Draws everything collected so far.
    void Flush();
    /// True when something collected waits for Flush.
    bool Pending() const { return !indices_.empty(); }

    /// Maps local (x, y) to the screen: origin in pixels, rotation in degrees counter-clockwise,
    /// pixels per local unit on each axis (negative x mirrors).
    void SetTransform(engine::Vector2 originPx, float rotationDeg, float scaleX, float scaleY);
    /// Every colour given from now on is multiplied by `tint`.
    void SetTint(engine::Color tint) { tint_ = tint; }
    /// Switches blending; flushes when it changes.
    void SetBlend(Blend blend);
    /// Local units to pixels along x (for choosing how finely to cut curves).
    float PixelsPerUnit() const { return pixelsPerUnit_; }

    /// A filled circle.
    void Circle(engine::Vector2 c, float r, engine::Color color);
    /// A filled ellipse, turned by `angleDeg`.
    void Ellipse(engine::Vector2 c, float rx, float ry, engine::Color color, float angleDeg = 0);
    /// An ellipse shaded from `inner` at its centre to `outer` at its rim (glows, shading).
    void EllipseGradient(engine::Vector2 c, float rx, float ry, engine::Color inner, engine::Color outer,
                         float angleDeg = 0);
    /// A circle fading from `inner` to `outer`.
    void Glow(engine::Vector2 c, float r, engine::Color inner, engine::Color outer) {
        EllipseGradient(c, r, r, inner, outer);
    }
    /// A ring between radii `r0` and `r1`, optionally only the arc from `fromDeg` to `toDeg`.
    void Ring(engine::Vector2 c, float r0, float r1, engine::Color color, float fromDeg = 0,
              float toDeg = 360);
    /// A ring shaded from `inner` (at r0) to `outer` (at r1).
    void RingGradient(engine::Vector2 c, float r0, float r1, engine::Color inner, engine::Color outer);
    /// A filled convex polygon (points in order, either winding).
    void Polygon(std::span<const engine::Vector2> points, engine::Color color);
    /// A convex polygon shaded from `centre` colour at its first point's centroid to `rim` at the edges.
    void PolygonGradient(std::span<const engine::Vector2> points, engine::Color centre, engine::Color rim);
    /// A triangle with a colour at each corner.
    void Triangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Color ca, engine::Color cb,
                  engine::Color cc);
    /// A single-colour triangle.
    void Triangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Color color) {
        Triangle(a, b, c, color, color, color);
    }
    /// A quadrilateral a-b-c-d (convex) with a colour at each corner.
    void Quad(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Vector2 d, engine::Color ca,
              engine::Color cb, engine::Color cc, engine::Color cd);
    /// An axis-aligned rectangle in local units.
    void Rect(engine::Vector2 c, float w, float h, engine::Color color);
    /// A rectangle shaded from `top` to `bottom`.
    void RectGradient(engine::Vector2 c, float w, float h, engine::Color top, engine::Color bottom);
    /// A rectangle with rounded corners, shaded from `top` to `bottom`.
    void RoundedRect(engine::Vector2 c, float w, float h, float radius, engine::Color top,
                     engine::Color bottom);
    /// A thick line with square ends.
    void Line(engine::Vector2 a, engine::Vector2 b, float width, engine::Color color);
    /// A thick line with round ends.
    void Capsule(engine::Vector2 a, engine::Vector2 b, float width, engine::Color color);
    /// A five-pointed (or `points`-pointed) star.
    void Star(engine::Vector2 c, float outer, float inner, engine::Color color, int points = 5,
              float angleDeg = 90);

    /// Soft one-pixel edges on filled shapes (the renderer has no antialiasing of its own).
    void SetFeather(bool on) { feather_ = on; }

    /// Triangles collected since the last Begin (for measuring).
    int TriangleCount() const { return triangles_; }

    /// Screen pixels of a local point under the current transform.
    engine::Vector2 ToScreen(engine::Vector2 local) const;

private:
    int Segments(float radius) const;
    int Corner(engine::Vector2 local, engine::Color color);
    void Fringe(int first, int count, int centre);

    Backend* out_ = nullptr;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    engine::Color tint_ = engine::Color::White();
    Blend blend_ = Blend::Alpha;
    // The transform as a 2x2 matrix plus origin.
    float m00_ = 1, m01_ = 0, m10_ = 0, m11_ = 1, ox_ = 0, oy_ = 0;
    float pixelsPerUnit_ = 1;
    int triangles_ = 0;
    bool feather_ = true;
    std::vector<engine::Vector2> scratch_;
};

/// `c` with its alpha multiplied by `a`.
inline engine::Color Alpha(engine::Color c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}
/// `c` brightened (k > 0) towards white or darkened (k < 0) towards black.
inline engine::Color Shade(engine::Color c, float k) {
    return k >= 0 ? engine::Color::Lerp(c, {1, 1, 1, c.a}, k) : engine::Color::Lerp(c, {0, 0, 0, c.a}, -k);
}
/// A colour from 0..255 channels.
constexpr engine::Color Rgb(int r, int g, int b, float a = 1) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

}  // namespace art
