// vexmoor: the game in a window, or headless runs for tests, tuning and replays.

#include <iostream>

#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "app/WindowRun.h"
#include "engine/core/StartupTimeline.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/content/ContentCatalog.h"
#include "game/scenes/SceneCatalog.h"

int main(int argc, char** argv) {
    AppOptions app;
    if (const int code = ParseOptions(argc, argv, app); code >= 0) return code;
    engine::StartupTimeline::Mark("options read");
    RunOptions& options = app.run;
    WindowOptions& window = app.window;

    if (!app.contentDir.empty()) ContentCatalog::SetDirectory(app.contentDir);
    if (app.checkContent) {
        const ContentErrors errors = ContentCatalog::CheckAll(BuildBattleTemplates);
        for (const ContentError& e : errors) std::cerr << e.Text() << "\n";
        if (errors.empty()) std::cout << "content OK (" << ContentCatalog::Directory().string() << ")\n";
        return errors.empty() ? 0 : 1;
    }
    if (app.listScenes) {
        engine::World world;
        RegisterScenes(world.Scenes());
        for (int i = 0; i < world.Scenes().SceneCount(); ++i)
            std::cout << world.Scenes().SceneName(i) << "\n";
        return 0;
    }
    if (options.scene.empty()) options.scene = DefaultScene();
    // A bad level or tunables file stops the run here, before any window opens, with the lines
    // --check-content prints.
    ContentErrors contentErrors = ContentCatalog::CheckTunables(BuildBattleTemplates);
    ContentCatalog::Level(options.scene, contentErrors);
    for (const ContentError& e : contentErrors) std::cerr << e.Text() << "\n";
    if (!contentErrors.empty()) return 3;
    engine::StartupTimeline::Mark("content checked");
    if (!options.record.empty() && (app.headless || !options.input.empty() || options.autoplay)) {
        std::cerr << "vexmoor: --record records a game played in the window (not with --headless, --input "
                     "or --autoplay)\n";
        return 2;
    }
    if (app.headless && !window.screenshot.empty()) return RunOffscreen(options, window);
    if (!app.headless) {
        std::string reason;
        if (WindowAvailable(reason)) return RunWindow(options, window);
        if (!window.screenshot.empty()) {
            std::cerr << "vexmoor: " << reason << "; drawing the screenshot off-screen\n";
            return RunOffscreen(options, window);
        }
        // Headless, nobody presses anything: the autoplay plays, through the menus into the levels.
        std::cerr << "vexmoor: " << reason << "; to let the autoplay play without a window run:  vexmoor "
                  << "--headless --autoplay --scene " << options.scene << "\n";
        return 1;
    }
    // A stopped headless run still saves and prints its summary (a soak ends so).
    StopRunsOnSignals();
    std::string error;
    auto summary = RunHeadless(options, error);
    if (!summary) {
        std::cerr << "vexmoor: " << error << "\n";
        return 2;
    }
    std::cout << ToJson(*summary) << std::endl;
    if (!summary->failure.empty()) {
        std::cerr << "vexmoor: " << summary->failure << "\n";
        return 5;
    }
    return ReportSaveErrors(*summary);
}
