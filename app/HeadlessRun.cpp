#include "app/HeadlessRun.h"

#include "app/FocusPause.h"
#include "app/Recording.h"
#include "app/RunLog.h"
#include "app/Services.h"
#include "engine/core/StartupTimeline.h"
#include "engine/scene/World.h"
#include "game/scenes/SceneCatalog.h"
#include "platform/headless/InputScript.h"
#include "platform/headless/RecordingPlatform.h"

namespace {
// A headless run ends when the game quits (the quit question answered yes), as the window does.
class QuittableFrames : public FixedFrames {
public:
    QuittableFrames(double dt, const headless::RecordingPlatform& device)
        : FixedFrames(dt), device_(device) {}
    bool EndFrame(engine::World&, std::int64_t, double) override { return !device_.quitRequested; }

private:
    const headless::RecordingPlatform& device_;
};
}  // namespace

std::optional<RunSummary> RunHeadless(const RunOptions& given, std::string& error) {
    RunOptions options = given;
    headless::InputScript script;
    if (!LoadInput(options, script, error)) return std::nullopt;
    const headless::ScriptHeader& header = script.Header();
    ReplayPrefs prefs;
    if (!prefs.Use(header, options, error)) return std::nullopt;

    LocalServicesSettings serviceSettings = ServiceSettings(options, /*lockStep=*/true);
    // Without a data folder of its own the run makes one, and leaves none behind.
    RunFolder runFolder;
    if (serviceSettings.dataDir.empty()) {
        serviceSettings.dataDir = runFolder.Make(error);
        if (serviceSettings.dataDir.empty()) return std::nullopt;
    }
    LocalServices services(serviceSettings);  // made first: the advertising network outlives the world
    engine::WorldConfig config;
    config.seed = options.seed;
    config.preferencesFile = options.preferences;
    engine::World world(config);
    headless::RecordingPlatform device;  // the save-data folder is the services' (dataPath)
    world.Platform().Use(device);
    engine::StartupTimeline::Mark("world made");
    ShowLog(world, LogFolder(given, serviceSettings.dataDir));
    if (!PrepareRun(world, options, error)) return std::nullopt;
    services.Attach(world);
    if (header.screenWidth > 0) world.Camera().SetScreenSize(header.screenWidth, header.screenHeight);
    script.onUnfocus = PauseForFocusLoss;

    StartScene(world, options.scene);
    engine::StartupTimeline::Mark("scene built");
    RunSummary summary;
    QuittableFrames host(options.dt, device);
    RunEnd end;
    end.frames = options.seconds > 0 && !options.framesGiven ? RunEnd::kNoLimit : options.frames;
    end.atOutcome = !options.runToFrames;
    end.pastEnd = options.pastEnd;
    end.realSeconds = options.seconds;
    end.again = options.again;
    end.progressEvery = options.progress;
    RunFrames(world, options, end, script, host, summary, &services);
    if (device.quitRequested) summary.outcome = "quit";
    AddServiceFigures(world, services, options, summary.host, !runFolder.Path().empty());
    services.Detach(world);
    world.Platform().StopUsing(device);
    if (!header.hash.empty()) {
        summary.recordedHash = header.hash;
        if (options.verify && header.hash != HashText(summary.stateHash))
            summary.failure = options.input + ": the replay reached state " + HashText(summary.stateHash) +
                              ", the recorded game reached " + header.hash;
    }
    // The run ends as the game quits, which saves the store: writes made without a save of their
    // own (a level's record, the best score) reach the file too.
    world.Prefs().Save();
    // The last save counts too, and so do the leaderboards' file's.
    summary.saveErrors = world.Prefs().SaveErrors() + services.SaveErrors();
    return summary;
}
