// The page's drawing figure: the heaviest battle (tests/alloc/HeavyBattle.h, everybody firing) with
// 4,000 more bullets on top (bench/DriftingBullets.h), as the native drawing benchmark has it, drawn
// on the canvas through the page's own WebGL backend at the page's size. After the same 600 frames of
// warm-up it times 300 frames and leaves their medians in window.heavy for scripts/bench-web: the
// interval between frames (the browser draws the GL calls in its GPU process, which in headless
// Chromium is SwiftShader on the processor: that cost shows only there), and the page's own work in a
// frame (the simulation and building the draw list).

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/DriftingBullets.h"
#include "game/scenes/Background.h"
#include "platform/art/ArtRenderer.h"
#include "platform/art/Glyphs.h"
#include "platform/web/WebGlBackend.h"
#include "tests/alloc/HeavyBattle.h"

// clang-format off
EM_JS(void, heavy_report, (const char* json), { window.heavy = JSON.parse(UTF8ToString(json)); });
EM_JS(void, heavy_fail, (const char* why), { window.heavy = { error: UTF8ToString(why) }; });
// clang-format on

namespace {

constexpr int kWarmUp = 600, kTimed = 300, kBullets = 4000;

struct Heavy {
    web::WebGlBackend gl;
    art::Glyphs text;
    std::unique_ptr<art::ArtRenderer> renderer;
    heavy::Battle battle{true};
    bench::DriftingBullets extra;
    int frame = 0;
    double last = 0;
    std::vector<double> interval, work, simulation, drawing;
    int bullets = 0;
};
std::unique_ptr<Heavy> heavyPage;

double Median(std::vector<double> xs) {
    std::sort(xs.begin(), xs.end());
    return xs.empty() ? 0 : xs[xs.size() / 2];
}

void Frame() {
    Heavy& h = *heavyPage;
    const double start = emscripten_get_now();
    h.extra.Step();
    h.battle.Frame();  // simulates, then draws through the renderer
    const double drawn = h.renderer->LastFrameMs();
    const double end = emscripten_get_now();
    if (h.frame >= kWarmUp) {
        h.interval.push_back(start - h.last);
        h.work.push_back(end - start);
        h.simulation.push_back(end - start - drawn);
        h.drawing.push_back(drawn);
        h.bullets = std::max(h.bullets, h.battle.LiveBullets() + int(h.extra.Size()));
    }
    h.last = start;
    if (++h.frame < kWarmUp + kTimed) return;
    emscripten_cancel_main_loop();
    int w = 0, ht = 0;
    h.gl.OutputSize(w, ht);
    char json[512];
    std::snprintf(json, sizeof json,
                  R"({"frames":%d,"intervalMs":%.3f,"workMs":%.3f,"simulationMs":%.3f,"drawListMs":%.3f,)"
                  R"("bullets":%d,"width":%d,"height":%d})",
                  kTimed, Median(h.interval), Median(h.work), Median(h.simulation), Median(h.drawing),
                  h.bullets, w, ht);
    heavy_report(json);
}

}  // namespace

int main() {
    heavyPage = std::make_unique<Heavy>();
    Heavy& h = *heavyPage;
    std::string error;
    if (!h.gl.Open("#canvas", error) || !h.text.Open(error)) {
        heavy_fail(error.c_str());
        return 1;
    }
    h.renderer = std::make_unique<art::ArtRenderer>(h.gl, h.text);
    int w = 0, ht = 0;
    h.gl.OutputSize(w, ht);
    h.battle.world.Camera().SetScreenSize(w, ht);
    h.battle.world.SetRenderer(h.renderer.get());
    AddBackground(h.battle.world);
    h.extra.Add(h.battle.world, kBullets);
    h.last = emscripten_get_now();
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
