#pragma once
// The stand-in services of a run (advertisements, game services, share), from its options, and
// what they add to the run's summary.

#include <filesystem>

#include "app/Json.h"
#include "app/RunLoop.h"
#include "game/services/LocalServices.h"

/// The services' settings for `options`. `lockStep`: the advertising network keeps to the frames.
LocalServicesSettings ServiceSettings(const RunOptions& options, bool lockStep);

/// The data folder of a run that names none and has no save folder: a temporary folder of its own,
/// named after the run's options (equal runs, equal summaries) and emptied at the start.
std::filesystem::path FreshDataDir(const RunOptions& options);

/// Adds "ads", "dataDir" and, with --dump-ui, "ui" to `out`.
void AddServiceFigures(engine::World& world, LocalServices& services, const RunOptions& options,
                       JsonObject& out);
