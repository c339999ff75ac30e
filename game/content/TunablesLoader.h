#pragma once
// Reading content/tunables.toml: one table per template, named after it, holding numbers only.
// Which fields a template has is known once the battle's templates are built (TunablesApplier).

#include <filesystem>
#include <optional>
#include <string_view>

#include "game/content/ContentError.h"
#include "game/content/Tunables.h"

/// Reads tunables from the TOML `text` of the file `fileName`; nothing when anything is wrong (every
/// problem appended to `errors`).
std::optional<Tunables> ParseTunables(std::string_view text, std::string_view fileName,
                                      ContentErrors& errors);

/// Reads the tunables file at `path`.
std::optional<Tunables> LoadTunablesFile(const std::filesystem::path& path, ContentErrors& errors);
