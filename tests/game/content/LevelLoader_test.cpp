/*
 * Pins down what the level loader accepts and the exact message it gives for what it refuses. Two
 * valid texts, kLevel and kBossLevel, are parsed field by field; the tables kBroken and
 * kBrokenBoss then replace one line of them through WithLine, and the parameterised tests compare
 * the first error with the expected one. Line numbers in the tables and messages refer to those
 * two texts, so adding or removing a line in either means renumbering its cases. BigLevel
 * generates large levels for the limits at the end.
 */
#include "game/content/LevelLoader.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// A small valid level. Cases below break one thing in it (by replacing a line or adding lines) and
// expect exactly the message a designer would read.
constexpr const char* kLevel = R"(# two turns
[paths]
top = [[0.0, 6.9]]
swoop = [[-4.2, 5.2], [-2.2, 0.6]]

[[turn]]
  [turn.formation]
  timeHunt = 1.4
  HeSovy = 1.0
  [[turn.spawner]]
  lastSpawnChicken = true
  timeSpawn = 0.7
  speedChicken = 3.0
  enemyPrefab = ["chicken.red", "chicken.blue"]
  numberWave = [1, 2]
  waypoints = ["top", [-0.8, 3.6]]
  waypoints2 = ["swoop", [0.0, 3.6]]

[[turn]]
  [[turn.spawner]]
  HeathChicken = 3
  loop = true
  enemyPrefab = ["stone"]
  numberWave = [7]
  waypoints7 = [[-4.0, 0.6], [3.0, 0.6], [-3.0, 0.0]]
  [[turn.spawner]]
  lastSpawnChicken = true
  timeBeginWaves = 4.5
  huntAlone = true
  enemyPrefab = ["chicken.green"]
  numberWave = [3]
  waypoints3 = [[1.8, 6.9], [1.8, 3.0]]
)";

// A boss level: the boss, its patterns, and a turn that releases it with a shooting formation.
constexpr const char* kBossLevel = R"([[boss]]
kind = "boss.hen"
Heath = 90
scoreBonus = 5000
  [[boss.pattern]]
  valueStypeGun = 1
  fireRate = 1.6
  speedBullet = 2.2
  totalBullet = 2
  [[boss.pattern]]
  valueStypeGun = 12
  chasing = true

[[turn]]
  [turn.formation]
  checkHunt = false
    [turn.formation.shooter]
    timeSpawnBullet = 0.8
    minSpeedBullet = 2.0
    maxSpeedBullet = 3.0
    rateSpawn = 40
    rateSpawnItem = -1
    MaxPowerSpawn = 0
  [[turn.spawner]]
  lastSpawnChicken = true
  enemyPrefab = ["boss.hen", "chicken.red"]
  numberWave = [1, 1]
  waypoints = [[0.0, 7.4], [0.0, 3.4]]
)";

// `base` (kLevel unless given) with line `line` (1-based) replaced by `text` (which may hold several
// lines, or none).
std::string WithLine(int line, const std::string& text, const char* base = kLevel) {
    // Copies line by line, putting the text in place of the chosen line and ending each with a
    // newline. An empty text therefore leaves a blank line and later numbers stay the same, while
    // a text of two lines moves what follows down by one. A line number past the end changes
    // nothing.
    std::string out;
    int n = 1;
    std::size_t start = 0;
    const std::string level = base;
    while (start < level.size()) {
        std::size_t end = level.find('\n', start);
        if (end == std::string::npos) end = level.size();
        out += n == line ? text : level.substr(start, end - start);
        out += '\n';
        start = end + 1;
        ++n;
    }
    return out;
}

std::string Messages(const ContentErrors& errors) {
    std::string all;
    for (const ContentError& e : errors) all += e.Text() + "\n";
    return all;
}

