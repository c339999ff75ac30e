// The portrait camera: screen pixels to world units and back, letterboxed on any screen.

#include "engine/render/Camera.h"

#include <gtest/gtest.h>

using engine::Camera;
using engine::Vector2;
using engine::Vector3;

namespace {

struct Screen {
    int w, h;
    float viewX, viewY, viewW, viewH;  // the play area expected inside it
};

class Letterbox : public ::testing::TestWithParam<Screen> {};

TEST_P(Letterbox, PlayAreaAndMapping) {
    const Screen& s = GetParam();
    Camera cam;
    cam.SetScreenSize(s.w, s.h);
    EXPECT_FLOAT_EQ(cam.ViewportX(), s.viewX);
    EXPECT_FLOAT_EQ(cam.ViewportY(), s.viewY);
    EXPECT_FLOAT_EQ(cam.ViewportWidth(), s.viewW);
    EXPECT_FLOAT_EQ(cam.ViewportHeight(), s.viewH);
    // The play area's corners and centre are the view's edges and the world origin.
    Vector3 topLeft = cam.ScreenToWorldPoint({s.viewX, s.viewY});
    EXPECT_NEAR(topLeft.x, -Camera::kHalfWidth, 1e-4f);
    EXPECT_NEAR(topLeft.y, Camera::kHalfHeight, 1e-4f);
    Vector3 bottomRight = cam.ScreenToWorldPoint({s.viewX + s.viewW, s.viewY + s.viewH});
    EXPECT_NEAR(bottomRight.x, Camera::kHalfWidth, 1e-4f);
    EXPECT_NEAR(bottomRight.y, -Camera::kHalfHeight, 1e-4f);
    Vector3 centre = cam.ScreenToWorldPoint({float(s.w) / 2, float(s.h) / 2});
    EXPECT_NEAR(centre.x, 0, 1e-4f);
    EXPECT_NEAR(centre.y, 0, 1e-4f);
    // Round trips both ways.
    for (Vector3 w : {Vector3(1.25f, -3.5f, 0), Vector3(-3.4f, 6.0f, 0), Vector3(0, 0, 0)}) {
        Vector3 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(w));
        EXPECT_NEAR(back.x, w.x, 1e-4f);
        EXPECT_NEAR(back.y, w.y, 1e-4f);
    }
    // A point in the bars maps outside the view.
    if (s.viewX > 0) {
        EXPECT_LT(cam.ScreenToWorldPoint({s.viewX / 2, float(s.h) / 2}).x, -Camera::kHalfWidth);
    }
    if (s.viewY > 0) {
        EXPECT_GT(cam.ScreenToWorldPoint({float(s.w) / 2, s.viewY / 2}).y, Camera::kHalfHeight);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Letterbox,
    ::testing::Values(Screen{540, 960, 0, 0, 540, 960},              // the reference size
                      Screen{1080, 1920, 0, 0, 1080, 1920},          // same shape, larger
                      Screen{1920, 1080, 656.25f, 0, 607.5f, 1080},  // landscape: side bars
                      Screen{720, 1600, 0, 160, 720, 1280},          // tall phone: top and bottom
                      Screen{600, 960, 30, 0, 540, 960}));           // a little wide

TEST(Camera, YGrowsUpOnScreenItGrowsDown) {
    Camera cam;
    Vector2 up = cam.WorldToScreenPoint({0, 1, 0});
    Vector2 right = cam.WorldToScreenPoint({1, 0, 0});
    EXPECT_LT(up.y, 480.0f);
    EXPECT_GT(right.x, 270.0f);
    EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), 540.0f / 6.8f);
}

}  // namespace
