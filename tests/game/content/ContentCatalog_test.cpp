/*
 * Checks the content catalog against the shipped files and against damaged copies of them. Tests
 * that break files use BrokenCopy, which copies the content to a temporary folder and points the
 * catalog there, so the shipped files are never touched. The expected places are computed from the
 * edited text with LineAt and Count, so most edits to the content need no change here. The
 * catalog's directory is static, so each test sets it first and those that move it put it back.
 */
#include "game/content/ContentCatalog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "game/battle/Names.h"
#include "game/scenes/SceneCatalog.h"

namespace {
namespace fs = std::filesystem;

std::string Messages(const ContentErrors& errors) {
    std::string all;
    for (const ContentError& e : errors) all += e.Text() + "\n";
    return all;
}

// A file that cannot be opened gives an empty string; the searches that follow then fail their
// ASSERT instead of editing nothing.
std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const fs::path& p, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the catalog reads the
    // complete text afterwards.
    std::ofstream(p) << text;
}

// One more than the number of newlines before the offset: an offset in the first line gives 1.
int LineAt(const std::string& text, std::size_t offset) {
    return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(offset), '\n'));
}

// Occurrences of `what` that start in [from, to).
int Count(const std::string& text, std::size_t from, std::size_t to, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what, from); at != std::string::npos && at < to;
         at = text.find(what, at + 1))
        ++n;
    return n;
}

// A copy of the shipped content folder to break, with the catalog pointed at it.
struct BrokenCopy : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // Back to the default folder first, so that Directory() names the shipped content and not
        // a folder left set by another test.
        ContentCatalog::SetDirectory({});
        const fs::path shipped = ContentCatalog::Directory();
        // The process id keeps test processes that run side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("vexmoor-content-" + std::to_string(::getpid()));
        // A run that was killed may have left a folder with the same id, and copying onto existing
        // files would throw.
        fs::remove_all(dir);
        fs::copy(shipped, dir, fs::copy_options::recursive);
        ContentCatalog::SetDirectory(dir);
    }
    void TearDown() override {
        // The catalog is pointed away before the folder is deleted.
        ContentCatalog::SetDirectory({});
        fs::remove_all(dir);
    }
};

TEST(ContentCatalog, TheShippedContentHasNoProblems) {
    ContentCatalog::SetDirectory({});
    const ContentErrors errors = ContentCatalog::CheckAll(BuildBattleTemplates);
    EXPECT_TRUE(errors.empty()) << Messages(errors);
    ContentErrors none;
    for (int n = 1; n <= Scenes::kLevelCount; ++n)
        EXPECT_NE(ContentCatalog::Level(Scenes::Level(n), none), nullptr) << n;
    EXPECT_NE(ContentCatalog::Level(Scenes::Endless, none), nullptr);
    EXPECT_TRUE(none.empty());
}

TEST(ContentCatalog, BattleScenesHaveLevelFilesOtherScenesNone) {
    // The folder need not exist: LevelFile only builds a path from the scene name.
    ContentCatalog::SetDirectory("/somewhere");
    EXPECT_EQ(ContentCatalog::LevelFile("Level7"), fs::path("/somewhere/levels/Level7.toml"));
    EXPECT_EQ(ContentCatalog::LevelFile("Endless"), fs::path("/somewhere/levels/Endless.toml"));
    // Near misses: numbers outside 1 to 23, a leading zero, no number, and trailing text. None of
    // them may be taken for a level.
    for (const char* other : {"Main", "Map_Level", "Level0", "Level24", "Level07", "Level", "Level1x"})
        EXPECT_TRUE(ContentCatalog::LevelFile(other).empty()) << other;
    ContentErrors errors;
    // A scene without a level file gives null and no error, so a null result alone does not mean
    // that something failed.
    EXPECT_EQ(ContentCatalog::Level("Main", errors), nullptr);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(ContentCatalog::SceneOf(1), "Level1");
    EXPECT_EQ(ContentCatalog::SceneOf(23), "Level23");
    EXPECT_EQ(ContentCatalog::SceneOf(24), "Endless");
    ContentCatalog::SetDirectory({});
}

