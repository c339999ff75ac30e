// What drawing a bullet-hell frame costs, apart from simulating it: the battle scene (the background,
// the 40-chicken formation, the boss and the ship) drawn off-screen by our own rasteriser with
// 250 to 30,000 live bullets, and the heaviest battle (tests/alloc/HeavyBattle.h, everybody firing)
// with 4,000 more bullets on top, also with the bright-shots setting on; and, where a display is
// there (for example under Xvfb), the same scene with 5,000 bullets in a real window, timed whole
// (simulation, drawing and presenting, without waiting for the display's refresh).
//
// The added bullets are bench/DriftingBullets.h's. Only the renderer's own time is measured (the draw
// list and the drawing); the simulation of the frame is left out. Set VEXMOOR_GALLERY to a folder to
// get the last frame of each case as a picture.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/DriftingBullets.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Look.h"
#include "engine/render/RenderPrefs.h"
#include "game/scenes/Background.h"
#include "platform/art/ArtRenderer.h"
#include "platform/art/Glyphs.h"
#include "platform/art/PngImage.h"
#include "platform/art/SoftBackend.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/StreamedFrame.h"
#include "tests/alloc/HeavyBattle.h"

namespace {

struct DrawnBattle {
    // Off-screen: our rasteriser into pixels of its own; in a window: the window's renderer.
    art::SoftBackend soft;
    sdl::SdlWindow surface;
    std::unique_ptr<sdl::SdlBackend> gpu;
    std::unique_ptr<sdl::StreamedFrame> streamed;  // a window whose renderer draws on the processor
    std::string drawing;
    art::Glyphs text;
    std::unique_ptr<art::ArtRenderer> renderer;
    heavy::Battle battle;
    bench::DriftingBullets extra;

    DrawnBattle(bool firing, int bullets, bool window = false) : battle(firing) {
        sdl::WindowConfig config;
        config.vsync = false;
        std::string error;
        if ((window && !surface.Open(config, error)) || !text.Open(error)) {
            std::fprintf(stderr, "Drawing_bench: %s\n", error.c_str());
            std::abort();
        }
        // As the game chooses: our rasteriser into one texture where the window's renderer is a
        // processor rasteriser, the renderer's own triangles on a GPU.
        if (window && sdl::DrawsOnProcessor(surface.Renderer(), drawing)) {
            streamed = std::make_unique<sdl::StreamedFrame>(surface.Renderer());
            drawing += ": our rasteriser, " + std::to_string(streamed->Out().Threads()) + " bands";
            renderer = std::make_unique<art::ArtRenderer>(streamed->Out(), text);
        } else if (window) {
            gpu = std::make_unique<sdl::SdlBackend>(surface.Renderer());
            renderer = std::make_unique<art::ArtRenderer>(*gpu, text);
        } else {
            soft.Resize(config.width, config.height);
            soft.SetThreads(art::SoftBackend::DefaultThreads());
            drawing = std::to_string(soft.Threads()) + " bands";
            renderer = std::make_unique<art::ArtRenderer>(soft, text);
        }
        battle.world.SetRenderer(renderer.get());
        engine::World& world = battle.world;
        AddBackground(world);
        extra.Add(world, bullets);
    }

    void Frame() {
        extra.Step();
        battle.Frame();
    }
};

void Report(benchmark::State& state, DrawnBattle& drawn, double ms, const std::string& picture) {
    const double frames = double(state.iterations());
    state.counters["draw_ms"] = ms / frames;
    state.counters["items"] = double(drawn.renderer->LastItems());
    state.counters["triangles"] = double(drawn.renderer->LastTriangles());
    state.counters["live_bullets"] = double(drawn.battle.LiveBullets()) + double(drawn.extra.Size());
    if (const char* dir = std::getenv("VEXMOOR_GALLERY")) {
        std::string error;
        const art::SoftBackend& soft = drawn.streamed ? drawn.streamed->Out() : drawn.soft;
        if (drawn.gpu)
            drawn.surface.SavePng(std::string(dir) + "/" + picture, error);
        else
            art::WritePngFile(soft.Pixels(), soft.Width(), soft.Height(), soft.Pitch(),
                              std::string(dir) + "/" + picture, error);
    }
}

void Measure(benchmark::State& state, DrawnBattle& drawn, const std::string& picture) {
    for (int i = 0; i < 120; ++i) drawn.Frame();  // past the first sight of every look
    double ms = 0;
    for (auto _ : state) {
        drawn.Frame();
        const double frame = drawn.renderer->LastFrameMs();
        ms += frame;
        state.SetIterationTime(frame / 1e3);
    }
    Report(state, drawn, ms, picture);
    state.SetLabel(drawn.drawing);
}

void BM_DrawBattleWithBullets(benchmark::State& state) {
    DrawnBattle drawn(false, int(state.range(0)));
    Measure(state, drawn, "draw-" + std::to_string(state.range(0)) + ".png");
}
BENCHMARK(BM_DrawBattleWithBullets)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(10000)
    ->Arg(30000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_DrawHeaviestBattlePlus(benchmark::State& state) {
    DrawnBattle drawn(true, int(state.range(0)));
    // The heavy battle's own bullets take a while to fill the screen.
    for (int i = 0; i < 600; ++i) drawn.Frame();
    Measure(state, drawn, "heaviest-plus-" + std::to_string(state.range(0)) + ".png");
}
BENCHMARK(BM_DrawHeaviestBattlePlus)->Arg(4000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DrawHeaviestBattleBrightShots(benchmark::State& state) {
    DrawnBattle drawn(true, int(state.range(0)));
    drawn.battle.world.Prefs().SetInt(engine::RenderPrefs::HighContrastBullets, 1);
    for (int i = 0; i < 600; ++i) drawn.Frame();
    Measure(state, drawn, "heaviest-bright-" + std::to_string(state.range(0)) + ".png");
}
BENCHMARK(BM_DrawHeaviestBattleBrightShots)->Arg(4000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WindowFrameWithBullets(benchmark::State& state) {
    std::string reason;
    if (!sdl::SdlWindow::HasDisplay(reason)) {
        state.SkipWithError(("no display (run under Xvfb): " + reason).c_str());
        return;
    }
    DrawnBattle drawn(false, int(state.range(0)), true);
    state.SetLabel(drawn.drawing);
    for (int i = 0; i < 120; ++i) {
        drawn.Frame();
        if (drawn.streamed) drawn.streamed->Show();
        drawn.surface.Present();
    }
    double ms = 0, drawMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        drawn.Frame();
        if (drawn.streamed) drawn.streamed->Show();
        drawn.surface.Present();
        const double frame =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ms += frame;
        drawMs += drawn.renderer->LastFrameMs();
        state.SetIterationTime(frame / 1e3);
    }
    Report(state, drawn, drawMs, "window-" + std::to_string(state.range(0)) + ".png");
    state.counters["frame_ms"] = ms / double(state.iterations());
    state.counters["fps"] = 1e3 * double(state.iterations()) / ms;
}
BENCHMARK(BM_WindowFrameWithBullets)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
