// The layers include downwards only: the engine knows nothing of the game, the platforms or the
// runner; the platforms nothing of the game or the runner, and none of them another's headers (the
// art in platform/art is every backend's, so it includes none of theirs, nor SDL or the browser); the
// game nothing of the platforms or the runner, and its own folders include each other without a
// cycle. Only the desktop backend (and its tests) includes SDL, so the game can move to another
// platform without edits; paths are always from the source root, never `../`.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Rule {
    const char* folder;     // files below this folder (relative to the source root)...
    const char* forbidden;  // ...may not include headers below this one
};

constexpr Rule kRules[] = {
    {"engine/", "game/"},
    {"engine/", "platform/"},
    {"engine/", "app/"},
    {"platform/", "game/"},
    {"platform/", "app/"},
    {"platform/headless/", "platform/sdl/"},
    {"platform/web/", "platform/sdl/"},
    {"platform/sdl/", "platform/web/"},
    {"platform/art/", "platform/sdl/"},
    {"platform/art/", "platform/web/"},
    {"platform/art/", "emscripten"},
    {"game/", "platform/"},
    {"game/", "app/"},
};

// Where SDL may be included: the desktop backend, its tests, and the bare SDL2 program the window's
// start-up is measured against (a program of its own, outside the game).
constexpr const char* kSdlFolders[] = {"platform/sdl/", "tests/platform/sdl/", "bench/bare/"};

bool Below(const std::string& path, const char* folder) {
    return path.rfind(folder, 0) == 0;
}

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc" || ext == ".inl";
}

struct Include {
    std::string file;    // the including file, from the source root
    int line;            // 1-based
    std::string header;  // as written between the quotes or brackets
    std::string At() const { return file + ":" + std::to_string(line) + ": includes " + header; }
};

