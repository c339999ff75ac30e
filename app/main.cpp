// vexmoor: the game in a window, or headless runs for tests, tuning and replays.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "app/HeadlessRun.h"
#include "app/WindowRun.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/content/ContentCatalog.h"
#include "game/scenes/SceneCatalog.h"

int main(int argc, char** argv) {
    CLI::App app{"Vexmoor: a portrait vertical shooter"};
    bool headlessMode = false, listScenes = false, runToFrames = false, checkContent = false;
    std::string contentDir;
    RunOptions options;
    WindowOptions window;
    app.add_flag("--headless", headlessMode, "Run without a window, as fast as possible, and print a JSON summary");
    app.add_option("--scene", options.scene, "Scene to start in (see --list-scenes)");
    app.add_option("--seed", options.seed, "Seed of the random numbers");
    app.add_option("--dt", options.dt, "Fixed seconds per frame in headless runs")->check(CLI::PositiveNumber);
    app.add_option("--frames", options.frames, "Frames to run at most")->check(CLI::NonNegativeNumber);
    app.add_option("--input", options.input, "Input script: one event a line (frame down|move|up|back [x y])");
    app.add_option("--prefs", options.preferences, "Preference file for a headless run (default: in memory)");
    app.add_flag("--run-to-frames", runToFrames, "Keep running after the battle ends");
    app.add_flag("--autoplay", options.autoplay, "Let the autoplay drag the ship");
    app.add_flag("--list-scenes", listScenes, "Print the scene names in build order");
    app.add_option("--content", contentDir, "Folder of the level and tunable files (default: the source tree's)");
    app.add_flag("--check-content", checkContent, "Check every content file, print each problem, fail if any");
    app.add_option("--screenshot", window.screenshot,
                   "Write frame --frames as a PNG (with --headless: drawn off-screen, no display needed)");
    app.add_option("--width", window.width, "Window width in pixels")->check(CLI::Range(90, 8192));
    app.add_option("--height", window.height, "Window height in pixels")->check(CLI::Range(160, 8192));
    app.add_flag("--fullscreen", window.fullscreen, "Start in full screen (F11 switches)");
    CLI11_PARSE(app, argc, argv);
    options.runToFrames = runToFrames;
    window.framesGiven = app.count("--frames") > 0;

    if (!contentDir.empty()) ContentCatalog::SetDirectory(contentDir);
    if (checkContent) {
        const ContentErrors errors = ContentCatalog::CheckAll();
        for (const ContentError& e : errors) std::cerr << e.Text() << "\n";
        if (errors.empty()) std::cout << "content OK (" << ContentCatalog::Directory().string() << ")\n";
        return errors.empty() ? 0 : 1;
    }
    if (listScenes) {
        engine::World world;
        RegisterScenes(world.Scenes());
        for (int i = 0; i < world.Scenes().SceneCount(); ++i) std::cout << world.Scenes().SceneName(i) << "\n";
        return 0;
    }
    if (options.scene.empty()) options.scene = DefaultScene();
    ContentErrors contentErrors;  // a bad level file stops the run here, before any window opens
    ContentCatalog::Level(options.scene, contentErrors);
    for (const ContentError& e : contentErrors) std::cerr << e.Text() << "\n";
    if (!contentErrors.empty()) return 3;
    if (headlessMode && !window.screenshot.empty()) return RunOffscreen(options, window);
    if (!headlessMode) {
        std::string reason;
        if (WindowAvailable(reason)) return RunWindow(options, window);
        if (!window.screenshot.empty()) {
            std::cerr << "vexmoor: " << reason << "; drawing the screenshot off-screen\n";
            return RunOffscreen(options, window);
        }
        std::cerr << "vexmoor: " << reason << "; to play without a window run:  vexmoor --headless --scene "
                  << options.scene << "\n";
        return 1;
    }
    std::string error;
    auto summary = RunHeadless(options, error);
    if (!summary) {
        std::cerr << "vexmoor: " << error << "\n";
        return 2;
    }
    std::cout << ToJson(*summary) << std::endl;
    return 0;
}