TEST(LevelLoader, ReadsEveryFieldAndSplicesNamedPaths) {
    ContentErrors errors;
    auto level = ParseLevel(kLevel, "Level7.toml", errors);
    // Stops here when parsing failed, since everything below dereferences the level.
    ASSERT_TRUE(level) << Messages(errors);
    // The level's name is the file name without its extension.
    EXPECT_EQ(level->name, "Level7");
    ASSERT_EQ(level->turns.size(), 2u);

    const TurnData& first = level->turns[0];
    EXPECT_FLOAT_EQ(first.formation.timeHunt, 1.4f);
    EXPECT_FLOAT_EQ(first.formation.HeSovy, 1.0f);
    EXPECT_FLOAT_EQ(first.formation.timeBeginHunt, FormationData{}.timeBeginHunt);  // not given: the default
    ASSERT_EQ(first.spawners.size(), 1u);
    const SpawnerData& s = first.spawners[0];
    EXPECT_TRUE(s.lastSpawnChicken);
    EXPECT_FLOAT_EQ(s.timeSpawn, 0.7f);
    EXPECT_FLOAT_EQ(s.speedChicken, 3.0f);
    EXPECT_FLOAT_EQ(s.timeBeginWaves, SpawnerData{}.timeBeginWaves);
    ASSERT_EQ(s.waves.size(), 2u);
    EXPECT_EQ(s.waves[0].enemy, "chicken.red");
    EXPECT_EQ(s.waves[0].numberWave, 1);
    EXPECT_EQ(s.waves[1].enemy, "chicken.blue");
    EXPECT_EQ(s.waves[1].numberWave, 2);
    using V = engine::Vector2;
    // Path numbers count from 1 and the array from 0, so numberWave 1 selects waypoints[0]. The
    // name "top" is replaced by its single point and "swoop" by its two, each followed by the
    // point written in place, which gives paths of 2 and 3 points. A path that is not given stays
    // empty.
    EXPECT_EQ(s.waypoints[0], (std::vector<V>{{0.0f, 6.9f}, {-0.8f, 3.6f}}));
    EXPECT_EQ(s.waypoints[1], (std::vector<V>{{-4.2f, 5.2f}, {-2.2f, 0.6f}, {0.0f, 3.6f}}));
    EXPECT_TRUE(s.waypoints[2].empty());

    const TurnData& second = level->turns[1];
    ASSERT_EQ(second.spawners.size(), 2u);
    EXPECT_EQ(second.spawners[0].HeathChicken, 3);
    EXPECT_TRUE(second.spawners[0].loop);
    EXPECT_FALSE(second.spawners[0].lastSpawnChicken);
    // waypoints7 lands at index 6, the last of the seven paths.
    EXPECT_EQ(second.spawners[0].waypoints[6].size(), 3u);
    EXPECT_TRUE(second.spawners[1].huntAlone);
    EXPECT_EQ(second.spawners[1].waves[0].numberWave, 3);
}

TEST(LevelLoader, ReadsBossesWithTheirPatternsAndTheFormationsShooter) {
    ContentErrors errors;
    auto level = ParseLevel(kBossLevel, "Level5.toml", errors);
    ASSERT_TRUE(level) << Messages(errors);
    ASSERT_EQ(level->bosses.size(), 1u);
    const BossData& boss = level->bosses[0];
    EXPECT_EQ(boss.kind, "boss.hen");
    EXPECT_EQ(boss.Heath, 90);
    EXPECT_EQ(boss.scoreBonus, 5000);
    ASSERT_EQ(boss.patterns.size(), 2u);
    EXPECT_EQ(boss.patterns[0].valueStypeGun, 1);
    EXPECT_FLOAT_EQ(boss.patterns[0].fireRate, 1.6f);
    EXPECT_FLOAT_EQ(boss.patterns[0].speedBullet, 2.2f);
    EXPECT_EQ(boss.patterns[0].totalBullet, 2);
    EXPECT_FALSE(boss.patterns[0].chasing);
    EXPECT_EQ(boss.patterns[1].valueStypeGun, 12);
    EXPECT_TRUE(boss.patterns[1].chasing);
    // The second pattern gives no totalBullet, so it keeps the struct's default and does not
    // inherit the 2 of the pattern before it.
    EXPECT_EQ(boss.patterns[1].totalBullet, BossPatternData{}.totalBullet);

    const FormationData& f = level->turns[0].formation;
    EXPECT_FALSE(f.checkHunt);
    EXPECT_FLOAT_EQ(f.shooter.timeSpawnBullet, 0.8f);
    EXPECT_FLOAT_EQ(f.shooter.minSpeedBullet, 2.0f);
    EXPECT_FLOAT_EQ(f.shooter.maxSpeedBullet, 3.0f);
    EXPECT_EQ(f.shooter.rateSpawn, 40);
    // rateSpawnItem accepts -1, although rateSpawn must be from 0 to 100; a field left out, like
    // rateSpawnPower, keeps its default.
    EXPECT_EQ(f.shooter.rateSpawnItem, -1);
    EXPECT_EQ(f.shooter.rateSpawnPower, ShooterData{}.rateSpawnPower);
    EXPECT_EQ(f.shooter.MaxPowerSpawn, 0);
    EXPECT_EQ(level->turns[0].spawners[0].waves[0].enemy, "boss.hen");
}

