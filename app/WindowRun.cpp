// The desktop runs, built into the window module (see WindowModule.h): the only part of the program
// that reaches SDL, through platform/sdl.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <type_traits>

#include "app/FocusPause.h"
#include "app/Recording.h"
#include "app/RunLog.h"
#include "app/Services.h"
#include "app/WindowModule.h"
#include "engine/core/StartupTimeline.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/battle/Names.h"
#include "game/scenes/PersistentObjects.h"
#include "game/scenes/SceneCatalog.h"
#include "game/sound/GameSounds.h"
#include "platform/art/LookBook.h"
#include "platform/headless/InputScript.h"
#include "platform/sdl/Desktop.h"

namespace {
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Unknown look names are reported once each in the run's log (which stderr echoes).
std::function<void(std::string_view)> ReportUnknownLooks(engine::World& world) {
    return [&world](std::string_view name) {
        world.Log().Write("no drawing for look \"" + std::string(name) + "\" (" +
                          art::LookBook::Describe(name) + "); drawn as a glow");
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

// Says why the run cannot go on; returns the exit code.
int Fail(const std::string& why, int code) {
    std::cerr << "vexmoor: " << why << "\n";
    return code;
}

headless::InputEvent Event(headless::InputEvent::Kind kind) {
    headless::InputEvent e;
    e.kind = kind;
    return e;
}

// Once the clips are made, the mixer converts them to its format a few milliseconds' worth a frame
// (all of them at once would stall the loading scene's bar), so the first play of each does not stall
// a frame later; says what making them came to when the last is in.
class SoundPreparer {
public:
    void Frame(sdl::Desktop& desktop, engine::World& world) {
        if (done_ || !desktop.SoundOn() || !GameSoundsReady()) return;
        const auto start = Clock::now();
        const std::vector<const engine::ClipRef*> clips = GameSounds().AllClips();
        while (next_ < clips.size() && MsSince(start) < kBudgetMs) desktop.PrepareSound(*clips[next_++]);
        spentMs_ += MsSince(start);
        if (next_ < clips.size()) return;
        done_ = true;
        engine::StartupTimeline::Mark("sounds handed to the mixer");
        char mixer[80];
        std::snprintf(mixer, sizeof mixer, "; the mixer took them in %.1f ms", spentMs_);
        world.Log().Write(GameSoundsReport() + mixer);
    }

private:
    static constexpr double kBudgetMs = 4.0;
    std::size_t next_ = 0;
    double spentMs_ = 0;
    bool done_ = false;
};

// The player's window: real frame times, the window's events, sixty frames a second at most.
class WindowFrames : public FrameHost {
public:
    WindowFrames(sdl::Desktop& desktop, const WindowOptions& options, std::int64_t frames,
                 std::filesystem::path saveFolder, std::filesystem::path soundCache)
        : desktop_(desktop),
          options_(options),
          frames_(frames),
          saveFolder_(std::move(saveFolder)),
          soundCache_(std::move(soundCache)) {}

    /// Records the game into `recorder`: the window's input goes through `script`, the way a
    /// replay's does, so that both give the game the very same points.
    void Record(Recorder& recorder, headless::InputScript& script) {
        recorder_ = &recorder;
        script_ = &script;
    }

    bool BeginFrame(engine::World& world, std::int64_t frame) override {
        frame_ = frame;
        sounds_.Frame(desktop_, world);
        const sdl::DesktopEvents events = recorder_ ? PumpRecorded(world) : desktop_.Pump(world);
        if (events.quit || desktop_.QuitRequested()) return false;
        if (events.focusLost) {
            if (recorder_)
                Note(Event(headless::InputEvent::Kind::Unfocus));
            else
                PauseForFocusLoss(world);
            world.Prefs().Save();  // going to the background is when a phone would be killed
        }
        screenshotAsked_ = events.screenshot;
        return true;
    }

    double FrameTime(std::int64_t) override {
        const auto now = Clock::now();
        const double dt =
            std::clamp(std::chrono::duration<double>(now - last_).count(), 0.0, engine::Clock::kMaxFrameTime);
        last_ = now;  // (the clamp: a stall, such as a dragged window, must not teleport the battle)
        if (recorder_ && dt != recordedDt_) {
            headless::InputEvent e = Event(headless::InputEvent::Kind::Dt);
            e.seconds = dt;
            Note(e);
            recordedDt_ = dt;
        }
        return dt;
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
        // Once the scene shows: the sound device that opened meanwhile, and the clips for it (none
        // for a run that ends with this frame).
        if (desktop_.FinishSound(world, /*wait=*/false) && desktop_.SoundOn() && !last)
            StartGameSounds(soundCache_);
        if (frame == 0) {
            engine::StartupTimeline::Mark("first frame presented");
            std::fprintf(stderr, "vexmoor: %s, sound %s; first frame %.1f ms after %s\n",
                         desktop_.Describe().c_str(),
                         desktop_.SoundOn()        ? "on"
                         : desktop_.SoundOpening() ? "opening"
                                                   : "off",
                         engine::StartupTimeline::Now(), engine::StartupTimeline::Origin());
        }
        // Without vertical sync (software drawing, virtual displays) keep to 60 frames a second.
        const double spent = std::chrono::duration<double>(Clock::now() - last_).count();
        if (!last) sdl::Desktop::Sleep(1.0 / 60.0 - spent);
        return true;
    }

    void Start() { last_ = Clock::now(); }
    double DrawTotal() const { return drawTotal_; }
    int ExitCode() const { return exitCode_; }

private:
    // The window's events of one frame as script events: where the pointer went down, moved and
    // went up, the back key, and a new screen size.
    sdl::DesktopEvents PumpRecorded(engine::World& world) {
        using Kind = headless::InputEvent::Kind;
        engine::Camera& camera = world.Camera();
        const int width = camera.ScreenWidth(), height = camera.ScreenHeight();
        const sdl::DesktopEvents events = desktop_.Pump(captured_, camera);
        if (camera.ScreenWidth() != width || camera.ScreenHeight() != height) {
            headless::InputEvent e = Event(Kind::Size);
            e.width = camera.ScreenWidth();
            e.height = camera.ScreenHeight();
            Note(e);
        }
        captured_.BeginFrame();
        const engine::Vector2 screen = captured_.MousePosition();
        const engine::Vector3 at = camera.ScreenToWorldPoint(screen);
        const auto pointer = [&](Kind kind) {
            headless::InputEvent e = Event(kind);
            e.world = engine::Vector2(at.x, at.y);
            e.hasPoint = true;
            Note(e);
        };
        if (captured_.GetMouseButtonDown(0))
            pointer(Kind::Down);
        else if (screen != lastScreen_)
            pointer(Kind::Move);
        if (captured_.GetMouseButtonUp(0)) pointer(Kind::Up);
        if (captured_.BackKeyDown()) Note(Event(Kind::Back));
        NoteKeysAndPad();
        lastScreen_ = screen;
        return events;
    }

    // The keys' and the pad's changes of the frame, in an order that replays to the same state: a key
    // held at the end that also went up came up and went down again, one not held the other way round.
    void NoteKeysAndPad() {
        using Kind = headless::InputEvent::Kind;
        const auto note = [&](auto code, bool held, bool down, bool up) {
            const auto one = [&](bool pressed) {
                headless::InputEvent e =
                    Event(std::is_same_v<decltype(code), engine::Key> ? Kind::Key : Kind::Pad);
                if constexpr (std::is_same_v<decltype(code), engine::Key>)
                    e.key = code;
                else
                    e.button = code;
                e.pressed = pressed;
                Note(e);
            };
            if (held) {
                if (up) one(false);
                if (down) one(true);
            } else {
                if (down) one(true);
                if (up) one(false);
            }
        };
        for (int k = 0; k < int(engine::Key::Count); ++k) {
            const auto key = engine::Key(k);
            note(key, captured_.GetKey(key), captured_.GetKeyDown(key), captured_.GetKeyUp(key));
        }
        for (int b = 0; b < int(engine::PadButton::Count); ++b) {
            const auto button = engine::PadButton(b);
            note(button, captured_.GetPadButton(button), captured_.GetPadButtonDown(button),
                 captured_.GetPadButtonUp(button));
        }
        const engine::Vector2 stick{captured_.GetPadAxis(engine::PadAxis::LeftX),
                                    captured_.GetPadAxis(engine::PadAxis::LeftY)};
        if (stick != lastStick_) {
            headless::InputEvent e = Event(Kind::Stick);
            e.world = stick;
            Note(e);
            lastStick_ = stick;
        }
    }

    void Note(headless::InputEvent event) {
        event.frame = frame_;
        script_->Add(event);
        recorder_->Write(event);
    }

    sdl::Desktop& desktop_;
    const WindowOptions& options_;
    std::int64_t frames_;
    std::filesystem::path saveFolder_;
    std::filesystem::path soundCache_;
    Clock::time_point last_ = Clock::now();
    bool screenshotAsked_ = false;
    double drawTotal_ = 0;
    int exitCode_ = 0;
    Recorder* recorder_ = nullptr;
    headless::InputScript* script_ = nullptr;
    engine::InputState captured_;
    engine::Vector2 lastScreen_{};
    engine::Vector2 lastStick_{};
    double recordedDt_ = -1;
    std::int64_t frame_ = 0;
    SoundPreparer sounds_;
};

// Off-screen drawing of a headless run: the fixed frame time; only the last frame, the one written,
// is painted (the others are followed, so that it comes out as if all had been), and its drawing time
// is what the figures give.
class OffscreenFrames : public FixedFrames {
public:
    OffscreenFrames(sdl::Desktop& surface, double dt, std::int64_t frames)
        : FixedFrames(dt), surface_(surface), frames_(frames) {}
    bool BeginFrame(engine::World& world, std::int64_t frame) override {
        painting_ = frame + 1 >= frames_;
        surface_.SetPainting(painting_);
        return FixedFrames::BeginFrame(world, frame);
    }
    bool EndFrame(engine::World&, std::int64_t, double) override {
        if (!painting_) return true;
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
    std::int64_t frames_;
    bool painting_ = true;
    double total_ = 0, worst_ = 0;
    std::int64_t drawn_ = 0;
};
bool OpenableWindow(std::string& reason) {
    return sdl::Desktop::Available(reason);
}

int PlayInWindow(const RunOptions& given, const WindowOptions& options) {
    RunOptions run = given;
    headless::InputScript script;
    std::string error;
    if (!LoadInput(run, script, error)) return Fail(error, 2);
    sdl::Desktop desktop;
    sdl::DesktopConfig config;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    std::string noSaveFolder;
    const std::filesystem::path saveFolder = sdl::Desktop::SaveFolder(&noSaveFolder);
    // The player's window comes back as it was left; a replay or a screenshot run opens as asked.
    if (!saveFolder.empty() && run.input.empty() && options.screenshot.empty()) {
        config.windowState = saveFolder / "window.txt";
        config.sizeGiven = options.sizeGiven;
        config.fullscreenGiven = options.fullscreenGiven;
    }
    if (!desktop.Open(config, error)) return Fail(error, 3);

    ReplayPrefs replayPrefs;
    if (!replayPrefs.Use(script.Header(), run, error)) return Fail(error, 2);
    engine::WorldConfig worldConfig;
    worldConfig.seed = run.seed;
    if (!run.preferences.empty() || replayPrefs.InUse())
        worldConfig.preferencesFile = run.preferences;
    else if (!saveFolder.empty())
        worldConfig.preferencesFile = saveFolder / "preferences.txt";
    // A recording starts from the preferences as the world is about to load them.
    const std::string startPrefs =
        run.record.empty() ? std::string() : PrefsSnapshot(worldConfig.preferencesFile);
    LocalServicesSettings serviceSettings = ServiceSettings(run, /*lockStep=*/false);
    serviceSettings.capture = [&desktop](const std::filesystem::path& file, std::string& why) {
        return desktop.SavePng(file, why);
    };
    LocalServices services(serviceSettings);  // made first: the advertising network outlives the world
    engine::World world(worldConfig);
    engine::StartupTimeline::Mark("world made");
    for (const std::string& note : desktop.Notes()) world.Log().Write(note);
    ShowLog(world, saveFolder);
    // The player's progress would be lost without a word: the store says so (log, notice, and
    // every save counted as failed).
    if (worldConfig.preferencesFile.empty() && saveFolder.empty())
        world.Prefs().NoFile("the save-data folder cannot be made (" +
                             (noSaveFolder.empty() ? std::string("no reason given") : noSaveFolder) + ")");
    desktop.Attach(world, ReportUnknownLooks(world));
    services.Attach(world);
    script.onUnfocus = PauseForFocusLoss;
    // The clips are made in the background, or read back from the last run's cache, while the loading
    // scene shows, which waits for them; they start once the sound device is open, after the scene's
    // first frame, so as not to hold it up. A scene that needs them at once, and a recorded or replayed
    // game (which must step the very frames its replay steps, with no wait in the loading scene), has
    // them made first. A silent window makes none.
    const std::filesystem::path soundCache =
        run.dataDir.empty() ? saveFolder : std::filesystem::path(run.dataDir);
    const bool soundsFirst = run.scene != Scenes::Loading || !run.record.empty() || !run.input.empty();
    if (soundsFirst && desktop.FinishSound(world, /*wait=*/true) && desktop.SoundOn()) {
        StartGameSounds(soundCache);
        GameSounds();
    }

    run.systemClock = true;  // a player's window keeps the real date
    if (!PrepareRun(world, run, error)) {
        std::cerr << "vexmoor: " << error << "\n";
        desktop.Detach(world);
        return 2;
    }
    Recorder recorder;
    if (run.record.empty()) {
        desktop.Pump(world);
    } else {
        engine::InputState beforeStart;  // what happened before the game began is not played
        desktop.Pump(beforeStart, world.Camera());
        if (!recorder.Open(run.record, run.scene, run.seed, world.Camera().ScreenWidth(),
                           world.Camera().ScreenHeight(), startPrefs, error)) {
            std::cerr << "vexmoor: " << error << "\n";
            desktop.Detach(world);
            return 2;
        }
    }
    // The scene is built in a frame that draws nothing: the window's first picture is the scene's.
    StartScene(world, run.scene);
    engine::StartupTimeline::Mark("scene built");
    desktop.StartDrawing(world);

    // The window plays on past the battle's end (its panels are the player's to close).
    RunEnd end;
    end.frames = run.framesGiven || script.Header().frames ? run.frames : RunEnd::kNoLimit;
    end.atOutcome = false;
    WindowFrames host(desktop, options, end.frames, saveFolder, soundCache);
    if (recorder.IsOpen()) host.Record(recorder, script);
    host.Start();
    RunSummary summary;
    const std::int64_t frames = RunFrames(world, run, end, script, host, summary, &services);
    if (desktop.QuitRequested()) summary.outcome = "quit";
    world.Prefs().Save();
    summary.saveErrors = world.Prefs().SaveErrors() + services.SaveErrors();  // the boards' too
    int exitCode = host.ExitCode();
    if (recorder.IsOpen()) {
        if (recorder.Finish(frames, summary.stateHash, error)) {
            std::cerr << "vexmoor: recorded " << frames << " frames in " << run.record << " (state "
                      << HashText(summary.stateHash) << ")\n";
        } else {
            std::cerr << "vexmoor: " << error << "\n";
            exitCode = 4;
        }
    }
    AddShip(world, summary.host);
    desktop.FinishSound(world, /*wait=*/true);  // a run shorter than the device's opening: was it there
    summary.host.Add("sound", desktop.SoundOn())
        .Add("drawMs", frames ? host.DrawTotal() / double(frames) : 0.0, 3);
    AddServiceFigures(world, services, run, summary.host);
    std::cout << ToJson(summary) << std::endl;
    // Progress that never reached its file fails the run, as a headless one does.
    if (exitCode == 0) exitCode = ReportSaveErrors(summary);
    services.Detach(world);
    desktop.Detach(world);
    return exitCode;
}

int DrawOffscreen(const RunOptions& given, const WindowOptions& options) {
    RunOptions run = given;
    headless::InputScript script;
    std::string error;
    if (!LoadInput(run, script, error)) return Fail(error, 2);
    sdl::Desktop surface;
    sdl::DesktopConfig config;
    config.width = options.width;
    config.height = options.height;
    config.offscreen = true;
    if (!surface.Open(config, error)) return Fail(error, 3);

    ReplayPrefs replayPrefs;
    if (!replayPrefs.Use(script.Header(), run, error)) return Fail(error, 2);
    engine::WorldConfig worldConfig;
    worldConfig.seed = run.seed;
    worldConfig.preferencesFile = run.preferences;
    LocalServicesSettings serviceSettings = ServiceSettings(run, /*lockStep=*/true);
    RunFolder runFolder;  // without a data folder of its own the run makes one, and leaves none behind
    if (serviceSettings.dataDir.empty()) {
        serviceSettings.dataDir = runFolder.Make(error);
        if (serviceSettings.dataDir.empty()) return Fail(error, 2);
    }
    // A frame that is not painted has no picture yet: a capture paints the world as it stands.
    engine::World* painted = nullptr;
    serviceSettings.capture = [&surface, &painted](const std::filesystem::path& file, std::string& why) {
        if (painted) surface.PaintNow(*painted);
        return surface.SavePng(file, why);
    };
    LocalServices services(serviceSettings);  // made first: the advertising network outlives the world
    engine::World world(worldConfig);
    painted = &world;
    for (const std::string& note : surface.Notes()) world.Log().Write(note);
    ShowLog(world, LogFolder(given, serviceSettings.dataDir));
    surface.Attach(world, ReportUnknownLooks(world));
    services.Attach(world);
    if (!PrepareRun(world, run, error)) {
        std::cerr << "vexmoor: " << error << "\n";
        surface.Detach(world);
        return 2;
    }
    StartScene(world, run.scene);
    surface.StartDrawing(world);
    // The screenshot is of frame --frames, whatever the battle came to by then.
    RunEnd end;
    end.frames = run.frames;
    end.atOutcome = false;
    OffscreenFrames host(surface, run.dt, end.frames);
    RunSummary summary;
    RunFrames(world, run, end, script, host, summary, &services);
    world.Prefs().Save();  // as the game saves when it quits
    summary.saveErrors = world.Prefs().SaveErrors() + services.SaveErrors();  // the boards' too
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
    AddServiceFigures(world, services, run, summary.host, !runFolder.Path().empty());
    std::cout << ToJson(summary) << std::endl;
    if (exitCode == 0) exitCode = ReportSaveErrors(summary);
    services.Detach(world);
    surface.Detach(world);
    return exitCode;
}

}  // namespace

// What the program finds when it loads this module.
extern "C" const WindowModule* VexmoorWindowModule() {
    static const WindowModule module{kWindowModuleStamp, &OpenableWindow, &PlayInWindow, &DrawOffscreen};
    return &module;
}
