#pragma once
// Where a run's engine log goes: standard error always, and a log file in the save-data folder
// when the run has one. Store problems (a failed save, a store set aside or kept in memory) are
// lines of that log, so they reach the player's terminal and the file a bug report can attach.

#include <filesystem>

#include "app/RunLoop.h"

namespace engine {
class World;
}

/// The log file's name in the save-data folder (the previous one is kept as vexmoor.log.1).
inline constexpr const char* kLogFileName = "vexmoor.log";

/// Echoes `world`'s log to stderr (including what was said while it was set up) and, when
/// `folder` is not empty, appends it to `folder`/vexmoor.log.
void ShowLog(engine::World& world, const std::filesystem::path& folder);

/// Where a run's log goes: beside the store the player named (when it is a place for a file: a
/// store given as a device puts nothing beside it), otherwise in the run's data folder.
std::filesystem::path LogFolder(const RunOptions& options, const std::filesystem::path& dataDir);