// One broken version of kBossLevel: line is the 1-based line to replace, text what goes there and
// message the complete first error, with file and place. The what string also becomes the test's
// name, so it must be unique within the table.
struct BrokenBossCase {
    const char* what;
    int line;
    const char* text;
    const char* message;
};

class BrokenBossLevel : public ::testing::TestWithParam<BrokenBossCase> {};

TEST_P(BrokenBossLevel, IsRefusedWithFileLineFieldAndExpectation) {
    const BrokenBossCase& c = GetParam();
    ContentErrors errors;
    EXPECT_FALSE(ParseLevel(WithLine(c.line, c.text, kBossLevel), "Level5.toml", errors));
    ASSERT_FALSE(errors.empty());
    // Only the first error is compared, since one broken line can upset others that depend on it;
    // the full list is printed on a mismatch.
    EXPECT_EQ(errors.front().Text(), c.message) << Messages(errors);
}

const BrokenBossCase kBrokenBoss[] = {
    {"pattern out of range", 6, "  valueStypeGun = 15",
     "Level5.toml:6: boss 1, pattern 1: valueStypeGun must be an integer from 1 to 14"},
    {"pattern missing", 11, "  speedBullet = 3",
     "Level5.toml:10: boss 1, pattern 2: missing valueStypeGun (an integer from 1 to 14)"},
    {"no fire rate", 7, "  fireRate = 0", "Level5.toml:7: boss 1, pattern 1: fireRate must be a number > 0"},
    {"boss without health", 3, "Heath = 0", "Level5.toml:3: boss 1: Heath must be an integer >= 1"},
    {"kind without the prefix", 2, "kind = \"hen\"",
     "Level5.toml:2: boss 1: kind must be \"boss.\" and a short lower-case name (\"boss.hen\")"},
    {"release of an undeclared boss", 26, "  enemyPrefab = [\"boss.goose\", \"chicken.red\"]",
     "Level5.toml:26: turn 1, spawner 1: enemyPrefab entry 1 must be an enemy kind (chicken.red, "
     "chicken.blue, "
     "chicken.green, stone, boss.hen)"},
    {"fire chance above 100", 21, "    rateSpawn = 140",
     "Level5.toml:21: turn 1, formation, shooter: rateSpawn must be an integer from 0 to 100"},
    {"speed range upside down", 20, "    maxSpeedBullet = 1.0",
     "Level5.toml:20: turn 1, formation, shooter: maxSpeedBullet must be at least minSpeedBullet"},
    {"misspelt shooter field", 22, "    rateSpawnIten = 3",
     "Level5.toml:22: turn 1, formation, shooter: unknown field \"rateSpawnIten\" (did you mean "
     "rateSpawnItem?)"},
};

