#include "app/WindowRun.h"

#include <iostream>

#if VEXMOOR_HAVE_SDL
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/scene/World.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/scenes/PersistentObjects.h"
#include "game/scenes/SceneCatalog.h"
#include "game/screens/SoundBank.h"
#include "platform/headless/InputScript.h"
#include "platform/sdl/Desktop.h"
#include "platform/sdl/FocusPause.h"

namespace {
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Losing focus pauses a battle that is still being fought (not one that has ended).
void PauseForFocusLoss(engine::World& world) {
    engine::GameObject* o = world.Find(Objects::GameManager);
    GameManagerBehavior* gm = o ? o->GetComponent<GameManagerBehavior>() : nullptr;
    if (gm && gm->gameOver) return;
    sdl::PauseForFocusLoss(world);
}

// Unknown look names are reported once each, on stderr and in the run's log.
std::function<void(std::string_view)> ReportUnknownLooks(engine::World& world) {
    return [&world](std::string_view name) {
        std::string line = "no drawing for look \"" + std::string(name) + "\"; drawn as a glow";
        std::cerr << "vexmoor: " << line << "\n";
        world.Log().Write(line);
    };
}

// The ship's position, for the end-of-run line (tests check that it followed the pointer).
void AddShip(engine::World& world, JsonObject& out) {
    engine::GameObject* ship = world.Find(Objects::PlayerIngame);
    if (!ship) {
        out.AddNull("ship");
        return;
    }
    out.Add("ship",
            JsonObject().Add("x", double(ship->Position().x), 4).Add("y", double(ship->Position().y), 4));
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

void PrepareSounds(sdl::Desktop& desktop) {
    const SoundBank& bank = GameSounds();
    for (const engine::ClipRef* clip :
         {&bank.ButtonClick, &bank.BonusTime, &bank.PlayerWin, &bank.FinishCountCoins, &bank.PlayerGetItem,
          &bank.PlayerGun1, &bank.PlayerGun2, &bank.PlayerGun3, &bank.StoneDestruction, &bank.ChickenFly,
          &bank.SpinningSound, &bank.SpinningLose, &bank.DisActiveBtn, &bank.Camera})
        desktop.PrepareSound(*clip);
    for (const auto* list :
         {&bank.ChickenDie, &bank.PlayerDie, &bank.coinPickup, &bank.BossDie, &bank.RandomCoins, &bank.music})
        for (const engine::ClipRef& clip : *list) desktop.PrepareSound(clip);
}

// The player's window: real frame times, the window's events, sixty frames a second at most.
class WindowFrames : public FrameHost {
public:
    WindowFrames(sdl::Desktop& desktop, const WindowOptions& options, std::int64_t frames,
                 std::filesystem::path saveFolder)
        : desktop_(desktop), options_(options), frames_(frames), saveFolder_(std::move(saveFolder)) {}

    bool BeginFrame(engine::World& world, std::int64_t) override {
        const sdl::DesktopEvents events = desktop_.Pump(world);
        if (events.quit || desktop_.QuitRequested()) return false;
        if (events.focusLost) {
            PauseForFocusLoss(world);
            world.Prefs().Save();  // going to the background is when a phone would be killed
        }
        screenshotAsked_ = events.screenshot;
        return true;
    }

    double FrameTime(std::int64_t) override {
        const auto now = Clock::now();
        const double dt = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return std::clamp(dt, 0.0, 0.1);  // a stall (a dragged window) must not teleport the battle
    }

    bool EndFrame(engine::World& world, std::int64_t frame, double dt) override {
        desktop_.AfterFrame(world, dt);
        drawTotal_ += desktop_.LastDrawMs();
        std::string error;
        if (screenshotAsked_ && !saveFolder_.empty()) {
            const std::filesystem::path file = ScreenshotName(saveFolder_);
            if (desktop_.SavePng(file, error))
                std::cerr << "vexmoor: screenshot " << file.string() << "\n";
            else
                std::cerr << "vexmoor: screenshot failed: " << error << "\n";
        }
        const bool last = frame + 1 >= frames_;
        if (last && !options_.screenshot.empty()) {
            if (desktop_.SavePng(options_.screenshot, error)) {
                std::cerr << "vexmoor: screenshot " << options_.screenshot << " (frame " << frame + 1
                          << ")\n";
            } else {
                std::cerr << "vexmoor: screenshot failed: " << error << "\n";
                exitCode_ = 4;
            }
        }
        desktop_.Present();
        // Without vertical sync (software drawing, virtual displays) keep to 60 frames a second.
        const double spent = std::chrono::duration<double>(Clock::now() - last_).count();
        if (!last) sdl::Desktop::Sleep(1.0 / 60.0 - spent);
        return true;
    }

    void Start() { last_ = Clock::now(); }
    double DrawTotal() const { return drawTotal_; }
    int ExitCode() const { return exitCode_; }

private:
    sdl::Desktop& desktop_;
    const WindowOptions& options_;
    std::int64_t frames_;
    std::filesystem::path saveFolder_;
    Clock::time_point last_ = Clock::now();
    bool screenshotAsked_ = false;
    double drawTotal_ = 0;
    int exitCode_ = 0;
};

// Off-screen drawing of a headless run: the fixed frame time, and the drawing time of each frame.
class OffscreenFrames : public FixedFrames {
public:
    OffscreenFrames(sdl::Desktop& surface, double dt) : FixedFrames(dt), surface_(surface) {}
    bool EndFrame(engine::World&, std::int64_t, double) override {
        total_ += surface_.LastDrawMs();
        worst_ = std::max(worst_, surface_.LastDrawMs());
        ++drawn_;
        return true;
    }
    JsonObject DrawMs() const {
        return JsonObject()
            .Add("mean", drawn_ ? total_ / double(drawn_) : 0.0, 3)
            .Add("max", worst_, 3)
            .Add("last", surface_.LastDrawMs(), 3);
    }

private:
    sdl::Desktop& surface_;
    double total_ = 0, worst_ = 0;
    std::int64_t drawn_ = 0;
};
}  // namespace

bool WindowAvailable(std::string& reason) {
    return sdl::Desktop::Available(reason);
}

int RunWindow(const RunOptions& run, const WindowOptions& options) {
    const auto started = Clock::now();
    // The clips are synthesised once; doing it before the window opens keeps the first frame smooth.
    const auto synthStart = Clock::now();
    GameSounds();
    const double synthMs = MsSince(synthStart);

    sdl::Desktop desktop;
    sdl::DesktopConfig config;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    std::string error;
    if (!desktop.Open(config, error)) {
        std::cerr << "vexmoor: " << error << "\n";
        return 3;
    }
    for (const std::string& note : desktop.Notes()) std::cerr << "vexmoor: " << note << "\n";
    PrepareSounds(desktop);

    const std::filesystem::path saveFolder = sdl::Desktop::SaveFolder();
    engine::WorldConfig worldConfig;
    worldConfig.seed = run.seed;
    if (!run.preferences.empty())
        worldConfig.preferencesFile = run.preferences;
    else if (!saveFolder.empty())
        worldConfig.preferencesFile = saveFolder / "preferences.txt";
    engine::World world(worldConfig);
    desktop.Attach(world, ReportUnknownLooks(world));
    for (const std::string& note : desktop.Notes()) world.Log().Write(note);

    headless::InputScript script;
    if (!PrepareRun(world, run, script, error)) {
        std::cerr << "vexmoor: " << error << "\n";
        desktop.Detach(world);
        return 2;
    }
    desktop.Pump(world);
    StartScene(world, run.scene);
    desktop.AfterFrame(world, 0);
    desktop.Present();
    std::fprintf(stderr, "vexmoor: %s, sound %s; started in %.0f ms (sound synthesis %.0f ms)\n",
                 desktop.Describe().c_str(), desktop.SoundOn() ? "on" : "off", MsSince(started), synthMs);

    // The window plays on past the battle's end (its panels are the player's to close).
    RunEnd end;
    end.frames = options.framesGiven ? run.frames : RunEnd::kNoLimit;
    end.atOutcome = false;
    WindowFrames host(desktop, options, end.frames, saveFolder);
    host.Start();
    RunSummary summary;
    const std::int64_t frames = RunFrames(world, run, end, script, host, summary);
    world.Prefs().Save();
    AddShip(world, summary.host);
    summary.host.Add("sound", desktop.SoundOn())
        .Add("drawMs", frames ? host.DrawTotal() / double(frames) : 0.0, 3);
    std::cout << ToJson(summary) << std::endl;
    desktop.Detach(world);
    return host.ExitCode();
}

int RunOffscreen(const RunOptions& run, const WindowOptions& options) {
    sdl::Desktop surface;
    sdl::DesktopConfig config;
    config.width = options.width;
    config.height = options.height;
    config.offscreen = true;
    std::string error;
    if (!surface.Open(config, error)) {
        std::cerr << "vexmoor: " << error << "\n";
        return 3;
    }
    for (const std::string& note : surface.Notes()) std::cerr << "vexmoor: " << note << "\n";

    engine::WorldConfig worldConfig;
    worldConfig.seed = run.seed;
    worldConfig.preferencesFile = run.preferences;
    engine::World world(worldConfig);
    surface.Attach(world, ReportUnknownLooks(world));
    headless::InputScript script;
    if (!PrepareRun(world, run, script, error)) {
        std::cerr << "vexmoor: " << error << "\n";
        surface.Detach(world);
        return 2;
    }
    StartScene(world, run.scene);
    // The screenshot is of frame --frames, whatever the battle came to by then.
    RunEnd end;
    end.frames = run.frames;
    end.atOutcome = false;
    OffscreenFrames host(surface, run.dt);
    RunSummary summary;
    RunFrames(world, run, end, script, host, summary);
    int exitCode = 0;
    if (!options.screenshot.empty() && !surface.SavePng(options.screenshot, error)) {
        std::cerr << "vexmoor: screenshot failed: " << error << "\n";
        exitCode = 4;
    }
    summary.host.Add("screenshot", options.screenshot)
        .Add("width", options.width)
        .Add("height", options.height)
        .Add("drawMs", host.DrawMs())
        .Add("items", surface.LastItems())
        .Add("triangles", surface.LastTriangles());
    AddShip(world, summary.host);
    std::cout << ToJson(summary) << std::endl;
    surface.Detach(world);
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
