#pragma once
// Screens are laid out, not placed. A RectTransform gives its object a rectangle worked out from its
// parent's rectangle, and that rectangle then drives the object:
//   - the object's local x and y go to the rectangle's centre (its z is kept); a lone Label goes to
//     the middle of the edge its text is aligned to, so left-aligned text starts at the left edge;
//   - the size of every Image, a Button and a ScrollView on the same object becomes the rectangle's size.
//
// The rectangle comes from anchors, a pivot, a size and an offset, all relative to the parent's
// rectangle (x to the right, y up; 0 = left or bottom edge, 1 = right or top edge):
//   - the anchors mark two points of the parent's rectangle, anchorMin and anchorMax; when they are
//     equal the rectangle hangs from one point, when they differ it stretches with the parent;
//   - width = (anchorMax.x - anchorMin.x) * parent width + size.x (likewise the height): with point
//     anchors the size is the size, with stretched anchors it is added to the span (negative: margins);
//   - the pivot is the point of the rectangle itself (0..1) that sits at the anchor point, which lies
//     between the two anchors at the pivot's fraction, moved by `offset`.
// So a counter 0.4 from the top-right corner is SetAnchors({1, 1}).SetPivot({1, 1}).SetOffset({-0.4f,
// -0.4f}), and a panel filling its parent less 0.3 on each side is Stretch(Padding::All(0.3f)).
//
// The parent's rectangle is: the canvas's safe area (or its whole area, SetIgnoreSafeArea) for a
// child of a canvas; the parent's RectTransform rectangle; or, below a plain object, the point at
// that object's origin. Children of a layout group (stacks and grids, LayoutGroup.h) are placed by
// the group instead, from their size; children of a ScrollView's content move with the content.
//
// Layout runs at one point of the frame, only when something changed (World.h): a setter here, a
// group's setter, a RectTransform activated, deactivated or moved to another parent, the screen's
// size or insets. Reading
// Rect() right after a change gives the old value until then; World::LayoutNow lays out at once.

#include <cstdint>

#include "engine/core/Rect.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

/// Space kept clear inside a rectangle's edges, in world units.
struct Padding {
    float left = 0, top = 0, right = 0, bottom = 0;
    /// The same on all four sides.
    static constexpr Padding All(float v) { return {v, v, v, v}; }
    /// `x` left and right, `y` top and bottom.
    static constexpr Padding Symmetric(float x, float y) { return {x, y, x, y}; }
    /// `r` less this padding (never inverted: an over-padded axis collapses to its middle).
    Rect Inside(const Rect& r) const;
    constexpr bool operator==(const Padding&) const = default;
};

/// The placement rule of a rectangle in its parent's rectangle (see the top of this file).
struct Anchoring {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 size{};
    Vector2 offset{};

    /// The rectangle in `parent`'s space.
    Rect Place(const Rect& parent) const;
    constexpr bool operator==(const Anchoring&) const = default;
};

/// A laid-out rectangle for its object.
class RectTransform : public Behaviour<RectTransform> {
public:
    RectTransform() = default;
    /// A rectangle of `size` at the centre of its parent.
    explicit RectTransform(Vector2 size) { anchoring_.size = size; }

    /// Both anchors at one point of the parent (0..1 each way).
    RectTransform& SetAnchors(Vector2 point) { return SetAnchors(point, point); }
    /// The two anchors; different anchors stretch the rectangle with the parent.
    RectTransform& SetAnchors(Vector2 min, Vector2 max);
    /// The point of this rectangle (0..1 each way) that sits at the anchor point.
    RectTransform& SetPivot(Vector2 pivot);
    /// Size with point anchors; added to the anchored span with stretched ones.
    RectTransform& SetSize(Vector2 size);
    /// Moves the pivot from the anchor point.
    RectTransform& SetOffset(Vector2 offset);
    /// Anchors and pivot at the same point of the parent, moved by `offset`: a corner, an edge or the
    /// centre ({0.5, 1}: top middle).
    RectTransform& Dock(Vector2 point, Vector2 offset = {});
    /// Fills the parent less `margins`.
    RectTransform& Stretch(Padding margins = {});
    /// Lays out in the canvas's whole area instead of its safe area (children of a canvas only).
    RectTransform& SetIgnoreSafeArea(bool ignore);
    /// Left out by the parent's stack or grid, which then lays out its other children as if this one
    /// were not there; it is placed by its own anchors instead (a badge on a button in a row).
    RectTransform& SetIgnoreLayout(bool ignore);

    const Anchoring& Anchors() const { return anchoring_; }
    Vector2 Size() const { return anchoring_.size; }
    Vector2 Offset() const { return anchoring_.offset; }
    bool IgnoresSafeArea() const { return ignoreSafeArea_; }
    bool IgnoresLayout() const { return ignoreLayout_; }

    /// The rectangle from the last layout, in the parent's local space.
    Rect ParentRect() const { return rect_; }
    /// The same rectangle in this object's own local space (what its children lay out in).
    Rect LocalRect() const;
    /// Width and height from the last layout.
    Vector2 LaidOutSize() const { return rect_.Size(); }

    /// Asks for a layout before the next drawing (the setters do it).
    void MarkDirty();

    /// An activated or deactivated rectangle moves its neighbours in a stack.
    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }
    /// Under another parent it lays out in another rectangle (and leaves or joins a stack).
    void OnTransformParentChanged() override { MarkDirty(); }

private:
    friend class LayoutPass;
    Anchoring anchoring_;
    bool ignoreSafeArea_ = false;
    bool ignoreLayout_ = false;
    Rect rect_{};
    Vector2 origin_{};  // where the layout put the object, so LocalRect needs no transform lookups
};

}  // namespace engine