TEST_F(BrokenCopy, EveryProblemOfEveryFileIsReportedWithItsPlace) {
    // A negative spacing in level 7, wherever its first spawner spacing is.
    std::string level7 = Read(dir / "levels/Level7.toml");
    const std::size_t at = level7.find("timeSpawn = ");
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = level7.find('\n', at);
    // Only the text up to the line end is replaced, so line numbers do not shift.
    level7.replace(at, end - at, "timeSpawn = -1");
    Write(dir / "levels/Level7.toml", level7);
    // Counting the headers before the bad field gives its 1-based turn. The closing brackets keep
    // "[[turn]]" from matching "[[turn.spawner]]", and the spawner count starts at the last turn
    // header because spawners are numbered within their turn.
    const int turn = Count(level7, 0, at, "[[turn]]");
    const int spawner = Count(level7, level7.rfind("[[turn]]", at), at, "[[turn.spawner]]");
    // Level 12 loses its turns; the endless mode is missing; a tunable is misspelt.
    Write(dir / "levels/Level12.toml", "# emptied\n");
    fs::remove(dir / "levels/Endless.toml");
    std::string tunables = Read(dir / "tunables.toml");
    const std::size_t heath = tunables.find("Heath = 3");
    ASSERT_NE(heath, std::string::npos);
    tunables.replace(heath, 9, "Heth = 3");
    Write(dir / "tunables.toml", tunables);

    const ContentErrors errors = ContentCatalog::CheckAll(BuildBattleTemplates);
    // One error for each damaged file, levels in number order (7 before 12, unlike sorted file
    // names), then the endless mode, then the tunables.
    ASSERT_EQ(errors.size(), 4u) << Messages(errors);
    EXPECT_EQ(errors[0].Text(), "Level7.toml:" + std::to_string(LineAt(level7, at)) + ": turn " +
                                    std::to_string(turn) + ", spawner " + std::to_string(spawner) +
                                    ": timeSpawn must be a number >= 0");
    EXPECT_EQ(errors[1].Text(), "Level12.toml:1: no turns: at least one [[turn]] is needed");
    EXPECT_EQ(errors[2].file, "Endless.toml");
    EXPECT_NE(errors[2].message.find("cannot be read"), std::string::npos);
    EXPECT_EQ(errors[3].file, "tunables.toml");
    EXPECT_EQ(errors[3].line, LineAt(tunables, heath));
    EXPECT_NE(errors[3].message.find("unknown field Heth"), std::string::npos) << errors[3].message;

    ContentErrors again;
    // Loading one level reports only that level's problem, and the Level8 call below still
    // succeeds and adds nothing to the list.
    EXPECT_EQ(ContentCatalog::Level("Level7", again), nullptr);
    EXPECT_EQ(again.size(), 1u);
    EXPECT_NE(ContentCatalog::Level("Level8", again), nullptr);
}
// The tunables are checked against templates built without any level: a broken first level (the
// one a battle scene used to be built from for the check) reports its own problem and nothing else.
TEST_F(BrokenCopy, ABrokenLevelAddsNoProblemsOfTheTunables) {
    for (const char* level : {"Level1", "Endless"}) {
        const fs::path file = dir / "levels" / (std::string(level) + ".toml");
        const std::string original = Read(file);
        std::string broken = original;
        const std::size_t at = broken.find("speedChicken = ");
        ASSERT_NE(at, std::string::npos) << level;
        // Text where a number belongs: the file stays valid TOML and just this one field is wrong.
        broken.replace(at, broken.find('\n', at) - at, "speedChicken = \"fast\"");
        Write(file, broken);
        const ContentErrors errors = ContentCatalog::CheckAll(BuildBattleTemplates);
        ASSERT_EQ(errors.size(), 1u) << Messages(errors);
        EXPECT_EQ(errors[0].file, std::string(level) + ".toml");
        EXPECT_EQ(errors[0].line, LineAt(broken, at));
        EXPECT_NE(errors[0].message.find("speedChicken"), std::string::npos) << errors[0].message;
        // Restored before the next round, so that Endless is tested with Level1 intact and the
        // count of one error holds.
        Write(file, original);
    }
}
}  // namespace
