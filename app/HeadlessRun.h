#pragma once
// The one entry point for headless runs: a scene, a seed, a fixed frame time and an input script,
// run to an end condition, summarised as one JSON line.

#include <optional>
#include <string>

#include "app/RunLoop.h"
#include "app/RunSummary.h"

/// Runs `options`; on a bad scene name or input script returns nothing and sets `error`.
std::optional<RunSummary> RunHeadless(const RunOptions& options, std::string& error);
