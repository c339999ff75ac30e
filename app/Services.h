#pragma once
// The stand-in services of a run (advertisements, game services, share), from its options, and
// what they add to the run's summary.

#include <filesystem>
#include <string>
#include <utility>

#include "app/Json.h"
#include "app/RunLoop.h"
#include "game/services/LocalServices.h"

/// The services' settings for `options`. `lockStep`: the advertising network keeps to the frames.
LocalServicesSettings ServiceSettings(const RunOptions& options, bool lockStep);

/// A folder of a run's own in the temporary folder (`prefix`-XXXXXX, a fresh name each time, so
/// two runs alike never share one), removed with all it holds when the object goes: the data
/// folder of a run that names none, the home of a replayed recording's preferences.
class RunFolder {
public:
    explicit RunFolder(std::string prefix = "vexmoor-run") : prefix_(std::move(prefix)) {}
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    /// Makes the folder (once); empty with `why` when it cannot be made.
    const std::filesystem::path& Make(std::string& why);
    const std::filesystem::path& Path() const { return path_; }

private:
    std::string prefix_;
    std::filesystem::path path_;
};

/// Adds "ads", "dataDir" (unless `temporaryDataDir`) and, with --dump-ui, "ui" to `out`.
void AddServiceFigures(engine::World& world, LocalServices& services, const RunOptions& options,
                       JsonObject& out, bool temporaryDataDir = false);
