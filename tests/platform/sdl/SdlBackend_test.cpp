// The art through an SDL renderer draws the picture our rasteriser draws: the art's textures reach
// the renderer, changed parts included, and the quads sample them where they lie.

#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Look.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "platform/art/ArtRenderer.h"
#include "platform/art/Glyphs.h"
#include "platform/art/SoftBackend.h"
#include "platform/sdl/SdlWindow.h"

namespace {

TEST(SdlBackend, DrawsTheFrameOurRasteriserDraws) {
    constexpr int kW = 540, kH = 960;
    sdl::SdlWindow surface;  // SDL's own software renderer on a surface
    sdl::WindowConfig config;
    config.offscreen = true;
    std::string error;
    ASSERT_TRUE(surface.Open(config, error)) << error;
    art::Glyphs text;
    ASSERT_TRUE(text.Open(error)) << error;
    sdl::SdlBackend gpu(surface.Renderer());
    art::SoftBackend soft;
    soft.Resize(kW, kH);
    art::ArtRenderer throughSdl(gpu, text), ours(soft, text);

    engine::World world;
    const auto add = [&](std::string_view name, engine::Vector3 at, float size) {
        engine::GameObject& o = world.CreateObject(name);
        o.SetPosition(at);
        o.AddComponent<engine::Look>(name, size);
    };
    add("background.space", {0, 0, 10}, 12.5f);
    for (int i = 0; i < 16; ++i)
        add("chicken.red", {-2.8f + float(i % 8) * 0.8f, 4.0f - float(i / 8) * 0.9f, 0}, 0.6f);
    for (int i = 0; i < 8; ++i) add("coin", {-2.5f + float(i) * 0.7f, -1, 0}, 0.5f);
    add("ship", {0, -3, -2}, 1.0f);
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& title = world.CreateObject("Title", &canvas);
    title.AddComponent<engine::Label>("VEXMOOR").fontSize = 0.8f;
    world.SetRenderer(&ours);
    // Coins turn: new frames are painted into the atlas as they come, and must reach the renderer.
    for (int frame = 0; frame < 12; ++frame) {
        world.Frame(1.0 / 60.0);
        throughSdl.Render(world);
    }
    world.SetRenderer(nullptr);

    std::vector<std::uint32_t> drawn(std::size_t(kW * kH));
    ASSERT_EQ(
        SDL_RenderReadPixels(surface.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, drawn.data(), kW * 4), 0);
    // SDL's software renderer blends straight alpha only, so glows and soft edges differ a little:
    // most pixels match, and no region is missing.
    int far = 0;
    long lit = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const std::uint32_t a = drawn[i], b = soft.Pixels()[i];
        int worst = 0;
        for (int shift : {0, 8, 16})
            worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
        far += worst > 48;
        lit += ((a >> 8) & 0xFF) > 160;
    }
    EXPECT_LT(far, kW * kH / 50) << "pixels far from our rasteriser's picture";
    EXPECT_GT(lit, 2000) << "the bright parts (title, coins, ship) are there";
}

}  // namespace
