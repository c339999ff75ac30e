/*
 * Turns on the log's echo before opening its file, so a failure to open reaches stderr too.
 */
#include "app/RunLog.h"

#include <iostream>
#include <string>

#include "engine/scene/World.h"

void ShowLog(engine::World& world, const std::filesystem::path& folder) {
    world.Log().EchoToStderr(true);
    if (folder.empty()) return;
    std::string why;
    if (!world.Log().OpenFile(folder / kLogFileName, why)) world.Log().Write("vexmoor: " + why);
}
