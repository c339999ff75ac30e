#include "app/WindowRun.h"

#include <iostream>

#if VEXMOOR_HAVE_SDL
#include "app/Autoplay.h"
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <sstream>

#include "engine/scene/World.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/scenes/PersistentObjects.h"
#include "game/scenes/SceneCatalog.h"
#include "game/screens/SoundBank.h"
#include "platform/headless/InputScript.h"
#include "platform/sdl/FocusPause.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextCache.h"

namespace {
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

GameManagerBehavior* Battle(engine::World& world) {
    engine::GameObject* o = world.Find(Objects::GameManager);
    return o ? o->GetComponent<GameManagerBehavior>() : nullptr;
}

// Losing focus pauses a battle that is still being fought (not one that has ended).
void PauseForFocusLoss(engine::World& world) {
    GameManagerBehavior* gm = Battle(world);
    if (gm && gm->gameOver) return;
    sdl::PauseForFocusLoss(world);
}

// Unknown look names are reported once each, on stderr and in the run's log.
void ReportUnknownLooks(sdl::SdlRenderer& renderer, engine::World& world) {
    renderer.Looks().OnUnknown([&world](std::string_view name) {
        std::string line = "no drawing for look \"" + std::string(name) + "\"; drawn as a glow";
        std::cerr << "vexmoor: " << line << "\n";
        world.Log().Write(line);
    });
}

std::string Json(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The ship's position, for the end-of-run line (tests check that it followed the pointer).
std::string ShipJson(engine::World& world) {
    engine::GameObject* ship = world.Find(Objects::PlayerIngame);
    if (!ship) return "null";
    char buf[64];
    std::snprintf(buf, sizeof buf, "{\"x\":%.4f,\"y\":%.4f}", ship->Position().x, ship->Position().y);
    return buf;
}

std::filesystem::path ScreenshotName(const std::filesystem::path& folder) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::filesystem::path file = folder / (std::string("vexmoor-") + stamp + ".png");
    for (int n = 2; std::filesystem::exists(file); ++n)
        file = folder / (std::string("vexmoor-") + stamp + "-" + std::to_string(n) + ".png");
    return file;
}
}  // namespace

bool WindowAvailable(std::string& reason) { return sdl::SdlWindow::HasDisplay(reason); }

int RunWindow(const RunOptions& run, const WindowOptions& options) {
    auto started = Clock::now();
    SDL_SetMainReady();
    // The clips are synthesised once; doing it before the window opens keeps the first frame smooth.
    auto synthStart = Clock::now();
    const SoundBank& bank = GameSounds();
    double synthMs = MsSince(synthStart);

    sdl::SdlWindow window;
    sdl::WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    std::string error;
    if (!window.Open(config, error)) {
        std::cerr << "vexmoor: " << error << "\n";
        return 3;
    }
    sdl::TextCache text;
    std::string textError;
    if (!text.Open(textError)) std::cerr << "vexmoor: " << textError << "; labels are not drawn\n";
    sdl::SdlRenderer renderer(window.Renderer(), text);

    sdl::SdlAudio audio;
    std::string audioLine;
    if (audio.Open(error)) {
        for (const engine::ClipRef* clips : {&bank.ButtonClick, &bank.BonusTime, &bank.PlayerWin, &bank.FinishCountCoins,
                                             &bank.PlayerGetItem, &bank.PlayerGun1, &bank.PlayerGun2, &bank.PlayerGun3,
                                             &bank.StoneDestruction, &bank.ChickenFly, &bank.SpinningSound,
                                             &bank.SpinningLose, &bank.DisActiveBtn, &bank.Camera})
            audio.Prepare(*clips);
        for (const auto* list : {&bank.ChickenDie, &bank.PlayerDie, &bank.coinPickup, &bank.BossDie, &bank.RandomCoins,
                                 &bank.music})
            for (const engine::ClipRef& clip : *list) audio.Prepare(clip);
    } else {
        audioLine = error + "; running silent";
        std::cerr << "vexmoor: " << audioLine << "\n";
    }

    std::filesystem::path saveFolder = sdl::SdlPlatform::PrefFolder();
    sdl::SdlPlatform platform(saveFolder);
    engine::WorldConfig worldConfig;
    worldConfig.seed = run.seed;
    if (!run.preferences.empty())
        worldConfig.preferencesFile = run.preferences;
    else if (!saveFolder.empty())
        worldConfig.preferencesFile = saveFolder / "preferences.txt";
    engine::World world(worldConfig);
    world.SetPlatform(&platform);
    world.SetRenderer(&renderer);
    if (audio.IsOpen()) world.SetAudioBackend(&audio);
    if (!audioLine.empty()) world.Log().Write(audioLine);
    ReportUnknownLooks(renderer, world);

    headless::InputScript script;
    if (!PrepareRun(world, run, script, error)) {
        std::cerr << "vexmoor: " << error << "\n";
        return 2;
    }
    window.Pump(world.Input(), world.Camera());
    StartScene(world, run.scene);
    audio.Flush();
    window.Present();
    int outW = 0, outH = 0;
    window.OutputSize(outW, outH);
    std::fprintf(stderr,
                 "vexmoor: %dx%d window (%s renderer), sound %s; started in %.0f ms (sound synthesis %.0f ms)\n",
                 outW, outH, window.RendererName().c_str(), audio.IsOpen() ? "on" : "off", MsSince(started), synthMs);

    Autoplay autoplay;
    std::int64_t frame = 0;
    double drawTotal = 0;
    auto last = Clock::now();
    const double frameBudget = 1.0 / 60.0;
    int exitCode = 0;
    while (true) {
        sdl::WindowEvents events = window.Pump(world.Input(), world.Camera());
        if (events.quit || platform.quitRequested) break;
        if (events.focusLost) {
            PauseForFocusLoss(world);
            world.Prefs().Save();  // going to the background is when a phone would be killed
        }
        script.Apply(frame, world);
        auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        dt = std::clamp(dt, 0.0, 0.1);  // a stall (a dragged window) must not teleport the battle
        if (run.autoplay) autoplay.Step(world, dt);
        platform.UpdateShake(world.Camera(), float(dt));
        world.Frame(dt);
        audio.Flush();
        ++frame;
        drawTotal += renderer.LastFrameMs();

        if (events.screenshot && !saveFolder.empty()) {
            std::filesystem::path file = ScreenshotName(saveFolder);
            if (window.SavePng(file, error))
                std::cerr << "vexmoor: screenshot " << file.string() << "\n";
            else
                std::cerr << "vexmoor: screenshot failed: " << error << "\n";
        }
        bool done = options.framesGiven && frame >= run.frames;
        if (done && !options.screenshot.empty()) {
            if (window.SavePng(options.screenshot, error)) {
                std::cerr << "vexmoor: screenshot " << options.screenshot << " (frame " << frame << ")\n";
            } else {
                std::cerr << "vexmoor: screenshot failed: " << error << "\n";
                exitCode = 4;
            }
        }
        window.Present();
        if (done) break;
        // Without vertical sync (software drawing, virtual displays) keep to 60 frames a second.
        double spent = std::chrono::duration<double>(Clock::now() - last).count();
        if (spent < frameBudget) SDL_Delay(Uint32((frameBudget - spent) * 1000.0));
    }
    world.Prefs().Save();
    char draw[48];
    std::snprintf(draw, sizeof draw, "%.3f", frame ? drawTotal / double(frame) : 0.0);
    std::cout << "{\"scene\":" << Json(run.scene) << ",\"frames\":" << frame << ",\"ship\":" << ShipJson(world)
              << ",\"sound\":" << (audio.IsOpen() ? "true" : "false") << ",\"drawMs\":" << draw << "}" << std::endl;
    world.SetRenderer(nullptr);
    world.SetAudioBackend(nullptr);
    return exitCode;
}

