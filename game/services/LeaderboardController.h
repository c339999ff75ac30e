#pragma once
// Signs the player in to the platform's game services when the game starts, reports the best
// score, the levels won and the coin balance to three leaderboards, and opens the platform's
// leaderboard screen. Without game services (none plugged in) every call does nothing.

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

namespace engine {
class GameServices;
}

/// The leaderboard controller: one per run, on an object that survives scene loads.
class LeaderboardController : public engine::Behaviour<LeaderboardController> {
public:
    /// The identifiers of our game-services account.
    static constexpr const char* kHiscoreBoard = "vexmoor.leaderboard.hiscore";
    static constexpr const char* kUnlockmapBoard = "vexmoor.leaderboard.unlockmap";
    static constexpr const char* kTotalcoinsBoard = "vexmoor.leaderboard.totalcoins";

    static inline engine::Singleton<LeaderboardController> instance{};
    /// The live controller, or null.
    static LeaderboardController* Instance() { return instance.Get(); }

    std::string leaderboard_hiscore;
    std::string leaderboard_unlockmap;
    std::string leaderboard_totalcoins;

    void Awake() override;
    /// Assigns the identifiers, activates the game services and signs in.
    void Start() override;

    void LogIn();
    void ShowLeaderBoard();
    /// The three reports, then the leaderboard screen (also when not signed in: the reports are
    /// then skipped).
    void ShowLeaderBoard_Android();
    void OnAddScoreToLeaderBorad();
    void OnAddUnlockmapToLeaderBorad();
    void OnAddTotalToLeaderBorad();
    void OnLogOut() {}

private:
    engine::GameServices* Services() const;
    void Report(std::string_view key, const std::string& board);
};
