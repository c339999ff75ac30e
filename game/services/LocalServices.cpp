#include "game/services/LocalServices.h"

#include <system_error>

#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "game/services/LeaderboardController.h"

LocalServices::LocalServices(LocalServicesSettings settings) : settings_(std::move(settings)) {
    if (settings_.ads != LocalServicesSettings::Ads::Off) {
        LocalAdSettings ads;
        ads.fill = settings_.ads == LocalServicesSettings::Ads::Fill;
        ads.loadDelay = settings_.adDelay;
        ads.lockStep = settings_.lockStep;
        ads_ = std::make_unique<LocalAdNetwork>(ads);
    }
}

LocalServices::~LocalServices() {
    if (ads_) ads_->Silence();
}

void LocalServices::Attach(engine::World& world) {
    engine::Platform& platform = world.Platform();
    if (!settings_.dataDir.empty()) {
        std::error_code ec;  // a folder that cannot be made shows in the writes that fail, which log
        std::filesystem::create_directories(settings_.dataDir, ec);
        platform.dataPath = settings_.dataDir;
    }
    platform.adNetwork = ads_.get();
    platform.videoAds = ads_.get();

    LocalGameServicesSettings games;
    games.signInSucceeds = settings_.signInSucceeds;
    // Read from the platform, after dataDir was applied, so a path the platform already had still
    // serves when dataDir is empty; with neither, the boards stay in memory.
    if (!platform.dataPath.empty()) games.file = platform.dataPath / kLeaderboardsFile;
    games.boards = {{LeaderboardController::kHiscoreBoard, "BEST SCORE"},
                    {LeaderboardController::kUnlockmapBoard, "LEVELS WON"},
                    {LeaderboardController::kTotalcoinsBoard, "COINS"}};
    // The clock set here holds a reference to `world`, so it must not be called after the world is
    // gone; 12.9 seconds gives "run second 12".
    if (settings_.lockStep) {
        // Deterministic runs stamp reports with the run's own clock, not the wall's.
        games.now = [&world] { return "run second " + std::to_string(int(world.Time().RealTime())); };
    }
    games_ = std::make_unique<LocalGameServices>(std::move(games), &world.Log());
    platform.gameServices = games_.get();

    share_ = std::make_unique<LocalShareBridge>(platform, &world.Log(), settings_.capture);
    platform.shareBridge = share_.get();
}

void LocalServices::Frame(engine::World& world, double realDt) {
    // Looked up by name before each frame, so a scene change that drops the panel gets a new one.
    if (settings_.panel && !world.Find("ServicesCanvas")) settings_.panel(world);
    if (ads_) ads_->Frame(world, realDt);
    if (games_) games_->Frame(world);
    if (share_) share_->Frame(world);
}

void LocalServices::Detach(engine::World& world) {
    if (ads_) ads_->Silence();
    engine::Platform& platform = world.Platform();
    platform.adNetwork = nullptr;
    platform.videoAds = nullptr;
    platform.gameServices = nullptr;
    platform.shareBridge = nullptr;
}
