// A frame drawn in bands by several threads is the frame one thread draws, bit for bit.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Look.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "platform/art/ArtRenderer.h"
#include "platform/art/Glyphs.h"
#include "platform/art/SoftBackend.h"

namespace {

// One renderer drawing into a 540 x 960 backend of its own with its own thread count. The backend
// is declared first because members are built in that order and the renderer is handed a reference
// to it. Pixels() copies the whole frame, so a comparison holds a snapshot.
struct Drawn {
    art::SoftBackend out;
    art::ArtRenderer renderer;
    Drawn(art::Glyphs& text, int threads) : renderer(out, text) {
        out.Resize(540, 960);
        out.SetThreads(threads);
    }
    std::vector<std::uint32_t> Pixels() const { return {out.Pixels(), out.Pixels() + 540 * 960}; }
};

TEST(SoftBackendBands, ABusyFrameInBandsIsTheFrameOfOneThread) {
    art::Glyphs text;
    std::string error;
    ASSERT_TRUE(text.Open(error)) << error;
    engine::World world;
    const auto add = [&](std::string_view name, engine::Vector3 at, float size, float turn) {
        engine::GameObject& o = world.CreateObject(name);
        o.SetPosition(at);
        o.SetRotation(turn);
        o.AddComponent<engine::Look>(name, size);
    };
    // Shapes, gradients, atlas quads turned every way, a still layer and labels: every kind of call.
    add("background.space", {0, 0, 10}, 12.5f, 0);
    for (int i = 0; i < 24; ++i)
        add(i % 3 ? "chicken.red" : "chicken.blue",
            {-2.8f + float(i % 8) * 0.8f, 4.5f - float(i / 8) * 0.7f, 0}, 0.6f, 0);
    add("boss.hen", {0, 2, 0}, 2.5f, 0);
    // The 0.37 and 0.71 steps wrap at 6.4 and 11, scattering x over -3.2 to 3.2 and y over -5.5 to
    // 5.5. As 37 and 360 share no factor, the first 360 bullets take 360 different turns.
    for (int i = 0; i < 600; ++i)
        add(i % 3 == 0   ? "bullet.player.1"
            : i % 3 == 1 ? "bullet.boss"
                         : "bullet.enemy.orb",
            {-3.2f + std::fmod(float(i) * 0.37f, 6.4f), -5.5f + std::fmod(float(i) * 0.71f, 11.0f), 0}, 0.3f,
            float(i * 37 % 360));
    for (int i = 0; i < 6; ++i) add("fx.explosion", {-2.5f + float(i), 0.5f, 0}, 1.0f, 0);
    add("ship", {0, -3, -2}, 1.0f, 0);
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& score = world.CreateObject("Score", &canvas);
    auto& label = score.AddComponent<engine::Label>("SCORE 12345");
    label.fontSize = 0.4f;
    label.outlineColor = {0.3f, 0.1f, 0, 1};

    // Both sides divide by 4 but neither by 7, so even and uneven shares are tried.
    Drawn one(text, 1), four(text, 4), seven(text, 7);
    world.SetRenderer(&one.renderer);
    for (int frame = 0; frame < 20; ++frame) {
        world.Frame(1.0 / 60.0);
        // The first renderer is driven by the world's frame; these two then draw the same state,
        // with no step in between.
        four.renderer.Render(world);
        seven.renderer.Render(world);
        // Compares at frames 4, 9, 14 and 19.
        if (frame % 5 != 4) continue;
        const std::vector<std::uint32_t> want = one.Pixels();
        ASSERT_EQ(four.Pixels(), want) << "frame " << frame;
        ASSERT_EQ(seven.Pixels(), want) << "frame " << frame;
    }
    // The renderers are destroyed before the world, which must not keep a pointer to one.
    world.SetRenderer(nullptr);
    // Something was drawn: the picture is not the empty sky.
    const std::vector<std::uint32_t> px = one.Pixels();
    int lit = 0;
    for (std::uint32_t p : px) lit += (p & 0xFFFFFF) != 0x08081E;
    // Three equally empty frames would also match, so a quarter of the 518400 pixels must differ
    // from the sky colour.
    EXPECT_GT(lit, 540 * 960 / 4);
}

}  // namespace
