#pragma once
// A vertical scroll view. The view is a rectangle of `viewport` size centred on its object; the
// content is a child object whose local y is the scroll offset. The content is `contentHeight` tall
// and centred on its own origin, so:
//   - top of the content at the top of the view:    local y = (viewport.y - height) / 2, position 1;
//   - bottom of the content at the bottom of the view: local y = (height - viewport.y) / 2, position 0.
// Content no taller than the view stays top-aligned and does not scroll.
//
// The pointer scrolls the content when it goes down inside the view (and not on a pressed button
// outside this view, such as a panel shown over it) and then moves by more than `dragThreshold`:
// from then on the content follows the pointer, and the press on the button under the pointer is
// cancelled, so a scroll never clicks a level. On release the content glides on (with `inertia`),
// slowing down by `decelerationRate`. The offset is always clamped to the content. Scrolling runs on
// real time, so it works on a paused screen.
//
// With a RectTransform the view's rectangle sets `viewport`; a content child with a RectTransform is
// laid out in the viewport (usually stretched across it, with a fitting VerticalStack or GridLayout)
// and its laid-out height becomes `contentHeight`, so the content size follows its children. The
// layout never moves the content up or down: that is the scroll offset.
//
// Visuals below the view's object are clipped to the view by the renderer (the draw list carries the
// rectangle).

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

class Button;

/// A vertically scrolling view over a content child.
class ScrollView : public Behaviour<ScrollView> {
public:
    /// Width and height of the visible rectangle in world units, centred on the object.
    Vector2 viewport{6.8f, 10.0f};
    /// The object that moves; empty uses the first child.
    ObjectRef content;
    /// Height of the content in the view's local units.
    float contentHeight = 0.0f;
    /// The content keeps moving after a flick.
    bool inertia = true;
    /// Fraction of the glide speed kept after one second.
    float decelerationRate = 0.135f;
    /// World units the content moves for one notch of the mouse wheel turned over the view.
    float wheelStep = 1.2f;
    /// Distance in world units the pointer must move before a press becomes a scroll.
    float dragThreshold = 0.12f;

    /// Changes the content's height keeping its top where it is on screen (a list that grows at the
    /// bottom does not jump), clamped to the new range.
    void SetContentHeight(float height);
    /// Jumps to a normalised position (1 = top, 0 = bottom; clamped) and stops any glide.
    void ScrollTo(float normalized);
    /// Scrolls so that `target` (an object in the content) sits in the middle of the view, or as
    /// near as the content's range allows; stops any glide.
    void ScrollToShow(const GameObject& target);
    /// The current position: 1 at the top, 0 at the bottom (1 when the content does not scroll).
    float NormalizedPosition() const;
    /// Glide speed of the content in local units per second (positive: content moving up).
    float Velocity() const { return velocity_; }
    /// True while the pointer is scrolling the view.
    bool Dragging() const { return dragging_; }
    /// True when the world point lies inside the visible rectangle.
    bool ContainsPoint(Vector2 world) const;
    /// The object scrolled (the content, or the first child), or null.
    GameObject* Content() const;
    /// Scrolls just enough that the world span from `bottom` to `top` (points on the content) is inside
    /// the view, the top first when it is taller than the view; stops any glide.
    void Reveal(Vector2 top, Vector2 bottom);

    /// Drops a drag or glide under way.
    void OnDisable() override;
    /// Follows the pointer, or glides (the frame step).
    void Update() override;

private:
    float MinOffset() const;
    float MaxOffset() const;
    void SetOffset(float y);
    bool PressBelongsHere() const;
    void CancelPressesBelow();

    bool tracking_ = false;  // the pointer went down inside the view and is held
    bool dragging_ = false;
    float pressY_ = 0;  // pointer at the press, in the view's local units
    Vector2 pressWorld_{};
    float startOffset_ = 0;  // content offset at the press
    float lastOffset_ = 0;
    float velocity_ = 0;
};

}  // namespace engine
