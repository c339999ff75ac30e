#pragma once
// Where the game's data files are, and the levels read from them. Files are read once per process,
// on first use, and kept: content does not change while the game runs.
//
// The folder is, in this order: the one given with SetDirectory (the --content option); the source
// tree's content/ folder (VEXMOOR_CONTENT_DIR) when it exists; "content" next to the executable;
// "content" in the working directory.

#include <filesystem>
#include <string_view>

#include "game/content/ContentError.h"
#include "game/scenes/LevelData.h"

/// The content folder and what was read from it.
class ContentCatalog {
public:
    /// Uses `directory` as the content folder from now on and forgets everything read before.
    static void SetDirectory(const std::filesystem::path& directory);
    /// The content folder in use.
    static std::filesystem::path Directory();

    /// The level file of a battle scene ("Level7" → levels/Level7.toml, "Endless" → levels/Endless.toml);
    /// empty for any other scene.
    static std::filesystem::path LevelFile(std::string_view scene);
    /// The level of a battle scene, read on first use; null for a scene without a level file or when
    /// the file is bad (its problems are appended to `errors`, every time it is asked for).
    static const LevelData* Level(std::string_view scene, ContentErrors& errors);

    /// Reads every content file (the 23 levels, the endless mode and the tunables) afresh and
    /// returns every problem found, file by file.
    static ContentErrors CheckAll();
};
