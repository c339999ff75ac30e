/*
 * Works out rectangles from anchoring rules and asks the world for a new layout when a rule
 * changes. Setters compare first, so setting the same value again invalidates nothing. They leave
 * the last laid-out rectangle as it was, and chained calls just invalidate the layout again.
 * Placement treats x and y separately.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/World.h"

namespace engine {
namespace {
// One axis of Anchoring::Place.
void PlaceAxis(float parentMin, float parentSize, float anchorMin, float anchorMax, float pivot, float size,
               float offset, float& outMin, float& outMax) {
    const float a0 = parentMin + anchorMin * parentSize;
    const float a1 = parentMin + anchorMax * parentSize;
    const float length = (a1 - a0) + size;
    // With a parent from 0 to 10, both anchors and the pivot at 1, size 2 and offset -0.4, the
    // pivot lands at 9.6 and the result runs from 7.6 to 9.6.
    const float pivotAt = a0 + (a1 - a0) * pivot + offset;
    outMin = pivotAt - pivot * length;
    outMax = outMin + length;
}

// An inverted span becomes its midpoint: 3 to 1 turns into 2 to 2.
void Collapse(float& lo, float& hi) {
    if (hi < lo) lo = hi = (lo + hi) / 2;
}
}  // namespace

Rect Padding::Inside(const Rect& r) const {
    Rect in{r.minX + left, r.minY + bottom, r.maxX - right, r.maxY - top};
    Collapse(in.minX, in.maxX);
    Collapse(in.minY, in.maxY);
    return in;
}

Rect Anchoring::Place(const Rect& parent) const {
    Rect r;
    PlaceAxis(parent.minX, parent.Width(), anchorMin.x, anchorMax.x, pivot.x, size.x, offset.x, r.minX,
              r.maxX);
    PlaceAxis(parent.minY, parent.Height(), anchorMin.y, anchorMax.y, pivot.y, size.y, offset.y, r.minY,
              r.maxY);
    // A margin larger than the parent leaves nothing rather than a rectangle inside out.
    Collapse(r.minX, r.maxX);
    Collapse(r.minY, r.maxY);
    return r;
}

RectTransform& RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (anchoring_.anchorMin == min && anchoring_.anchorMax == max) return *this;
    anchoring_.anchorMin = min;
    anchoring_.anchorMax = max;
    MarkDirty();
    return *this;
}

RectTransform& RectTransform::SetPivot(Vector2 pivot) {
    if (anchoring_.pivot == pivot) return *this;
    anchoring_.pivot = pivot;
    MarkDirty();
    return *this;
}

RectTransform& RectTransform::SetSize(Vector2 size) {
    if (anchoring_.size == size) return *this;
    anchoring_.size = size;
    MarkDirty();
    return *this;
}

RectTransform& RectTransform::SetOffset(Vector2 offset) {
    if (anchoring_.offset == offset) return *this;
    anchoring_.offset = offset;
    MarkDirty();
    return *this;
}

RectTransform& RectTransform::Dock(Vector2 point, Vector2 offset) {
    return SetAnchors(point).SetPivot(point).SetOffset(offset);
}

// In a parent from 0 to 10, margins of 1 left and 3 right give size -4 and offset -1, so the
// rectangle runs from 1 to 7.
RectTransform& RectTransform::Stretch(Padding m) {
    // Offset and size together keep each edge its own margin away from the parent's edge.
    return SetAnchors({0, 0}, {1, 1})
        .SetPivot({0.5f, 0.5f})
        .SetSize({-(m.left + m.right), -(m.top + m.bottom)})
        .SetOffset({(m.left - m.right) / 2, (m.bottom - m.top) / 2});
}

RectTransform& RectTransform::SetIgnoreSafeArea(bool ignore) {
    if (ignoreSafeArea_ != ignore) {
        ignoreSafeArea_ = ignore;
        MarkDirty();
    }
    return *this;
}

RectTransform& RectTransform::SetIgnoreLayout(bool ignore) {
    if (ignoreLayout_ != ignore) {
        ignoreLayout_ = ignore;
        MarkDirty();
    }
    return *this;
}

// Both values date from the last layout, so moving the object by other means does not change the
// result.
Rect RectTransform::LocalRect() const {
    return rect_.Shifted({-origin_.x, -origin_.y});
}

void RectTransform::MarkDirty() {
    GetWorld().InvalidateLayout();
}

}  // namespace engine