int RunOffscreen(const RunOptions& run, const WindowOptions& options) {
    sdl::SdlWindow surface;
    sdl::WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    config.offscreen = true;
    std::string error;
    if (!surface.Open(config, error)) {
        std::cerr << "vexmoor: " << error << "\n";
        return 3;
    }
    sdl::TextCache text;
    if (!text.Open(error)) std::cerr << "vexmoor: " << error << "; labels are not drawn\n";
    sdl::SdlRenderer renderer(surface.Renderer(), text);

    engine::WorldConfig worldConfig;
    worldConfig.seed = run.seed;
    worldConfig.preferencesFile = run.preferences;
    engine::World world(worldConfig);
    world.Camera().SetScreenSize(options.width, options.height);
    world.SetRenderer(&renderer);
    ReportUnknownLooks(renderer, world);
    headless::InputScript script;
    if (!PrepareRun(world, run, script, error)) {
        std::cerr << "vexmoor: " << error << "\n";
        return 2;
    }
    StartScene(world, run.scene);
    double total = 0, worst = 0;
    std::int64_t drawn = 0;
    Autoplay autoplay;
    for (std::int64_t frame = 0; frame < run.frames; ++frame) {
        script.Apply(frame, world);
        if (run.autoplay) autoplay.Step(world, run.dt);
        world.Frame(run.dt);
        total += renderer.LastFrameMs();
        worst = std::max(worst, renderer.LastFrameMs());
        ++drawn;
    }
    int exitCode = 0;
    if (!options.screenshot.empty() && !surface.SavePng(options.screenshot, error)) {
        std::cerr << "vexmoor: screenshot failed: " << error << "\n";
        exitCode = 4;
    }
    char timing[160];
    std::snprintf(timing, sizeof timing,
                  "\"drawMs\":{\"mean\":%.3f,\"max\":%.3f,\"last\":%.3f},\"items\":%zu,\"triangles\":%d",
                  drawn ? total / double(drawn) : 0.0, worst, renderer.LastFrameMs(), renderer.LastItems(),
                  renderer.LastTriangles());
    std::cout << "{\"scene\":" << Json(run.scene) << ",\"seed\":" << run.seed << ",\"frames\":" << run.frames
              << ",\"screenshot\":" << Json(options.screenshot) << ",\"width\":" << options.width
              << ",\"height\":" << options.height << "," << timing << ",\"ship\":" << ShipJson(world) << "}"
              << std::endl;
    world.SetRenderer(nullptr);
    return exitCode;
}

#else  // built without SDL: only headless runs

bool WindowAvailable(std::string& reason) {
    reason = "this build has no window (SDL2 was not found)";
    return false;
}

int RunWindow(const RunOptions&, const WindowOptions&) {
    std::cerr << "vexmoor: this build has no window (SDL2 was not found)\n";
    return 3;
}

int RunOffscreen(const RunOptions&, const WindowOptions&) {
    std::cerr << "vexmoor: this build cannot draw (SDL2 was not found)\n";
    return 3;
}

#endif
