// The page's drawing figure: the heaviest battle (tests/alloc/HeavyBattle.h, everybody firing) with
// 4,000 more bullets on top (bench/DriftingBullets.h), as the native drawing benchmark has it, drawn
// on the canvas through the page's own WebGL backend at the page's size. After the same 600 frames of
// warm-up it times 300 frames and leaves their medians in window.heavy for scripts/bench-web: the
// interval between frames (the browser draws the GL calls in its GPU process, which in headless
// Chromium is SwiftShader on the processor: that cost shows only there), and the page's own work in a
// frame (the simulation and building the draw list). It also counts the pixels a frame covers, every
// triangle and quad by its area (overdraw included): what a phone's GPU would have to fill.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <span>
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

double Area(const float* xy, std::size_t stride, int a, int b, int c) {
    const float *p = xy + std::size_t(a) * stride, *q = xy + std::size_t(b) * stride,
                *r = xy + std::size_t(c) * stride;
    return std::abs(double(q[0] - p[0]) * double(r[1] - p[1]) - double(r[0] - p[0]) * double(q[1] - p[1])) /
           2;
}

// The page's backend, with the area of what it is asked to draw counted on the way.
class Counted final : public art::Backend {
public:
    explicit Counted(art::Backend& out) : out_(out) {}
    bool OutputSize(int& width, int& height) const override { return out_.OutputSize(width, height); }
    int MaxTextureSide() const override { return out_.MaxTextureSide(); }
    void Begin() override {
        pixels_ = 0;
        out_.Begin();
    }
    void SetClip(const art::IRect& clip) override { out_.SetClip(clip); }
    void Clear(art::Rgba8 colour) override {
        int w = 0, h = 0;
        if (out_.OutputSize(w, h)) pixels_ += double(w) * double(h);
        out_.Clear(colour);
    }
    void Triangles(std::span<const art::Vertex> vertices, std::span<const int> indices,
                   art::Blend blend) override {
        const auto* xy = reinterpret_cast<const float*>(vertices.data());
        constexpr std::size_t stride = sizeof(art::Vertex) / sizeof(float);
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
            pixels_ += Area(xy, stride, indices[i], indices[i + 1], indices[i + 2]);
        out_.Triangles(vertices, indices, blend);
    }
    void Quads(art::Texture& texture, std::span<const art::Quad> quads) override {
        for (const art::Quad& q : quads) {
            const float xy[8] = {q.corners[0].x, q.corners[0].y, q.corners[1].x, q.corners[1].y,
                                 q.corners[2].x, q.corners[2].y, q.corners[3].x, q.corners[3].y};
            pixels_ += Area(xy, 2, 0, 1, 2) + Area(xy, 2, 0, 2, 3);
        }
        out_.Quads(texture, quads);
    }
    void End() override { out_.End(); }
    void Forget(std::uint64_t textureId) override { out_.Forget(textureId); }
    /// Pixels covered by the last frame's drawing.
    double Pixels() const { return pixels_; }

private:
    art::Backend& out_;
    double pixels_ = 0;
};

struct Heavy {
    web::WebGlBackend gl;
    Counted counted{gl};
    art::Glyphs text;
    std::unique_ptr<art::ArtRenderer> renderer;
    heavy::Battle battle{true};
    bench::DriftingBullets extra;
    int frame = 0;
    double last = 0;
    std::vector<double> interval, work, simulation, drawing, covered;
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
        h.covered.push_back(h.counted.Pixels());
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
                  R"("bullets":%d,"width":%d,"height":%d,"coveredPixels":%.0f})",
                  kTimed, Median(h.interval), Median(h.work), Median(h.simulation), Median(h.drawing),
                  h.bullets, w, ht, Median(h.covered));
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
    h.renderer = std::make_unique<art::ArtRenderer>(h.counted, h.text);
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
