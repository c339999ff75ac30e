#pragma once
// What a run came to, printed as one JSON line at its end by every kind of run (headless, window,
// off-screen). To add a figure: a member here, its value in Summarise (or where the run counts it)
// and its line in ToJson, all in this pair of files.

#include <cstdint>
#include <string>

#include "app/Json.h"

namespace engine {
class World;
}

/// What a run came to.
struct RunSummary {
    std::string scene;
    std::uint64_t seed = 0;
    std::int64_t frames = 0;
    double gameTime = 0;
    /// "victory", "defeat", "running", or "quit" when the run ended as the game quit (its quit question).
    std::string outcome = "running";
    int score = 0;
    int time = 0;
    int wave = 0;
    int coinsEarn = 0;
    int gold = 0;
    std::uint64_t stateHash = 0;

    // Figures for tuning, as the game counted them (BattleStats), over every battle of the run.
    /// Enemies and bosses shot down.
    int kills = 0;
    /// Bullets the ship's guns fired.
    int shotsFired = 0;
    /// Bullets the enemies fired.
    int enemyShots = 0;
    /// Most bullets (the ship's and the enemies') in play at the end of one frame, measured by the run.
    int bulletsMax = 0;
    /// Items (gun changes, level-ups, power) the ship picked up.
    int itemsTaken = 0;
    /// Revives after a defeat.
    int revives = 0;
    /// The highest level won, as saved under "TotalLevelDone" at the end (0 to 23 unless the store was
    /// edited: the figure is the store's, not the map's).
    int levelsWon = 0;
    /// Saves of the preference store or the leaderboards that did not reach their file (each problem is one line
    /// on stderr).
    int saveErrors = 0;

    /// Looking past the end (--past-end): the outcome first decided, and the enemies and bosses still
    /// in play when the look ended (after a victory there must be none).
    std::string decided;
    int enemiesLeft = 0;

    /// With --again: the battles decided over the run.
    int battles = -1;
    /// The run was stopped before its end: "time" (--seconds) or "signal"; empty otherwise.
    std::string stopped;

    /// The script's presses, a JSON array's elements: each press's frame, name, the button it reached
    /// (null: none) and whether it was refused (empty: the script pressed nothing).
    std::string presses;

    /// Replaying a recording: the state hash the recorded game reached (empty otherwise).
    std::string recordedHash;

    /// Figures of the kind of run (drawing times, sound, screenshot), written after the others.
    JsonObject host;
    /// Why the run failed its check (--verify), one line; not part of the JSON line.
    std::string failure;
};

/// Fills in the battle's figures, the game's counters, the state hash and `frames` from the world
/// at the end of a run (`bulletsMax` is the run's own and left as it is).
void Summarise(engine::World& world, std::int64_t frames, RunSummary& summary);

/// "victory", "defeat" or "running" for the world's battle.
std::string Outcome(engine::World& world);

/// A state hash as summaries and recordings write it (16 hex digits).
std::string HashText(std::uint64_t hash);

/// The summary as one JSON line.
std::string ToJson(const RunSummary& summary);

/// Exit code of a run that played to its end but whose progress did not all reach the preference file.
inline constexpr int kSaveErrorsExitCode = 6;
/// For a run with save errors: says so in one line on stderr and returns kSaveErrorsExitCode; 0 otherwise.
int ReportSaveErrors(const RunSummary& summary);
