// vexmoor-icon: the game's icon, drawn by its own painters (the ship over a patch of its night sky)
// at the sizes a desktop or a phone asks for, as PNG files. The builds run it; nothing here is
// hand-drawn.
//
//     vexmoor-icon SIZE FILE.png
//     vexmoor-icon --maskable SIZE FILE.png
//
// A maskable icon is the phone's own shape cut from a full square: the night sky fills it to the
// edges and the ship keeps to the middle, inside the circle every mask leaves whole (80 % across).
//
// Drawn four times larger and averaged down, so even 16 pixels come out smooth.

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/art/LookBook.h"
#include "platform/art/ShapeBatch.h"
#include "platform/art/SoftBackend.h"

namespace {
constexpr int kSupersample = 4;

// The picture at `side` pixels, 0xAARRGGBB premultiplied (as the rasteriser blends).
std::vector<std::uint32_t> Draw(int side, bool maskable) {
    art::SoftBackend out;
    out.Resize(side, side);
    out.Clear({0, 0, 0, 0});
    art::ShapeBatch pen;
    pen.Begin(&out);
    const float s = float(side);
    pen.SetTransform({s / 2, s / 2}, 0, s, s);  // one unit: the whole icon
    // A rounded tile of deep space with a glow behind the ship and a rim of light; a maskable icon
    // has the sky to its edges and no rim (the mask is the phone's).
    if (maskable) {
        pen.RectGradient({0, 0}, 1.0f, 1.0f, art::Rgb(28, 30, 86), art::Rgb(8, 10, 36));
    } else {
        pen.RoundedRect({0, 0}, 0.94f, 0.94f, 0.2f, art::Rgb(70, 110, 230), art::Rgb(30, 40, 120));
        pen.RoundedRect({0, 0}, 0.9f, 0.9f, 0.18f, art::Rgb(28, 30, 86), art::Rgb(8, 10, 36));
    }
    const float k = maskable ? 0.8f : 1.0f;  // what lies inside the mask's safe circle
    pen.EllipseGradient({0, 0.02f * k}, 0.36f * k, 0.36f * k, art::Rgb(120, 170, 255, 0.55f),
                        art::Rgb(60, 80, 200, 0.0f));
    for (const auto& star : {std::array<float, 3>{-0.3f, 0.3f, 0.018f},
                             {0.28f, 0.22f, 0.014f},
                             {0.22f, -0.3f, 0.012f},
                             {-0.25f, -0.2f, 0.012f}})
        pen.Circle({star[0] * k, star[1] * k}, star[2], art::Rgb(235, 240, 255));
    pen.Flush();
    art::LookBook looks;
    art::LookFrame frame;
    pen.SetTransform({s / 2, s / 2 + s * 0.03f * k}, 0, s * 0.72f * k, s * 0.72f * k);
    looks.Paint(pen, "ship", frame);
    pen.Flush();
    std::vector<std::uint32_t> pixels(std::size_t(side) * std::size_t(side));
    for (int y = 0; y < side; ++y)
        std::copy_n(out.Pixels() + std::size_t(y) * std::size_t(out.Pitch()), side,
                    pixels.begin() + std::ptrdiff_t(y) * side);
    return pixels;
}

// Averages `k` by `k` blocks of premultiplied pixels into R, G, B, A bytes of straight alpha.
std::vector<std::uint8_t> Shrink(const std::vector<std::uint32_t>& big, int side, int k) {
    std::vector<std::uint8_t> out(std::size_t(side) * std::size_t(side) * 4);
    const int bigSide = side * k;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            std::uint32_t a = 0, r = 0, g = 0, b = 0;
            for (int dy = 0; dy < k; ++dy)
                for (int dx = 0; dx < k; ++dx) {
                    const std::uint32_t p = big[std::size_t((y * k + dy) * bigSide + x * k + dx)];
                    a += p >> 24;
                    r += (p >> 16) & 0xFF;
                    g += (p >> 8) & 0xFF;
                    b += p & 0xFF;
                }
            const auto straight = [&](std::uint32_t c) {
                return std::uint8_t(a ? std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) : 0);
            };
            std::uint8_t* px = &out[(std::size_t(y) * std::size_t(side) + std::size_t(x)) * 4];
            px[0] = straight(r);
            px[1] = straight(g);
            px[2] = straight(b);
            px[3] = std::uint8_t(a / std::uint32_t(k * k));
        }
    return out;
}
}  // namespace

int main(int argc, char** argv) {
    const bool maskable = argc > 1 && std::string_view(argv[1]) == "--maskable";
    if (maskable) {
        --argc;
        ++argv;
    }
    int side = 0;
    const std::string_view size = argc == 3 ? argv[1] : "";
    const auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), side);
    if (argc != 3 || ec != std::errc() || end != size.data() + size.size() || side < 8 || side > 1024) {
        std::cerr << "usage: vexmoor-icon [--maskable] SIZE FILE.png   (SIZE from 8 to 1024 pixels)\n";
        return 2;
    }
    const std::vector<std::uint8_t> rgba = Shrink(Draw(side * kSupersample, maskable), side, kSupersample);
    if (!stbi_write_png(argv[2], side, side, 4, rgba.data(), side * 4)) {
        std::cerr << "vexmoor-icon: " << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
