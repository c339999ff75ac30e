#pragma once
// The fixed portrait camera: its view covers x from -3.4 to 3.4 and keeps a 9:16 play area,
// letterboxed inside whatever window or screen it is shown on.

#include "engine/core/Vector.h"

namespace engine {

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
};

}  // namespace engine
