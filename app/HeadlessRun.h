#pragma once
// The one entry point for headless runs: a scene, a seed, a fixed frame time and an input script,
// run to an end condition, summarised as one JSON line.

#include <cstdint>
#include <optional>
#include <string>

/// What to run.
struct RunOptions {
    std::string scene;
    std::uint64_t seed = 1;
    /// Fixed real seconds per frame.
    double dt = 1.0 / 60.0;
    /// Stop after this many frames at the latest.
    std::int64_t frames = 60 * 60 * 10;
    /// Path of an input script; empty for none.
    std::string input;
    /// Keep running after the battle ends (to see its panels); otherwise stop at the outcome.
    bool runToFrames = false;
    /// File of the preference store; empty keeps it in memory.
    std::string preferences;
    /// Let the autoplay drag the ship (after any scripted input of the same frame).
    bool autoplay = false;
};

/// What a run came to.
struct RunSummary {
    std::string scene;
    std::uint64_t seed = 0;
    std::int64_t frames = 0;
    double gameTime = 0;
    std::string outcome = "running";
    int score = 0;
    int time = 0;
    int wave = 0;
    int coinsEarn = 0;
    int gold = 0;
    std::uint64_t stateHash = 0;

    // Figures for tuning, seen from outside the game (what left play, what came into it).
    /// Enemies and bosses shot down.
    int kills = 0;
    /// Bullets the ship's guns fired.
    int shotsFired = 0;
    /// Bullets the enemies fired.
    int enemyShots = 0;
    /// Most bullets (the ship's and the enemies') in play at the end of one frame.
    int bulletsMax = 0;
    /// Items (gun changes, level-ups, power) the ship picked up.
    int itemsTaken = 0;
    /// Revives: the runner never revives, so a defeat ends the run.
    int revives = 0;
};

namespace engine {
class World;
}
namespace headless {
class InputScript;
}

/// Registers the scenes in `world`, checks that the scene exists and its level file is sound, and
/// loads the input script; on a problem returns false with `error` saying what (one line each).
bool PrepareRun(engine::World& world, const RunOptions& options, headless::InputScript& script,
                std::string& error);

/// Runs `options`; on a bad scene name or input script returns nothing and sets `error`.
std::optional<RunSummary> RunHeadless(const RunOptions& options, std::string& error);

/// The summary as one JSON line.
std::string ToJson(const RunSummary& summary);