std::vector<Include> Includes(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<Include> found;
    for (const char* top : {"engine", "game", "platform", "app", "tests", "bench"}) {
        if (!fs::is_directory(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            const std::string file = entry.path().lexically_relative(root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                if (std::regex_search(line, m, include)) found.push_back({file, number, m[1]});
            }
        }
    }
    // Sorted, so a report names the same include whatever order the folders were walked in.
    std::sort(found.begin(), found.end(), [](const Include& a, const Include& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return found;
}

// The folder of game/ a path lies in ("game/battle/X.h" -> "battle"), or "" outside game/.
std::string GameFolder(const std::string& path) {
    if (!Below(path, "game/")) return "";
    const auto slash = path.find('/', 5);
    return slash == std::string::npos ? "" : path.substr(5, slash - 5);
}

// Every cycle among the folders of game/, each as "game/a -> game/b -> game/a (file:line: includes
// header; ...)" naming one include per step, found once from its smallest folder.
std::vector<std::string> GameFolderCycles(const std::vector<Include>& includes) {
    std::map<std::string, std::map<std::string, const Include*>> edges;  // first include per step
    for (const Include& inc : includes) {
        const std::string from = GameFolder(inc.file), to = GameFolder(inc.header);
        if (from.empty() || to.empty() || from == to) continue;
        edges[from].emplace(to, &inc);
    }
    std::vector<std::string> cycles;
    // Simple cycles through `start` whose other folders all sort after it: each cycle once.
    for (const auto& entry : edges) {
        const std::string& start = entry.first;
        std::vector<std::string> path{start};
        std::set<std::string> onPath{start};
        std::function<void(const std::string&)> walk = [&](const std::string& at) {
            for (const auto& [next, inc] : edges[at]) {
                if (next == start) {
                    std::string text, why;
                    for (std::size_t i = 0; i < path.size(); ++i) {
                        const std::string& to = i + 1 < path.size() ? path[i + 1] : start;
                        text += "game/" + path[i] + " -> ";
                        why += (i ? "; " : "") + edges[path[i]][to]->At();
                    }
                    cycles.push_back(text + "game/" + start + " (" + why + ")");
                } else if (next > start && !onPath.count(next)) {
                    path.push_back(next);
                    onPath.insert(next);
                    walk(next);
                    onPath.erase(next);
                    path.pop_back();
                }
            }
        };
        walk(start);
    }
    return cycles;
}

// Every include that breaks a rule, as "file:line: includes header (why)", for the tree at `root`.
std::vector<std::string> LayeringViolations(const fs::path& root) {
    const std::vector<Include> includes = Includes(root);
    std::vector<std::string> found;
    for (const Include& inc : includes) {
        const std::string& file = inc.file;
        const std::string& header = inc.header;
        for (const Rule& rule : kRules)
            if (Below(file, rule.folder) && Below(header, rule.forbidden))
                found.push_back(inc.At() + " (" + rule.folder + " may not include " + rule.forbidden + ")");
        const std::string name = fs::path(header).filename().string();
        const bool sdl = name.rfind("SDL", 0) == 0 || Below(header, "SDL2/");
        bool allowed = false;
        for (const char* folder : kSdlFolders) allowed = allowed || Below(file, folder);
        if (sdl && !allowed) found.push_back(inc.At() + " (SDL only in platform/sdl/)");
        if (header.find("../") != std::string::npos || Below(header, "./"))
            found.push_back(inc.At() + " (paths from the source root, no ../)");
    }
    for (const std::string& cycle : GameFolderCycles(includes)) found.push_back("include cycle: " + cycle);
    return found;
}

TEST(Layering, TheSourceTreeIncludesDownwardsOnly) {
    EXPECT_THAT(LayeringViolations(VEXMOOR_SOURCE_DIR), ::testing::IsEmpty());
}

class LayeringTree : public ::testing::Test {
protected:
    const fs::path root = fs::temp_directory_path() / ("vexmoor_layering_" + std::to_string(::getpid()));
    void SetUp() override { fs::remove_all(root); }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    }
};

// A small tree with one file per case shows that each rule is enforced, and only where it applies.
TEST_F(LayeringTree, EachRuleIsCaughtWithItsFileAndLine) {
    Write("engine/a.cpp", "#include \"engine/ok.h\"\n#include \"game/battle/X.h\"\n");
    Write("engine/b.h", "  #  include <platform/headless/Y.h>\n");
    Write("engine/c.cpp", "// a comment naming #include \"app/Z.h\" is no include\n#include \"app/Z.h\"\n");
    Write("game/d.cpp", "#include \"engine/ok.h\"\n#include \"game/ok.h\"\n#include \"platform/sdl/W.h\"\n");
    Write("game/e.h", "#include \"app/Run.h\"\n");
    Write("app/f.cpp", "#include \"platform/sdl/W.h\"\n#include \"game/ok.h\"\n#include <SDL.h>\n");
    Write("platform/sdl/g.cpp", "#include <SDL.h>\n#include <SDL_mixer.h>\n#include \"engine/ok.h\"\n");
    Write("platform/headless/h.cpp", "#include <SDL2/SDL.h>\n");
    Write("tests/platform/sdl/i_test.cpp", "#include <SDL.h>\n");
    Write("tests/game/j_test.cpp", "#include \"game/ok.h\"\n#include \"SDL_ttf.h\"\n");
    Write("engine/notes.txt", "#include \"game/X.h\"\n");
    Write("platform/headless/k.cpp", "#include \"engine/ok.h\"\n#include \"game/battle/Names.h\"\n");
    Write("platform/sdl/l.h", "#include \"app/RunLoop.h\"\n#include \"platform/art/Painter.h\"\n");
    Write("platform/headless/m.cpp", "#include \"platform/sdl/Desktop.h\"\n");
    Write("platform/web/n.cpp", "#include \"platform/sdl/Desktop.h\"\n#include <emscripten.h>\n");
    Write("platform/sdl/o.cpp", "#include \"platform/web/WebMain.h\"\n");
    Write("platform/art/p.cpp",
          "#include \"engine/render/Look.h\"\n#include \"platform/sdl/SdlRenderer.h\"\n"
          "#include \"platform/web/Canvas.h\"\n#include <SDL_render.h>\n#include <emscripten/html5.h>\n");
    Write("game/battle/q.cpp", "#include \"../screens/Victory.h\"\n");
    Write("bench/r.cpp", "#include \"./Local.h\"\n#include \"tests/support/BattleRig.h\"\n");

    EXPECT_THAT(
        LayeringViolations(root),
        ::testing::UnorderedElementsAre(
            "engine/a.cpp:2: includes game/battle/X.h (engine/ may not include game/)",
            "engine/b.h:1: includes platform/headless/Y.h (engine/ may not include platform/)",
            "engine/c.cpp:2: includes app/Z.h (engine/ may not include app/)",
            "game/d.cpp:3: includes platform/sdl/W.h (game/ may not include platform/)",
            "game/e.h:1: includes app/Run.h (game/ may not include app/)",
            "app/f.cpp:3: includes SDL.h (SDL only in platform/sdl/)",
            "platform/headless/h.cpp:1: includes SDL2/SDL.h (SDL only in platform/sdl/)",
            "tests/game/j_test.cpp:2: includes SDL_ttf.h (SDL only in platform/sdl/)",
            "platform/headless/k.cpp:2: includes game/battle/Names.h (platform/ may not include game/)",
            "platform/sdl/l.h:1: includes app/RunLoop.h (platform/ may not include app/)",
            "platform/headless/m.cpp:1: includes platform/sdl/Desktop.h (platform/headless/ may not include "
            "platform/sdl/)",
            "platform/web/n.cpp:1: includes platform/sdl/Desktop.h (platform/web/ may not include "
            "platform/sdl/)",
            "platform/sdl/o.cpp:1: includes platform/web/WebMain.h (platform/sdl/ may not include "
            "platform/web/)",
            "platform/art/p.cpp:2: includes platform/sdl/SdlRenderer.h (platform/art/ may not include "
            "platform/sdl/)",
            "platform/art/p.cpp:3: includes platform/web/Canvas.h (platform/art/ may not include "
            "platform/web/)",
            "platform/art/p.cpp:4: includes SDL_render.h (SDL only in platform/sdl/)",
            "platform/art/p.cpp:5: includes emscripten/html5.h (platform/art/ may not include emscripten)",
            "game/battle/q.cpp:1: includes ../screens/Victory.h (paths from the source root, no ../)",
            "bench/r.cpp:1: includes ./Local.h (paths from the source root, no ../)"));
}

// Folders of game/ may include each other in one direction; a loop back, however long, is named with
// one include for each of its steps. Includes within a folder, or from outside game/, make none.
TEST_F(LayeringTree, AnIncludeCycleBetweenTheGamesFoldersIsNamedStepByStep) {
    Write("game/sound/FX.h", "#include \"engine/audio/AudioSource.h\"\n");
    Write("game/battle/State.cpp", "#include \"game/battle/Names.h\"\n#include \"game/sound/FX.h\"\n");
    Write("game/player/Ship.cpp", "#include \"game/battle/State.h\"\n#include \"game/sound/FX.h\"\n");
    Write("game/screens/Home.cpp", "#include \"game/player/Ship.h\"\n");
    Write("app/Run.cpp", "#include \"game/screens/Home.h\"\n#include \"game/player/Ship.h\"\n");
    Write("tests/game/x_test.cpp", "#include \"game/screens/Home.h\"\n");
    EXPECT_THAT(LayeringViolations(root), ::testing::IsEmpty());

    // Three loops: battle <-> player, player <-> screens, and enemies -> player -> screens -> enemies.
    Write("game/battle/Turns.cpp", "#include \"game/sound/FX.h\"\n\n#include \"game/player/Ship.h\"\n");
    Write("game/enemies/Chicken.cpp", "#include \"game/player/Ship.h\"\n");
    Write("game/screens/Pause.cpp", "#include \"game/enemies/Chicken.h\"\n");
    Write("game/player/Gun.cpp", "#include \"game/screens/Pause.h\"\n");
    EXPECT_THAT(
        LayeringViolations(root),
        ::testing::UnorderedElementsAre(
            "include cycle: game/battle -> game/player -> game/battle (game/battle/Turns.cpp:3: includes "
            "game/player/Ship.h; game/player/Ship.cpp:1: includes game/battle/State.h)",
            "include cycle: game/player -> game/screens -> game/player (game/player/Gun.cpp:1: includes "
            "game/screens/Pause.h; game/screens/Home.cpp:1: includes game/player/Ship.h)",
            "include cycle: game/enemies -> game/player -> game/screens -> game/enemies "
            "(game/enemies/Chicken.cpp:1: includes game/player/Ship.h; game/player/Gun.cpp:1: includes "
            "game/screens/Pause.h; game/screens/Pause.cpp:1: includes game/enemies/Chicken.h)"));
}

}  // namespace
