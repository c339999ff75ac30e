/*
 * Checks the software rasteriser by drawing on small in-memory images and reading the pixels back.
 * Each test fills an image with opaque black, sets a clip where it needs one, draws triangles or a
 * textured quad, then compares the count, bounding box or colour of the changed pixels with values
 * worked out by hand. Blending is pinned down first on single pixels, and the triangle test takes
 * its expected colour from that same blend function. The last test maps pixels back through the
 * rotation instead of listing them.
 */
#include "platform/art/SoftRaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::Vector2;

// Pixels hold alpha in the top byte, then red, green and blue. Tests tell drawn from untouched by
// comparing with this value.
constexpr std::uint32_t kBlack = 0xFF000000U;

// A small image to draw on, filled with opaque black.
struct Image {
    int width, height;
    std::vector<std::uint32_t> pixels;
    art::SoftRaster raster;
    Image(int w, int h) : width(w), height(h), pixels(std::size_t(w * h), kBlack) {
        // The raster writes straight into the vector's storage, so the vector must not be resized
        // afterwards. Rows are packed, which is what At() relies on.
        raster.Target(pixels.data(), w, h, w);
    }
    // No bounds check: x and y must lie inside the image.
    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
    // The pixels changed, and the box round them (x0, y0 inclusive; x1, y1 exclusive).
    int Drawn(art::IRect* box = nullptr) const {
        // The minimums start at the far edges and the maximums below zero, so the first changed
        // pixel sets all four. A pixel painted opaque black again counts as untouched.
        int n = 0, x0 = width, y0 = height, x1 = -1, y1 = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (At(x, y) != kBlack) {
                    ++n;
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x + 1);
                    y1 = std::max(y1, y + 1);
                }
        // With nothing drawn the starting values would make a nonsense box, so it is all zeros
        // instead.
        if (box) *box = n ? art::IRect{x0, y0, x1 - x0, y1 - y0} : art::IRect{0, 0, 0, 0};
        return n;
    }
};

art::Vertex V(float x, float y, art::Rgba8 c) {
    return {x, y, c};
}

TEST(SoftRaster, BlendsAKnownPixelAsPremultipliedOverOrAdded) {
    struct Case {
        const char* what;
        std::uint32_t dst, src, want;
    };
    // Sources are premultiplied: each channel becomes source plus destination times (255 - alpha)
    // / 255. For the quarter case, 0x80 * 191 / 255 rounds to 0x60, and red adds 0x40 to reach
    // 0xA0. With alpha 0 the destination stays whole, so the source is simply added.
    const Case cases[] = {
        {"half white over black", kBlack, 0x80808080U, 0xFF808080U},
        {"opaque red replaces", 0xFF204060U, 0xFFFF0000U, 0xFFFF0000U},
        {"clear leaves it", 0xFF204060U, 0x00000000U, 0xFF204060U},
        {"alpha 0 adds", 0xFF102030U, 0x00101010U, 0xFF203040U},
        {"an add saturates at white", 0xFF808080U, 0x00F0F0F0U, 0xFFFFFFFFU},
        {"a quarter over grey", 0xFF808080U, 0x40400000U, 0xFFA06060U},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(art::SoftRaster::Over(c.dst, c.src), c.want);
        // The four-at-a-time path must agree with the single pixel one.
        Image image(9, 1);
        // Nine pixels make two groups of four and one left over. The single texel is stretched
        // across them all and the white tint leaves it unchanged.
        for (auto& p : image.pixels) p = c.dst;
        const std::uint32_t texel[1] = {c.src};
        image.raster.Quad({Vector2{0, 0}, Vector2{9, 0}, Vector2{9, 1}}, {texel, 1, {0, 0, 1, 1}},
                          {255, 255, 255, 255});
        for (int x = 0; x < 9; ++x) EXPECT_EQ(image.At(x, 0), c.want) << x;
    }
}

