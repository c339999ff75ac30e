// The page's runs: the game played on the canvas (platform/web), in place of the desktop's window.
// The page has no window module and no screenshots of its own; a headless run from the address is
// main's own, as on the desktop.

#include <cstdio>
#include <iostream>
#include <memory>

#include "app/FocusPause.h"
#include "app/RunLog.h"
#include "app/Services.h"
#include "app/WindowRun.h"
#include "engine/core/StartupTimeline.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/scenes/SceneCatalog.h"
#include "game/sound/GameSounds.h"
#include "platform/headless/InputScript.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebShare.h"

namespace {

// The player's page: the browser's frame times and events.
class PageFrames : public FrameHost {
public:
    PageFrames(web::Page& page, std::filesystem::path soundCache)
        : page_(page), soundCache_(std::move(soundCache)) {}

    bool BeginFrame(engine::World& world, std::int64_t) override {
        if (page_.Pump(world).focusLost) {
            PauseForFocusLoss(world);
            world.Prefs().Save();  // going to the background is when a phone's browser may drop the page
        }
        return true;
    }

    double FrameTime(std::int64_t) override {
        const double now = web::Page::Now();
        // A stall (a tab in the background) must not teleport the battle.
        const double dt = last_ < 0 ? 1.0 / 60.0 : std::clamp((now - last_) / 1000.0, 0.0, 0.1);
        last_ = now;
        return dt;
    }

    bool EndFrame(engine::World& world, std::int64_t frame, double dt) override {
        page_.AfterFrame(world, dt);
        if (frame == 0) {
            engine::StartupTimeline::Mark("first frame presented");
            std::fprintf(stderr, "vexmoor: %s, sound %s; first frame %.1f ms after the page began\n",
                         page_.Describe().c_str(), page_.SoundOn() ? "on" : "off", web::Page::Now());
            if (page_.SoundOn()) StartGameSounds(soundCache_);
        }
        return true;
    }

private:
    web::Page& page_;
    std::filesystem::path soundCache_;
    double last_ = -1;
};

// What a page's game keeps for as long as the page is open.
struct PageGame {
    RunOptions run;
    web::Page page;
    std::unique_ptr<LocalServices> services;
    std::unique_ptr<web::WebShare> share;
    std::unique_ptr<engine::World> world;
    headless::InputScript script;
    RunEnd end;
    RunSummary summary;
    std::unique_ptr<PageFrames> host;
    std::unique_ptr<FrameSteps> steps;
    bool finishing = false;
};

}  // namespace

bool WindowAvailable(std::string& reason) {
    reason.clear();
    return true;
}

int RunWindow(const RunOptions& given, const WindowOptions&) {
    static std::unique_ptr<PageGame> game;  // lives on after main returns: the page calls it each frame
    game = std::make_unique<PageGame>();
    PageGame& g = *game;
    g.run = given;
    std::string error;
    if (!LoadInput(g.run, g.script, error)) {
        std::cerr << "vexmoor: " << error << "\n";
        return 2;
    }
    if (!g.page.Open(error)) {
        std::cerr << "vexmoor: " << error << "\n";
        return 3;
    }
    std::string savesWhy;
    const std::filesystem::path saveFolder = web::Page::SaveFolder(savesWhy);
    engine::WorldConfig config;
    config.seed = g.run.seed;
    config.preferencesFile = !g.run.preferences.empty() ? std::filesystem::path(g.run.preferences)
                             : saveFolder.empty()       ? std::filesystem::path()
                                                        : saveFolder / "preferences.txt";
    LocalServicesSettings settings = ServiceSettings(g.run, /*lockStep=*/false);
    if (settings.dataDir.empty()) settings.dataDir = saveFolder;
    web::Page* page = &g.page;
    settings.capture = [page](const std::filesystem::path& file, std::string& why) {
        return page->SavePng(file, why);
    };
    g.services = std::make_unique<LocalServices>(settings);  // before the world: the ads outlive it
    g.world = std::make_unique<engine::World>(config);
    engine::World& world = *g.world;
    for (const std::string& note : g.page.Notes()) world.Log().Write(note);
    ShowLog(world, {});
    g.page.Attach(world, [&world](std::string_view name) {
        world.Log().Write("no drawing for look \"" + std::string(name) + "\"; drawn as a glow");
    });
    g.services->Attach(world);
    if (LocalGameServices* games = g.services->Games()) g.page.KeepSaves(games->Store());
    // The page's share sheet, over the stand-in's capture, clipboard and notice.
    if (LocalShareBridge* local = g.services->Share()) {
        g.share = std::make_unique<web::WebShare>(*local, world.Log());
        world.Platform().shareBridge = g.share.get();
    }
    g.script.onUnfocus = PauseForFocusLoss;
    g.run.systemClock = true;  // a player's page keeps the real date
    if (!PrepareRun(world, g.run, error)) {
        std::cerr << "vexmoor: " << error << "\n";
        g.page.Detach(world);
        return 2;
    }
    StartScene(world, g.run.scene);
    engine::StartupTimeline::Mark("scene built");
    g.end.frames = g.run.framesGiven ? g.run.frames : RunEnd::kNoLimit;
    g.end.atOutcome = false;
    g.host = std::make_unique<PageFrames>(g.page, saveFolder);
    g.steps =
        std::make_unique<FrameSteps>(world, g.run, g.end, g.script, *g.host, g.summary, g.services.get());
    web::Page::EachFrame([] {
        PageGame& p = *game;
        if (!p.finishing) {
            if (p.steps->Step()) return true;
            p.world->Prefs().Save();
            p.finishing = true;
        }
        // A page run with --frames ends with its line, once IndexedDB has answered for its saves (the
        // page's own watchdog bounds the wait).
        if (!p.page.SyncSaves()) return true;
        p.summary.saveErrors = p.world->Prefs().SaveErrors() + p.services->SaveErrors();
        AddServiceFigures(*p.world, *p.services, p.run, p.summary.host);
        std::cout << ToJson(p.summary) << std::endl;
        return false;
    });
    return 0;
}

int RunOffscreen(const RunOptions&, const WindowOptions&) {
    std::cerr << "vexmoor: the page draws no screenshots of its own (its canvas is the picture)\n";
    return 3;
}
