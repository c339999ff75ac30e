#pragma once
// The window half of the program is a module of its own, vexmoor-window.so beside the binary (or, once
// installed, in <prefix>/lib/games/vexmoor), loaded
// the first time a run needs a window or drawing. A headless run then never loads SDL and the dozens
// of libraries under it, which cost more than the whole run. The module uses the binary's own engine,
// game and app code (the binary exports it), so both halves share one copy of every class-wide field.

#include <string>

#include "app/RunLoop.h"
#include "app/WindowRun.h"

/// What the module gives the program.
struct WindowModule {
    /// kWindowModuleStamp of the build that made the module.
    unsigned long long stamp;
    bool (*available)(std::string& reason);
    int (*runWindow)(const RunOptions& run, const WindowOptions& window);
    int (*runOffscreen)(const RunOptions& run, const WindowOptions& window);
};

/// The module's file name, looked for beside the binary (a build), then in kInstalledModuleFolder
/// relative to the binary's folder (an installed game), and nowhere else.
inline constexpr const char* kWindowModuleFile = "vexmoor-window.so";
/// Where an installed game keeps the module, from the binary's folder (<prefix>/games or bin).
inline constexpr const char* kInstalledModuleFolder = "../lib/games/vexmoor";
/// The name of the module's one entry point: `const WindowModule* VexmoorWindowModule()`.
inline constexpr const char* kWindowModuleEntry = "VexmoorWindowModule";

/// A module made with other shapes of the options it is handed is refused rather than run; raise
/// the first number when the module's calls change.
inline constexpr unsigned long long kWindowModuleStamp =
    (1ULL << 48) | (std::uint64_t(sizeof(RunOptions)) << 24) | std::uint64_t(sizeof(WindowOptions));