TEST(SoftRaster, TrianglesCoverTheirPixelsOnceAndStayInsideTheClip) {
    // Half-transparent white: a pixel drawn twice would come out brighter than one drawn once.
    const art::Rgba8 half{255, 255, 255, 128};
    // Vertex colours are not premultiplied: white at alpha 128 becomes 0x80808080 before blending.
    // One layer over black gives 0x80 a channel, while a second would give about 0xC0.
    const std::uint32_t once = art::SoftRaster::Over(kBlack, 0x80808080U);
    struct Case {
        std::string what;
        std::vector<art::Vertex> vertices;
        std::vector<int> indices;
        art::IRect clip;
        int pixels;
        art::IRect box;
    };
    // The expected counts follow from pixel centres. The lone half of the 4 x 4 square covers 4 +
    // 3 + 2 + 1 = 10, including the four centres exactly on its diagonal. The clip that reaches
    // outside leaves columns and rows 10 to 15, so 6 x 6 = 36. The last case names vertex 2 when
    // there are only two vertices.
    const std::vector<Case> cases = {
        {"a square of two triangles shares its diagonal",
         {V(2, 3, half), V(6, 3, half), V(6, 7, half), V(2, 7, half)},
         {0, 1, 2, 0, 2, 3},
         {0, 0, 16, 16},
         16,
         {2, 3, 4, 4}},
        {"the other winding: the diagonal drawn by this half",
         {V(2, 3, half), V(6, 7, half), V(6, 3, half)},
         {0, 1, 2},
         {0, 0, 16, 16},
         10,
         {2, 3, 4, 4}},
        {"running off every edge",
         {V(-40, -40, half), V(60, -40, half), V(8, 60, half)},
         {0, 1, 2},
         {0, 0, 16, 16},
         256,
         {0, 0, 16, 16}},
        {"cut to the clip",
         {V(-40, -40, half), V(60, -40, half), V(8, 60, half)},
         {0, 1, 2},
         {4, 5, 3, 2},
         6,
         {4, 5, 3, 2}},
        {"a clip reaching out of the image",
         {V(10, 10, half), V(30, 10, half), V(10, 30, half)},
         {0, 1, 2},
         {8, 8, 100, 100},
         36,
         {10, 10, 6, 6}},
        {"far away",
         {V(1e9f, 1e9f, half), V(2e9f, 1e9f, half), V(1e9f, 2e9f, half)},
         {0, 1, 2},
         {0, 0, 16, 16},
         0,
         {0, 0, 0, 0}},
        {"flat", {V(2, 3, half), V(6, 3, half), V(9, 3, half)}, {0, 1, 2}, {0, 0, 16, 16}, 0, {0, 0, 0, 0}},
        {"an index out of range is skipped",
         {V(2, 3, half), V(6, 3, half)},
         {0, 1, 2},
         {0, 0, 16, 16},
         0,
         {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image image(16, 16);
        image.raster.SetClip(c.clip);
        image.raster.Triangles(c.vertices, c.indices, art::Blend::Alpha);
        art::IRect box;
        EXPECT_EQ(image.Drawn(&box), c.pixels);
        EXPECT_EQ(box.x, c.box.x);
        EXPECT_EQ(box.y, c.box.y);
        EXPECT_EQ(box.w, c.box.w);
        EXPECT_EQ(box.h, c.box.h);
        // Catches an edge shared by two triangles being blended twice, which the pixel count alone
        // would miss.
        for (std::uint32_t p : image.pixels) EXPECT_TRUE(p == kBlack || p == once) << std::hex << p;
    }
}

TEST(SoftRaster, TrianglesShadeBetweenTheirCornersAndAddWhenAsked) {
    Image image(32, 8);
    const std::vector<art::Vertex> ramp = {V(0, 0, {0, 0, 0, 255}), V(32, 0, {255, 0, 0, 255}),
                                           V(32, 8, {255, 0, 0, 255}), V(0, 8, {0, 0, 0, 255})};
    const std::vector<int> quad = {0, 1, 2, 0, 2, 3};
    image.raster.Triangles(ramp, quad, art::Blend::Alpha);
    // Red grows evenly from left to right, on every row alike.
    for (int x = 0; x < 32; ++x) {
        // Colour is sampled at the pixel's centre: x = 0 expects 3 and x = 31 expects 251.
        const int red = int((image.At(x, 4) >> 16) & 0xFF), want = int((float(x) + 0.5f) / 32 * 255);
        EXPECT_NEAR(red, want, 2) << x;
        // The diagonal crosses row 4 near x = 18 and row 1 near x = 6, so between those columns
        // the two rows are shaded by different triangles and must still agree.
        EXPECT_NEAR(int((image.At(x, 1) >> 16) & 0xFF), red, 1) << x;  // the other triangle
        EXPECT_EQ(image.At(x, 4) & 0xFF00FFFFU, kBlack) << x;
    }
    // Added green keeps the red under it.
    const std::vector<art::Vertex> green = {V(0, 0, {0, 255, 0, 128}), V(32, 0, {0, 255, 0, 128}),
                                            V(32, 8, {0, 255, 0, 128}), V(0, 8, {0, 255, 0, 128})};
    // The ramp has no green, so adding 255 at alpha 128, which is 0x80, equals setting that bit.
    // Alpha blending would have halved the red instead.
    const std::uint32_t before = image.At(31, 4);
    image.raster.Triangles(green, quad, art::Blend::Add);
    EXPECT_EQ(image.At(31, 4), before | 0x00008000U);
}

TEST(SoftRaster, QuadsMapTheirTexelsUprightTurnedTintedAndCut) {
    // A 2 x 2 image: red, green on top; blue, white below; drawn 4 pixels a texel.
    const std::uint32_t texels[4] = {0xFFFF0000U, 0xFF00FF00U, 0xFF0000FFU, 0xFFFFFFFFU};
    const art::Texels image{texels, 2, {0, 0, 2, 2}};
    const art::Rgba8 white{255, 255, 255, 255};
    struct Case {
        const char* what;
        // Three corners fix the quad; the fourth is top-left + bottom-right - top-right. Their
        // order carries turning and mirroring.
        std::array<Vector2, 3> corners;  // top-left, top-right, bottom-right of the image
        art::Rgba8 tint;
        art::IRect clip;
        int pixels;
        // Expected colour at four sample points.
        std::array<std::uint32_t, 4> at;  // (2,2), (6,2), (2,6), (6,6)
    };
    // The tint multiplies texels and its alpha scales the colours too. Half red turns the red and
    // white texels into 0x80 red, while green and blue become black and do not count as drawn,
    // leaving 2 x 16 = 32 pixels. A clear tint must therefore leave nothing, not even an added
    // colour.
    const Case cases[] = {
        {"upright",
         {Vector2{0, 0}, Vector2{8, 0}, Vector2{8, 8}},
         white,
         {0, 0, 16, 16},
         64,
         {0xFFFF0000U, 0xFF00FF00U, 0xFF0000FFU, 0xFFFFFFFFU}},
        // Turned a quarter clockwise: the image's top edge runs down the right side.
        {"turned a quarter",
         {Vector2{8, 0}, Vector2{8, 8}, Vector2{0, 8}},
         white,
         {0, 0, 16, 16},
         64,
         {0xFF0000FFU, 0xFFFF0000U, 0xFFFFFFFFU, 0xFF00FF00U}},
        {"mirrored",
         {Vector2{8, 0}, Vector2{0, 0}, Vector2{0, 8}},
         white,
         {0, 0, 16, 16},
         64,
         {0xFF00FF00U, 0xFFFF0000U, 0xFFFFFFFFU, 0xFF0000FFU}},
        {"tinted half red",
         {Vector2{0, 0}, Vector2{8, 0}, Vector2{8, 8}},
         {255, 0, 0, 128},
         {0, 0, 16, 16},
         32,
         {0xFF800000U, kBlack, kBlack, 0xFF800000U}},
        {"partly off the image",
         {Vector2{-4, -4}, Vector2{4, -4}, Vector2{4, 4}},
         white,
         {0, 0, 16, 16},
         16,
         {0xFFFFFFFFU, kBlack, kBlack, kBlack}},
        {"cut to the clip",
         {Vector2{0, 0}, Vector2{8, 0}, Vector2{8, 8}},
         white,
         {4, 0, 12, 4},
         16,
         {kBlack, 0xFF00FF00U, kBlack, kBlack}},
        {"clear",
         {Vector2{0, 0}, Vector2{8, 0}, Vector2{8, 8}},
         {255, 255, 255, 0},
         {0, 0, 16, 16},
         0,
         {kBlack, kBlack, kBlack, kBlack}},
        {"no area",
         {Vector2{0, 0}, Vector2{8, 0}, Vector2{16, 0}},
         white,
         {0, 0, 16, 16},
         0,
         {kBlack, kBlack, kBlack, kBlack}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image out(16, 16);
        out.raster.SetClip(c.clip);
        out.raster.Quad(c.corners, image, c.tint);
        EXPECT_EQ(out.Drawn(), c.pixels);
        EXPECT_EQ(out.At(2, 2), c.at[0]);
        EXPECT_EQ(out.At(6, 2), c.at[1]);
        EXPECT_EQ(out.At(2, 6), c.at[2]);
        EXPECT_EQ(out.At(6, 6), c.at[3]);
    }
}

TEST(SoftRaster, ATurnedQuadCoversItsAreaAndNothingOutsideIt) {
    // A 10 x 6 white image turned 30 degrees about (20, 20), scaled by 2: 240 pixels of area.
    std::vector<std::uint32_t> white(60, 0xFFFFFFFFU);
    const float c = std::cos(0.5236f), s = std::sin(0.5236f);
    // Turns a point measured from the image's centre, doubles it and moves it to (20, 20). The
    // corners are at u = -5 or 5 and v = -3 or 3.
    auto at = [&](float u, float v) { return Vector2{20 + 2 * (u * c - v * s), 20 + 2 * (u * s + v * c)}; };
    Image out(40, 40);
    out.raster.Quad({at(-5, -3), at(5, -3), at(5, 3)}, {white.data(), 10, {0, 0, 10, 6}},
                    {255, 255, 255, 255});
    // 20 x 12 = 240; the tenth of slack allows for pixel centres along the slanted edges.
    EXPECT_NEAR(out.Drawn(), 240, 24);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            // Back into the image's frame: a drawn pixel's centre lies inside it.
            const float dx = (float(x) + 0.5f - 20) / 2, dy = (float(y) + 0.5f - 20) / 2;
            // The opposite turn, undoing at() once the offset is halved.
            const float u = dx * c + dy * s, v = -dx * s + dy * c;
            if (out.At(x, y) != kBlack) {
                // The 0.01 absorbs rounding. Between these limits and the 4.9 and 2.9 below lies a
                // thin rim where a pixel may be drawn or not.
                EXPECT_LE(std::fabs(u), 5.01f) << x << "," << y;
                EXPECT_LE(std::fabs(v), 3.01f) << x << "," << y;
            } else if (std::fabs(u) < 4.9f && std::fabs(v) < 2.9f) {
                ADD_FAILURE() << "a pixel inside is not drawn: " << x << "," << y;
            }
        }
}

}  // namespace
