#include "engine/render/Camera.h"

namespace engine {

void Camera::SetScreenSize(int width, int height) {
    screenWidth_ = width > 0 ? width : 1;
    screenHeight_ = height > 0 ? height : 1;
    float aspect = kReferenceWidth / kReferenceHeight;
    if (float(screenWidth_) / float(screenHeight_) > aspect) {  // wider than the play area: bars left and right
        viewH_ = float(screenHeight_);
        viewW_ = viewH_ * aspect;
    } else {
        viewW_ = float(screenWidth_);
        viewH_ = viewW_ / aspect;
    }
    viewX_ = (float(screenWidth_) - viewW_) / 2;
    viewY_ = (float(screenHeight_) - viewH_) / 2;
}

Vector3 Camera::ScreenToWorldPoint(Vector2 s) const {
    float ppu = PixelsPerUnit();
    return {(s.x - viewX_ - viewW_ / 2) / ppu, (viewY_ + viewH_ / 2 - s.y) / ppu, 0};
}

Vector2 Camera::WorldToScreenPoint(Vector3 w) const {
    float ppu = PixelsPerUnit();
    return {viewX_ + viewW_ / 2 + w.x * ppu, viewY_ + viewH_ / 2 - w.y * ppu};
}

}  // namespace engine
