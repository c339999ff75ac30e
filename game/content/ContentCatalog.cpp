/*
 * Locates the content folder, reads level and tunables files from it on first request, and keeps
 * the results, failures included, in one process-wide state. A level request goes from scene name
 * to file path to the loader; later requests are answered from the kept entry, with its recorded
 * problems appended again. Tunables take a similar route and are then written onto the templates
 * of a built world. Setting the folder or running the full check replaces the whole state, so
 * level and tunables pointers handed out before that must not be used afterwards.
 */
#include "game/content/ContentCatalog.h"

#include <charconv>
#include <map>
#include <optional>
#include <string>

#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/content/LevelLoader.h"
#include "game/content/TunablesApplier.h"
#include "game/content/TunablesLoader.h"

namespace {
namespace fs = std::filesystem;

// Outcome of one level file. An empty level means the file was bad and errors says why; the entry
// is kept either way, so a bad file is not read again until the state is reset.
struct Entry {
    std::optional<LevelData> level;
    ContentErrors errors;
};

struct State {
    std::optional<fs::path> directory;
    std::map<std::string, Entry, std::less<>> levels;
    // Needed beside the optional: an empty tunables alone could mean either not read yet or read
    // and found bad.
    bool tunablesRead = false;
    std::optional<Tunables> tunables;
    ContentErrors tunablesErrors;
};

State& Catalog() {
    static State state;
    return state;
}

fs::path SourceContent() {
#ifdef VEXMOOR_CONTENT_DIR
    return fs::path(VEXMOOR_CONTENT_DIR);
#else
    // This file sits at game/content/ in the source tree; content/ is two folders up.
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "content";
#endif
}

fs::path Executable() {
    std::error_code ec;
    // The error_code form does not throw. Where the link cannot be read the path comes back empty,
    // and both callers pass that on so their candidate drops out of the search.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

fs::path BesideExecutable() {
    const fs::path exe = Executable();
    return exe.empty() ? fs::path() : exe.parent_path() / "content";
}

// An installed game: the binary in bin/ or games/ under the prefix, its data in share/vexmoor/.
fs::path Installed() {
    const fs::path exe = Executable();
    // Two steps up from the binary: /usr/games/vexmoor gives /usr, then
    // /usr/share/vexmoor/content.
    return exe.empty() ? fs::path() : exe.parent_path().parent_path() / "share" / "vexmoor" / "content";
}

bool HasLevels(const fs::path& dir) {
    std::error_code ec;
    // The empty test matters: an empty path joined with "levels" would look in the working
    // directory.
    return !dir.empty() && fs::is_directory(dir / "levels", ec);
}

// Every scene with a level file, in build order.
std::vector<std::string> BattleScenes() {
    std::vector<std::string> scenes;
    for (int level = 1; level <= Scenes::kLevelCount; ++level) scenes.push_back(Scenes::Level(level));
    scenes.emplace_back(Scenes::Endless);
    return scenes;
}
}  // namespace

void ContentCatalog::SetDirectory(const std::filesystem::path& directory) {
    Catalog() = State{};
    if (!directory.empty()) Catalog().directory = directory;
}

std::filesystem::path ContentCatalog::Directory() {
    if (Catalog().directory) return *Catalog().directory;
    // An installed copy reads its own data even where the tree it was built from is still there.
    for (const fs::path& candidate : {Installed(), SourceContent(), BesideExecutable()})
        if (HasLevels(candidate)) return candidate;
    return fs::path("content");
}

std::filesystem::path ContentCatalog::LevelFile(std::string_view scene) {
    bool battle = scene == Scenes::Endless;
    if (!battle && scene.starts_with(Scenes::LevelPrefix)) {
        const std::string_view number = scene.substr(Scenes::LevelPrefix.size());
        int n = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
        // Gives each level a single spelling: "Level7" passes, "Level07" has a leading zero,
        // "Level7b" leaves a character unread, and "Level" has no digits.
        battle = ec == std::errc() && end == number.data() + number.size() && !number.starts_with('0') &&
                 n >= 1 && n <= Scenes::kLevelCount;
    }
    if (!battle) return {};
    return Directory() / "levels" / (std::string(scene) + ".toml");
}

const LevelData* ContentCatalog::Level(std::string_view scene, ContentErrors& errors) {
    auto& levels = Catalog().levels;
    auto it = levels.find(scene);
    if (it == levels.end()) {
        const fs::path file = LevelFile(scene);
        if (file.empty()) return nullptr;
        Entry entry;
        entry.level = LoadLevelFile(file, entry.errors);
        // Map nodes stay where they are when others are added, so a returned level pointer
        // survives later reads.
        it = levels.emplace(std::string(scene), std::move(entry)).first;
    }
    errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
    return it->second.level ? &*it->second.level : nullptr;
}

std::string ContentCatalog::SceneOf(int scenesValue) {
    return scenesValue >= 1 && scenesValue <= Scenes::kLevelCount ? Scenes::Level(scenesValue)
                                                                  : std::string(Scenes::Endless);
}

const Tunables* ContentCatalog::GetTunables(ContentErrors& errors) {
    State& state = Catalog();
    if (!state.tunablesRead) {
        state.tunables = LoadTunablesFile(Directory() / "tunables.toml", state.tunablesErrors);
        state.tunablesRead = true;
    }
    errors.insert(errors.end(), state.tunablesErrors.begin(), state.tunablesErrors.end());
    return state.tunables ? &*state.tunables : nullptr;
}

void ContentCatalog::ApplyTo(engine::World& world) {
    ContentErrors errors;
    if (const Tunables* tunables = GetTunables(errors)) ApplyTunables(world, *tunables, errors);
    for (const ContentError& e : errors) world.Log().Write(e.Text());
}

ContentErrors ContentCatalog::CheckAll(const TemplateBuilder& buildTemplates) {
    // Copied out first because the reset on the next line also clears the chosen folder.
    const std::optional<fs::path> directory = Catalog().directory;
    Catalog() = State{};
    Catalog().directory = directory;
    ContentErrors errors;
    for (const std::string& scene : BattleScenes()) Level(scene, errors);
    const ContentErrors tunableErrors = CheckTunables(buildTemplates);
    errors.insert(errors.end(), tunableErrors.begin(), tunableErrors.end());
    return errors;
}

ContentErrors ContentCatalog::CheckTunables(const TemplateBuilder& buildTemplates) {
    ContentErrors errors;
    if (const Tunables* tunables = GetTunables(errors)) {
        // Which templates and fields exist is known only once they are built.
        engine::World world;
        world.BeginBuild();
        buildTemplates(world);
        world.EndBuild();
        // The world ends with this block, so the values applied here go with it and just the
        // problems are kept.
        ApplyTunables(world, *tunables, errors);
    }
    return errors;
}
