#pragma once
// The one run loop of every kind of run: headless (fixed frame time, as fast as it goes), the
// window (real time, the player's input) and off-screen drawing. Each frame: the platform's events,
// the frame's scripted input, the autoplay, one world frame, then what the platform does with it.
// The kinds differ only in their FrameHost and in when they end (RunEnd).

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/RunSummary.h"

namespace engine {
class World;
}
namespace headless {
class InputScript;
}
class LocalServices;

/// What to run.
struct RunOptions {
    std::string scene;
    std::uint64_t seed = 1;
    /// Fixed real seconds per frame.
    double dt = 1.0 / 60.0;
    /// Stop after this many frames at the latest.
    std::int64_t frames = 60 * 60 * 10;
    /// True when `frames` was asked for: a window then stops after them, and a recording is
    /// replayed up to them instead of to its end.
    bool framesGiven = false;
    /// Path of an input script; empty for none.
    std::string input;
    /// Keep running after the battle ends (to see its panels); otherwise stop at the outcome.
    bool runToFrames = false;
    /// Once the battle is decided, go on for this many seconds of game time (within `frames`) and
    /// report what was decided first and how many enemies are still about; 0: off.
    double pastEnd = 0;
    /// File of the preference store; empty keeps it in memory.
    std::string preferences;
    /// Let the autoplay drag the ship (after any scripted input of the same frame).
    bool autoplay = false;
    /// Window: write the game played to this file as a recording (empty: none).
    std::string record;
    /// Replaying a recording: fail unless this build and content made it and the same state is reached.
    bool verify = false;
    /// The local advertising network: "fill" (loads succeed), "fail" (every load fails) or "off" (none).
    std::string ads = "fill";
    /// Seconds from an advertisement's load to its outcome.
    double adDelay = 1.0;
    /// The local game services' sign-in: "ok" or "fail".
    std::string signin = "ok";
    /// The persistent data folder (screenshots, leaderboards); empty: the run's default.
    std::string dataDir;
    /// Add every active label and button of the last frame to the summary.
    bool dumpUi = false;
    /// Show the developer's panel of service buttons over every scene.
    bool servicesPanel = false;
    /// Headless: real seconds to run at most (0: no limit); with it, `frames` bounds the run only
    /// when it was asked for.
    double seconds = 0;
    /// Headless: start the scene again each time its battle is decided.
    bool again = false;
    /// Headless: real seconds between progress lines on stderr (0: none).
    double progress = 0;
    /// The wall clock's start, an ISO 8601 instant with its offset; it then moves on by each frame's
    /// real time. Empty: kHeadlessNow, or the system clock with `systemClock`.
    std::string now;
    /// Without `now`, read the system clock (the window) rather than start at kHeadlessNow.
    bool systemClock = false;
};

/// Where the wall clock of a run without --now starts unless it reads the system clock: a fixed
/// instant, so that headless runs (the reward timers' countdowns included) repeat bit for bit.
inline constexpr const char* kHeadlessNow = "2026-06-01T12:00:00Z";

/// When a run stops (besides its host asking to).
struct RunEnd {
    static constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();
    /// Frames to run at most.
    std::int64_t frames = kNoLimit;
    /// Stop after the frame in which the battle was won or lost.
    bool atOutcome = true;
    /// Seconds of game time to go on for once the battle is decided (0: none).
    double pastEnd = 0;
    /// Real seconds to run at most, then stop as if asked to (0: no limit).
    double realSeconds = 0;
    /// Once a battle is decided, play on kAgainAfter real seconds, then start its scene again.
    bool again = false;
    static constexpr double kAgainAfter = 3.0;
    /// Every this many real seconds, one progress line on stderr (0: none).
    double progressEvery = 0;
};

/// From now on SIGINT and SIGTERM end the run after the frame being played, as its end would: the
/// summary is made and the store saved. A background job ignores SIGINT; SIGTERM still stops it.
void StopRunsOnSignals();
/// True once a stop was asked for.
bool RunStopRequested();

/// Where frames come from and go: the platform side of a run.
class FrameHost {
public:
    virtual ~FrameHost() = default;
    /// Before frame `frame`: the platform's events go into the world's input. Returns false to end
    /// the run before this frame (the window was closed).
    virtual bool BeginFrame(engine::World& world, std::int64_t frame) = 0;
    /// Real seconds the frame steps (a script's recorded frame times take precedence).
    virtual double FrameTime(std::int64_t frame) = 0;
    /// After the world's frame: drawing, sound, screenshots. Returns false to end the run after it.
    virtual bool EndFrame(engine::World& world, std::int64_t frame, double dt) = 0;
};

/// A headless host: a fixed frame time and nothing else.
class FixedFrames : public FrameHost {
public:
    explicit FixedFrames(double dt) : dt_(dt) {}
    bool BeginFrame(engine::World&, std::int64_t) override { return true; }
    double FrameTime(std::int64_t) override { return dt_; }
    bool EndFrame(engine::World&, std::int64_t, double) override { return true; }

private:
    double dt_;
};

/// Loads the input script of `options`, if any. A recording's header names its scene, seed and
/// frames: they replace the options' (a recording runs to its last frame whatever the battle came
/// to, or to `frames` when they were asked for, without `verify`). With `verify`, a recording made
/// by another build or content is an error.
bool LoadInput(RunOptions& options, headless::InputScript& script, std::string& error);

/// Registers the scenes in `world` and checks that the scene exists and its level file is sound;
/// on a problem returns false with `error` saying what (one line each).
bool PrepareRun(engine::World& world, const RunOptions& options, std::string& error);

/// Runs frames of the started scene of `world` until `end` or the host stops it; counts the
/// summary's figures into `summary` and summarises the world at the end. Returns the frames run.
/// `services` (may be null) move on before every world frame.
std::int64_t RunFrames(engine::World& world, const RunOptions& options, const RunEnd& end,
                       headless::InputScript& script, FrameHost& host, RunSummary& summary,
                       LocalServices* services = nullptr);

/// RunFrames one frame a call, for a platform that calls the program back for each frame (a web
/// page cannot loop). The references must outlive it.
class FrameSteps {
public:
    FrameSteps(engine::World& world, const RunOptions& options, const RunEnd& end,
               headless::InputScript& script, FrameHost& host, RunSummary& summary,
               LocalServices* services = nullptr);
    ~FrameSteps();
    FrameSteps(const FrameSteps&) = delete;
    FrameSteps& operator=(const FrameSteps&) = delete;

    /// Runs the next frame; false once the run is over (the summary is then filled in).
    bool Step();
    /// Ends the run now; the summary is filled in. Returns false.
    bool Stop();
    /// Frames run so far.
    std::int64_t Frames() const;

private:
    struct State;
    bool More();
    // The lines a test of a real window waits on (VEXMOOR_EVENTS).
    void SayEvents(engine::World& world);
    std::unique_ptr<State> s_;
};
