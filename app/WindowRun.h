#pragma once
// The game on the desktop: a window that a person plays, or the same drawing on an off-screen
// surface for screenshots without a display. The runs live in the window module (WindowModule.h),
// loaded by the first of these calls.

#include <string>

#include "app/HeadlessRun.h"

/// What a drawn run does beyond a headless run's options.
struct WindowOptions {
    /// PNG file to write of frame `frames` (empty: none).
    std::string screenshot;
    /// Window (or surface) size in pixels.
    int width = 540;
    int height = 960;
    /// Start in full screen.
    bool fullscreen = false;
    /// The command line set the size (or full screen): the window's remembered one is not used.
    bool sizeGiven = false;
    bool fullscreenGiven = false;
};

/// True when a window can be opened here; otherwise says why.
bool WindowAvailable(std::string& reason);

/// Plays in a window until the player quits (or `frames` frames when given; with a screenshot, it
/// is written after that frame), recording the game when `run.record` names a file. Returns the
/// process exit code.
int RunWindow(const RunOptions& run, const WindowOptions& window);

/// A headless run (fixed frame time, scripted input, no sound) drawn on an off-screen surface;
/// writes frame `frames` as a PNG and prints one JSON line. Returns the process exit code.
int RunOffscreen(const RunOptions& run, const WindowOptions& window);
