#pragma once
// Our own game services, standing in for a platform game-services client: a sign-in that succeeds
// or fails as configured, leaderboards kept in a file of the save-data folder (written atomically,
// like the preference store, by a store of its own), and a leaderboard screen that lists the boards
// as an overlay. Callbacks run on the main thread, in the next Frame after the call.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/GameServices.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {
class World;
class Log;
}  // namespace engine

/// How the local game services behave.
struct LocalGameServicesSettings {
    bool signInSucceeds = true;
    /// The leaderboards' file; empty keeps them in memory.
    std::filesystem::path file;
    /// The boards the screen lists, in order: identifier and title.
    std::vector<std::pair<std::string, std::string>> boards;
    /// When a report happened, as the screen shows it (default: the local date and time).
    std::function<std::string()> now;
};

/// The local game services.
class LocalGameServices : public engine::GameServices {
public:
    /// `log` (may be null) hears about a leaderboards file that cannot be read or written.
    explicit LocalGameServices(LocalGameServicesSettings settings, engine::Log* log = nullptr);

    void Activate() override { activated_ = true; }
    void Authenticate(std::function<void(bool)> callback) override;
    bool IsAuthenticated() const override { return authenticated_; }
    void ReportScore(std::int64_t score, std::string_view board, std::function<void(bool)> callback) override;
    void ShowLeaderboardUI() override { showAsked_ = true; }

    /// Main thread, before each world frame: runs the callbacks due and opens the screen if asked.
    void Frame(engine::World& world);

    /// The best score reported to `board`, if any.
    std::optional<std::int64_t> Best(std::string_view board) const;
    /// When the best score of `board` was reported ("" when never).
    std::string When(std::string_view board) const;
    /// Reports accepted so far.
    int Reports() const { return reports_; }
    /// Saves of the boards' file that did not reach it (each problem is also a log line).
    int SaveErrors() const { return store_.SaveErrors(); }
    /// The boards' store, for a platform that keeps its file in a storage of its own.
    engine::PreferenceStore& Store() { return store_; }
    const LocalGameServicesSettings& Settings() const { return settings_; }

private:
    LocalGameServicesSettings settings_;
    engine::PreferenceStore store_;
    std::vector<std::function<void()>> due_;
    bool activated_ = false;
    bool authenticated_ = false;
    bool showAsked_ = false;
    int reports_ = 0;
};
