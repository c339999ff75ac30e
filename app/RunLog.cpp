/*
 * Echoes a world's log to stderr and, given a folder, to a file there; LogFolder picks a folder
 * from the run's options.
 */
#include "app/RunLog.h"

#include <iostream>
#include <string>

#include "engine/core/SafeFile.h"
#include "engine/scene/World.h"

void ShowLog(engine::World& world, const std::filesystem::path& folder) {
    world.Log().EchoToStderr(true);
    if (folder.empty()) return;
    std::string why;
    // Echoing is already on, so the reason for a failed open reaches stderr.
    if (!world.Log().OpenFile(folder / kLogFileName, why)) world.Log().Write("vexmoor: " + why);
}

std::filesystem::path LogFolder(const RunOptions& options, const std::filesystem::path& dataDir) {
    if (!options.preferences.empty() && engine::SafeFile(options.preferences).Refusal().empty())
        return std::filesystem::path(options.preferences).parent_path();
    return dataDir;
}
