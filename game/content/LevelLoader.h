#pragma once
// The level files (content/levels/*.toml): a battle's turns, spawners, paths and formations, read
// into LevelData with every problem reported by file, line and field. content/README.md describes
// the format.

#include <filesystem>
#include <optional>
#include <string_view>

#include "game/content/ContentError.h"
#include "game/content/LevelData.h"

/// What a level may ask of the game and still run at full frame rate on a phone, measured with
/// synthetic levels (content/README.md gives the figures). The loader refuses more.
struct LevelLimits {
    /// Enemies one turn releases (all of them can be in play at once).
    static constexpr int kEnemiesPerTurn = 400;
    /// Spawners of the whole level (each is built with the scene).
    static constexpr int kSpawnersPerLevel = 1000;
};

/// Reads a level from the TOML `text` of the file `fileName` (used in messages and as the level's
/// name without its extension). Returns nothing when anything is wrong; every problem is appended
/// to `errors`, in line order.
std::optional<LevelData> ParseLevel(std::string_view text, std::string_view fileName, ContentErrors& errors);

/// Reads the level file at `path`, named by its file name in messages.
std::optional<LevelData> LoadLevelFile(const std::filesystem::path& path, ContentErrors& errors);

/// Reads a whole content file into `text`; false (with an error) when it is missing, unreadable or
/// unreasonably large.
bool ReadContentFile(const std::filesystem::path& path, std::string& text, ContentErrors& errors);
