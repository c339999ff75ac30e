// The layers include downwards only: the engine knows nothing of the game, the platforms or the
// runner; the game nothing of the platforms or the runner; the art (platform/art) no backend; and only
// the desktop backend (and its tests) includes SDL, so the game can move to another platform without edits.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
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
    {"game/", "platform/"},
    {"game/", "app/"},
    // The art is every backend's: it knows no backend, nor the game above it.
    {"platform/art/", "platform/sdl/"},
    {"platform/art/", "platform/web/"},
    {"platform/art/", "game/"},
    {"platform/art/", "app/"},
};

// Where SDL may be included.
constexpr const char* kSdlFolders[] = {"platform/sdl/", "tests/platform/sdl/"};

bool Below(const std::string& path, const char* folder) {
    return path.rfind(folder, 0) == 0;
}

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc" || ext == ".inl";
}

// Every include that breaks a rule, as "file:line: includes header (why)", for the tree at `root`.
std::vector<std::string> LayeringViolations(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<std::string> found;
    for (const char* top : {"engine", "game", "platform", "app", "tests", "bench"}) {
        if (!fs::is_directory(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            const std::string file = entry.path().lexically_relative(root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const std::string header = m[1];
                const std::string at = file + ":" + std::to_string(number) + ": includes " + header;
                for (const Rule& rule : kRules)
                    if (Below(file, rule.folder) && Below(header, rule.forbidden))
                        found.push_back(at + " (" + rule.folder + " may not include " + rule.forbidden + ")");
                const std::string name = fs::path(header).filename().string();
                const bool sdl = name.rfind("SDL", 0) == 0 || Below(header, "SDL2/");
                bool allowed = false;
                for (const char* folder : kSdlFolders) allowed = allowed || Below(file, folder);
                if (sdl && !allowed) found.push_back(at + " (SDL only in platform/sdl/)");
                if (Below(file, "platform/art/") && name.rfind("emscripten", 0) == 0)
                    found.push_back(at + " (platform/art/ includes no browser)");
            }
        }
    }
    return found;
}

TEST(Layering, TheSourceTreeIncludesDownwardsOnly) {
    EXPECT_THAT(LayeringViolations(VEXMOOR_SOURCE_DIR), ::testing::IsEmpty());
}

// A small tree with one file per case shows that each rule is enforced, and only where it applies.
TEST(Layering, EachRuleIsCaught) {
    const fs::path root = fs::temp_directory_path() / ("vexmoor_layering_" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    write("engine/a.cpp", "#include \"engine/ok.h\"\n#include \"game/battle/X.h\"\n");
    write("engine/b.h", "  #  include <platform/headless/Y.h>\n");
    write("engine/c.cpp", "// a comment naming #include \"app/Z.h\" is no include\n#include \"app/Z.h\"\n");
    write("game/d.cpp", "#include \"engine/ok.h\"\n#include \"game/ok.h\"\n#include \"platform/sdl/W.h\"\n");
    write("game/e.h", "#include \"app/Run.h\"\n");
    write("app/f.cpp", "#include \"platform/sdl/W.h\"\n#include \"game/ok.h\"\n#include <SDL.h>\n");
    write("platform/sdl/g.cpp", "#include <SDL.h>\n#include <SDL_mixer.h>\n");
    write("platform/headless/h.cpp", "#include <SDL2/SDL.h>\n");
    write("tests/platform/sdl/i_test.cpp", "#include <SDL.h>\n");
    write("tests/game/j_test.cpp", "#include \"game/ok.h\"\n#include \"SDL_ttf.h\"\n");
    write("engine/notes.txt", "#include \"game/X.h\"\n");
    write("platform/art/k.cpp",
          "#include \"platform/art/ok.h\"\n#include \"platform/sdl/W.h\"\n#include <emscripten.h>\n");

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
            "platform/art/k.cpp:2: includes platform/sdl/W.h (platform/art/ may not include platform/sdl/)",
            "platform/art/k.cpp:3: includes emscripten.h (platform/art/ includes no browser)"));
    fs::remove_all(root);
}

}  // namespace
