#pragma once
// Where the game's data files are, and the levels read from them. Files are read once per process,
// on first use, and kept: content does not change while the game runs.
//
// The folder is, in this order: the one given with SetDirectory (the --content option); an installed
// game's share/vexmoor/content beside the executable's folder (the binary in <prefix>/games or
// <prefix>/bin); the source tree's content/ folder (VEXMOOR_CONTENT_DIR) when it exists; "content"
// next to the executable; "content" in the working directory.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "game/content/ContentError.h"
#include "game/content/LevelData.h"
#include "game/content/Tunables.h"

namespace engine {
class World;
}

/// The content folder and what was read from it.
class ContentCatalog {
public:
    /// Uses `directory` as the content folder from now on (an empty path: the default search) and
    /// forgets everything read before.
    static void SetDirectory(const std::filesystem::path& directory);
    /// The content folder in use.
    static std::filesystem::path Directory();

    /// The level file of a battle scene ("Level7" → levels/Level7.toml, "Endless" → levels/Endless.toml);
    /// empty for any other scene.
    static std::filesystem::path LevelFile(std::string_view scene);
    /// The level of a battle scene, read on first use; null for a scene without a level file or when
    /// the file is bad (its problems are appended to `errors`, every time it is asked for).
    static const LevelData* Level(std::string_view scene, ContentErrors& errors);

    /// The battle scene of a `scenesValue` (1 to 23 the levels, anything else the endless mode).
    static std::string SceneOf(int scenesValue);

    /// The tunables (tunables.toml), read on first use; null when the file is bad (its problems are
    /// appended to `errors`, every time).
    static const Tunables* GetTunables(ContentErrors& errors);
    /// Puts the tunables on the templates of the battle scene just built in `world`; problems go to
    /// the world's log, one line each.
    static void ApplyTo(engine::World& world);

    /// Builds into the scene being built every template a battle scene carries, without any level.
    using TemplateBuilder = std::function<void(engine::World&)>;

    /// Reads every content file (the 23 levels, the endless mode and the tunables) afresh and
    /// returns every problem found, file by file. The tunables are also checked against the
    /// templates `buildTemplates` makes, in one world of its own (so a broken level adds no problems
    /// of the tunables): call it with no other world alive.
    static ContentErrors CheckAll(const TemplateBuilder& buildTemplates);

    /// The problems of the tunables alone, as CheckAll finds them (read once, then remembered): a
    /// run checks them before it starts, so that a bad file stops it rather than leaving the
    /// templates on their built-in values. Call it with no other world alive.
    static ContentErrors CheckTunables(const TemplateBuilder& buildTemplates);
};
