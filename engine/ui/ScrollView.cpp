#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {
constexpr float kStopSpeed = 0.01f;  // local units per second: slower than this the glide is over

bool IsBelow(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (o == &ancestor) return true;
    return false;
}
}  // namespace

GameObject* ScrollView::Content() const {
    if (GameObject* c = content.Get()) return c;
    return Object().Child(0);
}

float ScrollView::MinOffset() const {
    return (viewport.y - contentHeight) / 2;
}

float ScrollView::MaxOffset() const {
    // Content that fits the view stays top-aligned.
    return std::max(MinOffset(), (contentHeight - viewport.y) / 2);
}

void ScrollView::SetOffset(float y) {
    GameObject* c = Content();
    if (!c) return;
    Vector3 p = c->LocalPosition();
    p.y = std::clamp(y, MinOffset(), MaxOffset());
    c->SetLocalPosition(p);
}

void ScrollView::Reveal(Vector2 top, Vector2 bottom) {
    GameObject* c = Content();
    if (!c) return;
    const float high = Object().InverseTransformPoint({top.x, top.y, 0}).y;
    const float low = Object().InverseTransformPoint({bottom.x, bottom.y, 0}).y;
    const float half = viewport.y / 2;
    float shift = 0;  // how far the content moves down
    if (high > half)
        shift = high - half;
    else if (low < -half)
        shift = low + half;
    velocity_ = 0;
    if (shift != 0) SetOffset(c->LocalPosition().y - shift);
}

void ScrollView::SetContentHeight(float height) {
    if (height == contentHeight) return;
    GameObject* c = Content();
    // Content never placed yet sits above its range: it starts at the top.
    const float fromTop = c ? std::max(0.0f, c->LocalPosition().y - MinOffset()) : 0.0f;
    contentHeight = height;
    if (c) SetOffset(MinOffset() + fromTop);
}

void ScrollView::ScrollTo(float normalized) {
    float t = Clamp01(normalized);
    SetOffset(MaxOffset() + (MinOffset() - MaxOffset()) * t);
    velocity_ = 0;
}

void ScrollView::ScrollToShow(const GameObject& target) {
    GameObject* c = Content();
    if (!c) return;
    const float fromMiddle = Object().InverseTransformPoint(target.Position()).y;
    SetOffset(c->LocalPosition().y - fromMiddle);
    velocity_ = 0;
}

float ScrollView::NormalizedPosition() const {
    GameObject* c = Content();
    float range = MaxOffset() - MinOffset();
    if (!c || range <= 0) return 1.0f;
    return Clamp01((MaxOffset() - c->LocalPosition().y) / range);
}

bool ScrollView::ContainsPoint(Vector2 world) const {
    Vector3 local = Object().InverseTransformPoint(Vector3(world.x, world.y, 0));
    return std::fabs(local.x) <= viewport.x / 2 && std::fabs(local.y) <= viewport.y / 2;
}

bool ScrollView::PressBelongsHere() const {
    // A press taken by a button outside this view (a panel shown over it) is not a scroll.
    for (Button* b : GetWorld().ActiveButtons())
        if ((b->Pressed() || b->RefusedPressHeld()) && !IsBelow(b->Object(), Object())) return false;
    return true;
}

void ScrollView::CancelPressesBelow() {
    // A drag is a scroll, not a tap: the button it began on must not click on release.
    for (Button* b : GetWorld().ActiveButtons())
        if ((b->Pressed() || b->RefusedPressHeld()) && IsBelow(b->Object(), Object())) b->CancelPress();
}

void ScrollView::OnDisable() {
    tracking_ = dragging_ = false;
    velocity_ = 0;
}

void ScrollView::Update() {
    GameObject* c = Content();
    if (!c) return;
    const InputState& in = Input();
    const float dt = Time().UnscaledDeltaTime();
    const Vector3 pointer = GetWorld().Camera().ScreenToWorldPoint(in.MousePosition());

    if (in.WheelDelta() != 0 && !tracking_ && ContainsPoint(pointer)) {
        // Turning the wheel away shows what is higher up: the content moves down.
        SetOffset(c->LocalPosition().y - in.WheelDelta() * wheelStep);
        velocity_ = 0;
        return;
    }
    if (in.GetMouseButtonDown(0) && ContainsPoint(pointer) && PressBelongsHere()) {
        tracking_ = true;
        dragging_ = false;
        pressWorld_ = pointer;
        pressY_ = Object().InverseTransformPoint(pointer).y;
        startOffset_ = lastOffset_ = c->LocalPosition().y;
        velocity_ = 0;
    }

    if (tracking_) {
        if (!dragging_) {
            Vector2 moved = Vector2(pointer) - pressWorld_;
            if (moved.x * moved.x + moved.y * moved.y > dragThreshold * dragThreshold) {
                dragging_ = true;
                CancelPressesBelow();
            }
        }
        if (dragging_) {
            // The content stays under the finger from where it was pressed.
            SetOffset(startOffset_ + (Object().InverseTransformPoint(pointer).y - pressY_));
            float now = c->LocalPosition().y;
            if (dt > 0) velocity_ += ((now - lastOffset_) / dt - velocity_) * std::min(1.0f, dt * 10);
            lastOffset_ = now;
        }
        if (!in.GetMouseButton(0)) {
            if (!dragging_ || !inertia) velocity_ = 0;
            tracking_ = dragging_ = false;
        }
        return;
    }

    if (velocity_ == 0) return;
    if (!inertia) {
        velocity_ = 0;
        return;
    }
    float before = c->LocalPosition().y;
    float wanted = before + velocity_ * dt;
    SetOffset(wanted);
    if (c->LocalPosition().y != wanted) velocity_ = 0;  // reached an end
    velocity_ *= math::Pow(decelerationRate, dt);
    if (std::fabs(velocity_) < kStopSpeed) velocity_ = 0;
}

}  // namespace engine
