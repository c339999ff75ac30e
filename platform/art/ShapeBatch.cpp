/*
 * Cuts shapes into triangles, transforms and tints each corner as it is added, and passes the pile
 * to a backend as one indexed list. Begin sets the target and resets the collecting state, shape
 * calls append vertices and indices, and Flush sends them and empties the buffers. A change of
 * blend mode flushes by itself, since one backend call carries one mode. Most curved shapes are
 * fans round a centre vertex, and filled ones can get a soft fringe outside their rim.
 */
#include "platform/art/ShapeBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Angles.h"

namespace art {

using engine::Color;
using engine::kDegToRad;
using engine::kPi;
using engine::Vector2;

namespace {
// Clamps first, because a tint or a blend may push a channel outside 0..1, then rounds to nearest:
// 0.5 becomes 128.
std::uint8_t Channel(float v) {
    return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

// Anything still waiting from before is dropped, not drawn, so Flush must come first. The
// transform and the feather setting carry over.
void ShapeBatch::Begin(Backend* out) {
    out_ = out;
    vertices_.clear();
    indices_.clear();
    triangles_ = 0;
    blend_ = Blend::Alpha;
    tint_ = Color::White();
}

// The buffers are emptied even without a backend, so a batch with a null target doesn't grow.
// Indices start again from zero with the vertices, which is why both are cleared together.
void ShapeBatch::Flush() {
    if (out_ && !indices_.empty()) out_->Triangles(vertices_, indices_, blend_);
    vertices_.clear();
    indices_.clear();
}

void ShapeBatch::SetBlend(Blend blend) {
    if (blend == blend_) return;
    // Must run before the mode changes: Flush sends the waiting triangles with blend_, and they
    // belong to the old mode.
    Flush();
    blend_ = blend;
}

void ShapeBatch::SetTransform(Vector2 origin, float rotationDeg, float sx, float sy) {
    // Local y grows upwards, screen y downwards.
    float c = std::cos(rotationDeg * kDegToRad), s = std::sin(rotationDeg * kDegToRad);
    // The second row is negated to flip y. With no rotation and a scale of 100, local (0, 1) lands
    // 100 pixels above the origin; turned by 90 degrees, local (1, 0) lands there instead.
    m00_ = c * sx;
    m01_ = -s * sy;
    m10_ = -s * sx;
    m11_ = -c * sy;
    ox_ = origin.x;
    oy_ = origin.y;
    // Takes the larger scale without its sign, so a mirrored look still cuts its curves finely
    // enough.
    pixelsPerUnit_ = std::max(std::fabs(sx), std::fabs(sy));
}

Vector2 ShapeBatch::ToScreen(Vector2 p) const {
    return {ox_ + m00_ * p.x + m01_ * p.y, oy_ + m10_ * p.x + m11_ * p.y};
}

// Stores finished screen positions and tinted colours, so later changes to the transform or tint
// leave earlier shapes alone and need no flush. The returned index holds only until the buffers
// are next cleared.
int ShapeBatch::Corner(Vector2 p, Color c) {
    const Vector2 s = ToScreen(p);
    vertices_.push_back(
        {s.x,
         s.y,
         {Channel(c.r * tint_.r), Channel(c.g * tint_.g), Channel(c.b * tint_.b), Channel(c.a * tint_.a)}});
    return int(vertices_.size() - 1);
}

// Expects the outline's vertices to lie in a row from `first`, in order round the shape, with
// `centre` already added.
void ShapeBatch::Fringe(int first, int count, int centre) {
    // A one-pixel band outside the outline fading to clear, in screen space so it is a pixel at any scale.
    if (!feather_ || count < 3) return;
    // A copy, not a reference: the push_back below can move the vertex storage.
    const Vertex mid = vertices_[std::size_t(centre)];
    int fringe = int(vertices_.size());
    for (int i = 0; i < count; ++i) {
        Vertex v = vertices_[std::size_t(first + i)];
        if (v.color.a < 12) return;  // already fading out (a glow): nothing to soften
        // Each rim vertex is pushed one pixel directly away from the centre, and a vertex lying on
        // the centre is left in place instead of dividing by zero.
        float dx = v.x - mid.x, dy = v.y - mid.y;
        float len = std::sqrt(dx * dx + dy * dy);
        if (len < 1e-3f) len = 1;
        v.x += dx / len;
        v.y += dy / len;
        v.color.a = 0;
        vertices_.push_back(v);
    }
    for (int i = 0; i < count; ++i) {
        // Two triangles join each rim edge to its faded copy; the modulo closes the band at the
        // last vertex.
        int a = first + i, b = first + (i + 1) % count;
        int fa = fringe + i, fb = fringe + (i + 1) % count;
        indices_.insert(indices_.end(), {a, fa, fb, a, fb, b});
    }
    triangles_ += 2 * count;
}

// Picks the number of cuts from the size on screen. A radius of 0.5 at 100 pixels per unit is 50
// pixels and gives 30 segments; the clamp keeps tiny circles at 6 and huge ones at 48.
int ShapeBatch::Segments(float radius) const {
    float px = radius * pixelsPerUnit_;
    return std::clamp(int(px * 0.5f) + 5, 6, 48);
}

void ShapeBatch::Triangle(Vector2 a, Vector2 b, Vector2 c, Color ca, Color cb, Color cc) {
    int i = Corner(a, ca), j = Corner(b, cb), k = Corner(c, cc);
    indices_.insert(indices_.end(), {i, j, k});
    ++triangles_;
}

void ShapeBatch::Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color ca, Color cb, Color cc, Color cd) {
    int i = Corner(a, ca), j = Corner(b, cb), k = Corner(c, cc), l = Corner(d, cd);
    // Both triangles share the a-c diagonal, so four vertices are enough.
    indices_.insert(indices_.end(), {i, j, k, i, k, l});
    triangles_ += 2;
}

void ShapeBatch::Circle(Vector2 c, float r, Color color) {
    EllipseGradient(c, r, r, color, color);
}

void ShapeBatch::Ellipse(Vector2 c, float rx, float ry, Color color, float angleDeg) {
    EllipseGradient(c, rx, ry, color, color, angleDeg);
}

// The rim points are turned in local space before the transform applies, so the ellipse's own
// angle adds to the look's rotation.
void ShapeBatch::EllipseGradient(Vector2 c, float rx, float ry, Color inner, Color outer, float angleDeg) {
    if (rx <= 0 || ry <= 0) return;
    int n = Segments(std::max(rx, ry));
    float ca = std::cos(angleDeg * kDegToRad), sa = std::sin(angleDeg * kDegToRad);
    int centre = Corner(c, inner);
    int first = int(vertices_.size());
    for (int i = 0; i < n; ++i) {
        float t = float(i) / float(n) * 2 * kPi;
        float x = std::cos(t) * rx, y = std::sin(t) * ry;
        Corner({c.x + x * ca - y * sa, c.y + x * sa + y * ca}, outer);
    }
    for (int i = 0; i < n; ++i) indices_.insert(indices_.end(), {centre, first + i, first + (i + 1) % n});
    triangles_ += n;
    // Tiny dots (eyes, sparks) gain nothing from a soft edge.
    if (std::max(rx, ry) * pixelsPerUnit_ >= 4.0f) Fringe(first, n, centre);
}

void ShapeBatch::Ring(Vector2 c, float r0, float r1, Color color, float fromDeg, float toDeg) {
    if (r1 <= r0) return;
    float sweep = toDeg - fromDeg;
    // An arc gets its share of the full circle's cuts: 30 segments over 90 degrees give 7, and
    // never fewer than 3. The absolute value lets the sweep run backwards.
    int n = std::max(3, int(float(Segments(r1)) * std::fabs(sweep) / 360.0f));
    int first = int(vertices_.size());
    // One pair more than there are segments, because an arc's end must not join back to its start.
    // Vertices alternate inner, outer, so pair i begins at first + 2 * i.
    for (int i = 0; i <= n; ++i) {
        float t = (fromDeg + sweep * float(i) / float(n)) * kDegToRad;
        Vector2 d{std::cos(t), std::sin(t)};
        Corner({c.x + d.x * r0, c.y + d.y * r0}, color);
        Corner({c.x + d.x * r1, c.y + d.y * r1}, color);
    }
    for (int i = 0; i < n; ++i) {
        int a = first + 2 * i;
        indices_.insert(indices_.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    triangles_ += 2 * n;
}

void ShapeBatch::RingGradient(Vector2 c, float r0, float r1, Color inner, Color outer) {
    if (r1 <= r0) return;
    int n = Segments(r1);
    int first = int(vertices_.size());
    for (int i = 0; i < n; ++i) {
        float t = float(i) / float(n) * 2 * kPi;
        Vector2 d{std::cos(t), std::sin(t)};
        Corner({c.x + d.x * r0, c.y + d.y * r0}, inner);
        Corner({c.x + d.x * r1, c.y + d.y * r1}, outer);
    }
    for (int i = 0; i < n; ++i) {
        // This ring is always closed, so the last segment wraps to the first pair instead of
        // adding a duplicate.
        int a = first + 2 * i, b = first + 2 * ((i + 1) % n);
        indices_.insert(indices_.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    triangles_ += 2 * n;
}

void ShapeBatch::Polygon(std::span<const Vector2> points, Color color) {
    PolygonGradient(points, color, color);
}

void ShapeBatch::PolygonGradient(std::span<const Vector2> points, Color centre, Color rim) {
    if (points.size() < 3) return;
    // The average of the corners lies inside a convex outline, which lets the fan cover it without
    // triangles spilling over the edge.
    Vector2 mid{0, 0};
    for (Vector2 p : points) mid = mid + p;
    mid = mid * (1.0f / float(points.size()));
    int c = Corner(mid, centre);
    int first = int(vertices_.size());
    int n = int(points.size());
    for (Vector2 p : points) Corner(p, rim);
    for (int i = 0; i < n; ++i) indices_.insert(indices_.end(), {c, first + i, first + (i + 1) % n});
    triangles_ += n;
    Fringe(first, n, c);
}

void ShapeBatch::Rect(Vector2 c, float w, float h, Color color) {
    RectGradient(c, w, h, color, color);
}

void ShapeBatch::RectGradient(Vector2 c, float w, float h, Color top, Color bottom) {
    float x0 = c.x - w / 2, x1 = c.x + w / 2, y0 = c.y - h / 2, y1 = c.y + h / 2;
    // Corners go round from top left; y1 is the top because local y grows upwards.
    Quad({x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}, top, top, bottom, bottom);
}

void ShapeBatch::RoundedRect(Vector2 c, float w, float h, float radius, Color top, Color bottom) {
    // Half the shorter side is the largest radius at which the corner arcs still fit.
    radius = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    if (radius <= 0) {
        RectGradient(c, w, h, top, bottom);
        return;
    }
    // The outline, corner by corner, then a fan from the centre with colours by height.
    scratch_.clear();
    int n = std::clamp(Segments(radius) / 4, 3, 12);
    // Arc centres in counter-clockwise order from the top right, matching the quarter turn that
    // starts at k * 90 degrees below. The straight sides appear where the end of one arc joins the
    // start of the next.
    const Vector2 corners[4] = {{c.x + w / 2 - radius, c.y + h / 2 - radius},
                                {c.x - w / 2 + radius, c.y + h / 2 - radius},
                                {c.x - w / 2 + radius, c.y - h / 2 + radius},
                                {c.x + w / 2 - radius, c.y - h / 2 + radius}};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= n; ++i) {
            float t = (float(k) * 90.0f + 90.0f * float(i) / float(n)) * kDegToRad;
            scratch_.push_back({corners[k].x + std::cos(t) * radius, corners[k].y + std::sin(t) * radius});
        }
    // Gives 0 at the bottom edge and 1 at the top. A radius above zero here means h is above zero
    // too, so the division holds.
    auto colourAt = [&](float y) { return Color::Lerp(bottom, top, (y - (c.y - h / 2)) / h); };
    int centre = Corner(c, colourAt(c.y));
    int first = int(vertices_.size());
    int count = int(scratch_.size());
    for (const Vector2& p : scratch_) Corner(p, colourAt(p.y));
    for (int i = 0; i < count; ++i)
        indices_.insert(indices_.end(), {centre, first + i, first + (i + 1) % count});
    triangles_ += count;
    Fringe(first, count, centre);
}

void ShapeBatch::Line(Vector2 a, Vector2 b, float width, Color color) {
    Vector2 d = b - a;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= 0) return;
    // The unit normal scaled to half the width; adding and subtracting it gives the two long
    // edges.
    Vector2 n{-d.y / len * width / 2, d.x / len * width / 2};
    Quad(a + n, b + n, b - n, a - n, color, color, color, color);
}

// With both ends at the same point the line draws nothing, but the circles still leave a dot.
void ShapeBatch::Capsule(Vector2 a, Vector2 b, float width, Color color) {
    Line(a, b, width, color);
    Circle(a, width / 2, color);
    Circle(b, width / 2, color);
}

void ShapeBatch::Star(Vector2 c, float outer, float inner, Color color, int points, float angleDeg) {
    scratch_.clear();
    for (int i = 0; i < points * 2; ++i) {
        float r = i % 2 == 0 ? outer : inner;
        // Outer and inner corners alternate at half the angle between tips. Five points make ten
        // corners 36 degrees apart, and a start angle of 90 puts the first tip straight up.
        float t = (angleDeg + 180.0f * float(i) / float(points)) * kDegToRad;
        scratch_.push_back({c.x + std::cos(t) * r, c.y + std::sin(t) * r});
    }
    // A star is not convex: fan from its centre.
    int centre = Corner(c, color);
    int first = int(vertices_.size());
    int count = int(scratch_.size());
    for (const Vector2& p : scratch_) Corner(p, color);
    for (int i = 0; i < count; ++i)
        indices_.insert(indices_.end(), {centre, first + i, first + (i + 1) % count});
    triangles_ += count;
}

}  // namespace art
