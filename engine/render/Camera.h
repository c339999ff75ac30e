#pragma once
// The fixed portrait camera: its view covers x from -3.4 to 3.4 and keeps a 9:16 play area,
// letterboxed inside whatever window or screen it is shown on.

#include <cstdint>

#include "engine/core/Rect.h"
#include "engine/core/Vector.h"

namespace engine {

/// Edges of the screen covered by the system (a notch, rounded corners, a status bar), in pixels.
struct ScreenInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const ScreenInsets&) const = default;
};

/// Maps screen pixels (origin top-left, y down) to world units (origin centre, y up) and back.
class Camera {
public:
    static constexpr float kHalfWidth = 3.4f;
    static constexpr float kReferenceWidth = 540.0f;
    static constexpr float kReferenceHeight = 960.0f;
    /// Half the height of the view in world units.
    static constexpr float kHalfHeight = kHalfWidth * kReferenceHeight / kReferenceWidth;

    /// Sets the size of the screen or window in pixels; the play area is centred and letterboxed.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    /// The letterboxed play area in screen pixels.
    float ViewportX() const { return viewX_; }
    float ViewportY() const { return viewY_; }
    float ViewportWidth() const { return viewW_; }
    float ViewportHeight() const { return viewH_; }
    /// Pixels per world unit.
    float PixelsPerUnit() const { return viewW_ / (2 * kHalfWidth); }

    /// Sets the edges the system covers (pixels); the full-screen UI keeps its content clear of them.
    void SetSafeInsets(ScreenInsets insets);
    ScreenInsets SafeInsets() const { return insets_; }
    /// The play area in world units: x within ±kHalfWidth, y within ±kHalfHeight, whatever the screen.
    static constexpr Rect PlayRect() { return {-kHalfWidth, -kHalfHeight, kHalfWidth, kHalfHeight}; }
    /// The whole screen in world units (the play area plus the letterbox bars).
    Rect ScreenRect() const;
    /// Where content may go on the whole screen: the play area, less what the insets cover of it. The
    /// letterbox bars and a phone's notch are the same problem: space the screen has but play may not use.
    Rect SafeRect() const;
    /// Changes whenever the screen size or the insets change (the UI is laid out again then).
    std::uint32_t Revision() const { return revision_; }

    /// The world point (z = 0) under a screen point.
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    /// The screen point of a world point.
    Vector2 WorldToScreenPoint(Vector3 world) const;

    /// A world offset added to everything drawn in the world layer (a camera shake).
    Vector3 shake{};

private:
    int screenWidth_ = int(kReferenceWidth);
    int screenHeight_ = int(kReferenceHeight);
    float viewX_ = 0, viewY_ = 0, viewW_ = kReferenceWidth, viewH_ = kReferenceHeight;
    ScreenInsets insets_{};
    std::uint32_t revision_ = 0;
};

}  // namespace engine
