#pragma once
// The local game services' leaderboard screen: each board's title, the player's best score on it
// and when that was reported; closed by its button or the back key. Objects: "LeaderboardOverlay"
// (the root), "LbTitle1".."LbTitle3", "LbScore1".., "LbWhen1".., and the button "LbClose".

#include "engine/scene/Component.h"

namespace engine {
class World;
}
class LocalGameServices;

/// The open leaderboard screen.
class LeaderboardOverlay : public engine::Behaviour<LeaderboardOverlay> {
public:
    /// Opens the screen (again, when it is open: a fresh list replaces it).
    static LeaderboardOverlay& Show(engine::World& world, const LocalGameServices& services);

    void OnClick_Close();
};
