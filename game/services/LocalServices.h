#pragma once
// The stand-ins for the platforms we do not have, plugged into a run together: the local
// advertising network, the local game services and the desktop share bridge. The application makes
// one before its world (the advertising network must outlive the world's controller), attaches it
// once the world's platform is set, moves it on before every world frame, and detaches it before
// the world goes.

#include <filesystem>
#include <memory>
#include <string>

#include "game/services/LocalAdNetwork.h"
#include "game/services/LocalGameServices.h"
#include "game/services/LocalShareBridge.h"

/// What the run's stand-ins do.
struct LocalServicesSettings {
    enum class Ads { Fill, Fail, Off };
    Ads ads = Ads::Fill;
    /// Seconds from an advertisement's load to its outcome.
    double adDelay = 1.0;
    bool signInSucceeds = true;
    /// The advertising network keeps to the frames (headless runs: deterministic).
    bool lockStep = true;
    /// The persistent data folder (screenshots, leaderboards); empty keeps nothing on disk.
    std::filesystem::path dataDir;
    /// Adds the developer's panel of service buttons over every scene that lacks its
    /// "ServicesCanvas" (AddServicesPanel; none: no panel).
    void (*panel)(engine::World&) = nullptr;
    /// Writes the frame last drawn as a PNG (none: nothing is drawn).
    LocalShareBridge::Capture capture;
};

/// The run's stand-in services.
class LocalServices {
public:
    explicit LocalServices(LocalServicesSettings settings);
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    /// Plugs the services into `world`'s platform, with the data folder.
    void Attach(engine::World& world);
    /// Before each world frame.
    void Frame(engine::World& world, double realDt);
    /// No advertising event reaches the world from now on; the platform's slots are emptied.
    void Detach(engine::World& world);

    /// The advertising network, or null with advertisements off.
    LocalAdNetwork* Ads() { return ads_.get(); }
    LocalGameServices* Games() { return games_.get(); }
    /// Saves of the services' own files (the leaderboards) that did not reach them.
    int SaveErrors() const { return games_ ? games_->SaveErrors() : 0; }
    LocalShareBridge* Share() { return share_.get(); }
    const LocalServicesSettings& Settings() const { return settings_; }

    /// The leaderboards' file name in the data folder.
    static constexpr const char* kLeaderboardsFile = "leaderboards.txt";

private:
    LocalServicesSettings settings_;
    std::unique_ptr<LocalAdNetwork> ads_;
    std::unique_ptr<LocalGameServices> games_;
    std::unique_ptr<LocalShareBridge> share_;
};