// GoogleTest allows only letters, digits and underscores in a parameter's name, so other
// characters become underscores: "no fire rate" turns into no_fire_rate.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenBossLevel, ::testing::ValuesIn(kBrokenBoss),
                         [](const ::testing::TestParamInfo<BrokenBossCase>& p) {
                             std::string name;
                             for (const char* c = p.param.what; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(LevelLoader, ABossNeedsPatterns) {
    ContentErrors errors;
    std::string text = kBossLevel;
    // Replaces everything before the first turn with a boss that has only a kind. The turn still
    // releases boss.hen, so the declaration must stay for the missing patterns to be the single
    // error; leaving out Heath is no error, as it has a default.
    text.replace(0, text.find("[[turn]]"), "[[boss]]\nkind = \"boss.hen\"\n\n");
    EXPECT_FALSE(ParseLevel(text, "Level5.toml", errors));
    ASSERT_EQ(errors.size(), 1u) << Messages(errors);
    EXPECT_EQ(errors[0].Text(),
              "Level5.toml:1: boss 1: no patterns: at least one [[boss.pattern]] is needed");
}

struct BrokenCase {
    const char* what;
    int line;             // the line of kLevel to replace
    const char* text;     // what to put there
    const char* message;  // the first (often only) message expected
};

class BrokenLevel : public ::testing::TestWithParam<BrokenCase> {};

// Runs each entry of kBroken against kLevel: the level must be refused, and the first error must
// match word for word.
TEST_P(BrokenLevel, IsRefusedWithFileLineFieldAndExpectation) {
    const BrokenCase& c = GetParam();
    ContentErrors errors;
    auto level = ParseLevel(WithLine(c.line, c.text), "Level7.toml", errors);
    EXPECT_FALSE(level);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().Text(), c.message) << Messages(errors);
}

const BrokenCase kBroken[] = {
    {"negative time", 12, "  timeSpawn = -1",
     "Level7.toml:12: turn 1, spawner 1: timeSpawn must be a number >= 0"},
    {"text for a number", 12, "  timeSpawn = \"slow\"",
     "Level7.toml:12: turn 1, spawner 1: timeSpawn must be a number >= 0"},
    {"nan", 12, "  timeSpawn = nan", "Level7.toml:12: turn 1, spawner 1: timeSpawn must be a number >= 0"},
    {"huge", 12, "  timeSpawn = 1e9",
     "Level7.toml:12: turn 1, spawner 1: timeSpawn = 1e+09 is out of range (at most 1e+06 either way)"},
    {"zero speed", 13, "  speedChicken = 0",
     "Level7.toml:13: turn 1, spawner 1: speedChicken must be a number > 0"},
    {"fractional health", 21, "  HeathChicken = 1.5",
     "Level7.toml:21: turn 2, spawner 1: HeathChicken must be an integer >= 1"},
    {"flag as number", 29, "  huntAlone = 1",
     "Level7.toml:29: turn 2, spawner 2: huntAlone must be true or false"},
    {"misspelt field", 12, "  timeSpwan = 0.7",
     "Level7.toml:12: turn 1, spawner 1: unknown field \"timeSpwan\" (did you mean timeSpawn?)"},
    {"formation value", 8, "  timeHunt = 0",
     "Level7.toml:8: turn 1, formation: timeHunt must be a number > 0"},
    {"small slot table", 8, "  slots = 20",
     "Level7.toml:8: turn 1, formation: slots must be an integer from 35 to 1000"},
    {"unknown kind", 14, "  enemyPrefab = [\"chicken.red\", \"chiken.blue\"]",
     "Level7.toml:14: turn 1, spawner 1: enemyPrefab entry 2 must be an enemy kind (chicken.red, "
     "chicken.blue, "
     "chicken.green, stone)"},
    {"path number out of range", 15, "  numberWave = [1, 8]",
     "Level7.toml:15: turn 1, spawner 1: numberWave entry 2 must be an integer from 1 to 7"},
    {"path number without its path", 15, "  numberWave = [1, 4]",
     "Level7.toml:15: turn 1, spawner 1: numberWave entry 2 = 4 selects waypoints4, which this spawner does "
     "not "
     "have"},
    {"release list lengths differ", 15, "  numberWave = [1]",
     "Level7.toml:15: turn 1, spawner 1: numberWave must have one path number per enemyPrefab entry (1 for "
     "2)"},
    {"no release list", 14, "", "Level7.toml:10: turn 1, spawner 1: missing enemyPrefab (an array)"},
    {"empty release list", 14, "  enemyPrefab = []",
     "Level7.toml:14: turn 1, spawner 1: enemyPrefab must list at least one enemy kind (chicken.red, "
     "chicken.blue, "
     "chicken.green, stone)"},
    {"unknown path name", 17, "  waypoints2 = [\"swop\", [0.0, 3.6]]",
     "Level7.toml:17: turn 1, spawner 1: waypoints2 entry 1: no path named \"swop\" in [paths]"},
    {"one-point path", 16, "  waypoints = [[0.0, 3.6]]",
     "Level7.toml:16: turn 1, spawner 1: waypoints must have at least two points"},
    {"bad point", 16, "  waypoints = [[0.0, 6.9], [1.0]]",
     "Level7.toml:16: turn 1, spawner 1: waypoints entry 2 must be a point [x, y] of two numbers from -100 "
     "to 100 "
     "or the name of a path in [paths]"},
    {"far point", 16, "  waypoints = [[0.0, 6.9], [500.0, 1.0]]",
     "Level7.toml:16: turn 1, spawner 1: waypoints entry 2 must be a point [x, y] of two numbers from -100 "
     "to 100 "
     "or the name of a path in [paths]"},
    {"bad library path", 4, "swoop = [[-4.2, 5.2], \"x\"]",
     "Level7.toml:4: paths: swoop must be an array of one or more points [x, y], each two numbers from -100 "
     "to "
     "100"},
    {"no spawner completes the turn", 11, "  lastSpawnChicken = false",
     "Level7.toml:6: turn 1: exactly one spawner must have lastSpawnChicken = true (it completes the turn); "
     "found 0"},
    {"two spawners complete the turn", 22, "  lastSpawnChicken = true",
     "Level7.toml:19: turn 2: exactly one spawner must have lastSpawnChicken = true (it completes the turn); "
     "found 2"},
    {"a release after the turn is spawned", 22, "  timeBeginWaves = 5.0",
     "Level7.toml:20: turn 2, spawner 1: its last release comes at up to 5.03 s, but spawner 2 "
     "(lastSpawnChicken) completes the turn at 4.50 s: every release must come before that (start earlier, "
     "release faster or fewer)"},
    {"a dive at a chicken still coming in", 13, "  speedChicken = 1.0",
     "Level7.toml:10: turn 1, spawner 1: release 2 (chicken.blue) starts the last leg of its path at up to "
     "6.32 s, but the dives begin at 3.20 s (spawner 1's last release plus timeBeginHunt): raise "
     "timeBeginHunt "
     "above 5.12 s or bring it in sooner"},
    {"a turn without spawners", 19, "[[turn]]\n[[turn]]",
     "Level7.toml:19: turn 2: no spawners: at least one [[turn.spawner]] is needed"},
    {"outside ASCII", 13, "  speedChicken = 2.5  # \u00b10.5",
     "Level7.toml:13: a character outside ASCII: content files are plain ASCII"},
    {"not TOML", 3, "top = [[0.0, 6.9]",
     "Level7.toml:4: not valid TOML: Error while parsing array: expected comma or closing ']', saw 's'"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BrokenLevel, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenCase>& p) {
                             std::string name;
                             for (const char* c = p.param.what; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(LevelLoader, ALevelWithoutTurnsIsAnErrorNotAnInstantVictory) {
    ContentErrors errors;
    EXPECT_FALSE(ParseLevel("# nothing yet\n[paths]\n", "Level9.toml", errors));
    // Just one error: an empty [paths] table is allowed and adds none of its own.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Text(), "Level9.toml:1: no turns: at least one [[turn]] is needed");
}

TEST(LevelLoader, ReportsEveryProblemOfTheFileInLineOrder) {
    std::string text = WithLine(12, "  timeSpawn = -1");
    text.replace(text.find("  timeHunt = 1.4"), 16, "  timeHunt = -2");
    text += "  bogus = 1\n";  // a stray field of the last spawner, line 33
    ContentErrors errors;
    EXPECT_FALSE(ParseLevel(text, "L.toml", errors));
    ASSERT_EQ(errors.size(), 3u) << Messages(errors);
    EXPECT_EQ(errors[0].line, 8);
    EXPECT_EQ(errors[1].line, 12);
    EXPECT_EQ(errors[2].Text(), "L.toml:33: turn 2, spawner 2: unknown field \"bogus\"");
}

TEST(LevelLoader, TurnsMustBeAnArrayOfTables) {
    ContentErrors errors;
    // Single brackets make turn one table instead of an array. That is the only error: neither the
    // field inside nor the lack of turns is reported on top of it.
    EXPECT_FALSE(ParseLevel("[turn]\ntimeSpawn = 1\n", "Level2.toml", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Text(), "Level2.toml:1: turn must be written as [[turn]] tables");
}

TEST(LevelLoader, AMissingFileIsReportedByName) {
    ContentErrors errors;
    EXPECT_FALSE(LoadLevelFile("/nonexistent/Level3.toml", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "Level3.toml");
    EXPECT_EQ(errors[0].line, 0);
    EXPECT_NE(errors[0].message.find("cannot be read"), std::string::npos);
}
}  // namespace

namespace {
// A level of `turns` turns, each with `spawners` spawners releasing `releases` red chickens.
std::string BigLevel(int turns, int spawners, int releases) {
    std::string names, waves;
    for (int i = 0; i < releases; ++i) {
        names += std::string(i ? ", " : "") + "\"chicken.red\"";
        waves += std::string(i ? ", " : "") + "1";
    }
    std::string text;
    for (int t = 0; t < turns; ++t) {
        text += "[[turn]]\n  [turn.formation]\n  checkHunt = false\n";
        for (int s = 0; s < spawners; ++s) {
            text += "  [[turn.spawner]]\n";
            // The turn is complete with its last spawner, whose releases come after every other one.
            if (s == spawners - 1) text += "  lastSpawnChicken = true\n  timeBeginWaves = 10000.0\n";
            text += "  enemyPrefab = [" + names + "]\n  numberWave = [" + waves +
                    "]\n  waypoints = [[0.0, 6.9], [0.0, 3.0]]\n";
        }
    }
    return text;
}

// More than the game can run at full frame rate is refused with its place; the limit itself loads.
TEST(LevelLimits, TooManyEnemiesInATurnOrSpawnersInALevelAreRefused) {
    // The sums below need an enemy limit that is even and a spawner limit that divides by 4. With
    // a limit of 100, for example, two spawners of 50 reach it exactly, and two of 51 make the 102
    // that the message must name.
    const int enemies = LevelLimits::kEnemiesPerTurn;
    ContentErrors errors;
    // The text after << is evaluated only when the expectation fails, so errors[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(ParseLevel(BigLevel(1, 2, enemies / 2), "Big.toml", errors)) << errors[0].Text();
    errors.clear();
    EXPECT_FALSE(ParseLevel(BigLevel(2, 2, enemies / 2 + 1), "Big.toml", errors));
    // The limit holds per turn, so each of the two oversized turns gets its own error.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].Text().find("turn 1: the turn releases " + std::to_string(enemies + 2) + " enemies"),
              std::string::npos)
        << errors[0].Text();
    EXPECT_GT(errors[0].line, 0);

    const int spawners = LevelLimits::kSpawnersPerLevel;
    errors.clear();
    // Four spawners a turn with one release each keep the enemies per turn low, so only the
    // level's total of spawners is put to the test. One turn more adds 4 to it and gives a single
    // error for the whole level.
    EXPECT_TRUE(ParseLevel(BigLevel(spawners / 4, 4, 1), "Many.toml", errors)) << errors[0].Text();
    errors.clear();
    EXPECT_FALSE(ParseLevel(BigLevel(spawners / 4 + 1, 4, 1), "Many.toml", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].Text().find("the level has " + std::to_string(spawners / 4 * 4 + 4) + " spawners"),
              std::string::npos)
        << errors[0].Text();
}
}  // namespace
