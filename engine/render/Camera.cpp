/*
 * Fits a play area of fixed aspect into the screen, centred, and converts between pixels, with y
 * down, and world units, with y up and the origin at the middle of that area. SetScreenSize
 * derives the pixel rectangle that both conversions read, so it has to follow each size change;
 * ScreenRect and SafeRect build on the conversion.
 */
#include "engine/render/Camera.h"

#include <algorithm>

namespace engine {

void Camera::SetScreenSize(int width, int height) {
    ++revision_;
    // At least 1, so the divisions below never meet a zero height.
    screenWidth_ = width > 0 ? width : 1;
    screenHeight_ = height > 0 ? height : 1;
    float aspect = kReferenceWidth / kReferenceHeight;
    if (float(screenWidth_) / float(screenHeight_) >
        aspect) {  // wider than the play area: bars left and right
        viewH_ = float(screenHeight_);
        viewW_ = viewH_ * aspect;
    } else {
        viewW_ = float(screenWidth_);
        viewH_ = viewW_ / aspect;
    }
    viewX_ = (float(screenWidth_) - viewW_) / 2;
    viewY_ = (float(screenHeight_) - viewH_) / 2;
}

void Camera::SetSafeInsets(ScreenInsets insets) {
    // Equal insets leave revision_ alone, whereas SetScreenSize raises it on each call.
    if (insets == insets_) return;
    insets_ = insets;
    ++revision_;
}

Rect Camera::ScreenRect() const {
    Vector3 topLeft = ScreenToWorldPoint({0, 0});
    Vector3 bottomRight = ScreenToWorldPoint({float(screenWidth_), float(screenHeight_)});
    return {topLeft.x, bottomRight.y, bottomRight.x, topLeft.y};
}

Rect Camera::SafeRect() const {
    const float ppu = PixelsPerUnit();
    const Rect screen = ScreenRect();
    const Rect play = PlayRect();
    // Negative insets count as zero, so they cannot widen the area.
    Rect safe{std::max(play.minX, screen.minX + std::max(0.0f, insets_.left) / ppu),
              std::max(play.minY, screen.minY + std::max(0.0f, insets_.bottom) / ppu),
              std::min(play.maxX, screen.maxX - std::max(0.0f, insets_.right) / ppu),
              std::min(play.maxY, screen.maxY - std::max(0.0f, insets_.top) / ppu)};
    // Insets wider than the screen leave an empty area at the middle rather than an inverted one.
    if (safe.maxX < safe.minX) safe.minX = safe.maxX = (safe.minX + safe.maxX) / 2;
    if (safe.maxY < safe.minY) safe.minY = safe.maxY = (safe.minY + safe.maxY) / 2;
    return safe;
}

Vector3 Camera::ScreenToWorldPoint(Vector2 s) const {
    float ppu = PixelsPerUnit();
    // With viewX_ 250, viewW_ 500 and ppu 100, pixel x 600 becomes (600 - 250 - 250) / 100 = 1.
    return {(s.x - viewX_ - viewW_ / 2) / ppu, (viewY_ + viewH_ / 2 - s.y) / ppu, 0};
}

Vector2 Camera::WorldToScreenPoint(Vector3 w) const {
    float ppu = PixelsPerUnit();
    return {viewX_ + viewW_ / 2 + w.x * ppu, viewY_ + viewH_ / 2 - w.y * ppu};
}

}  // namespace engine
