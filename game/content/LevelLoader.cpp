/*
 * Turns a level file into a LevelData or a list of problems. The file is read under a size limit,
 * parsed as TOML and walked in a fixed order: named paths, then bosses, then turns, because turns
 * refer to both. The readers share one error list and mostly carry on after a problem, so one run
 * can report many. The bool results steer checks inside a turn or table, but whether the level is
 * returned depends on that list not having grown. Limits that span several tables, such as enemies
 * per turn and spawners per level, are checked once the parts have been read.
 */
#include "game/content/LevelLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/SafeFile.h"
#include "game/content/TomlReader.h"
#include "game/content/TurnTiming.h"

namespace {
using engine::Vector2;

// Paths stay near the view (x ±3.4, y ±6); anything far beyond is a typing mistake.
constexpr double kMaxCoordinate = 100.0;
// A larger file is not a level.
constexpr std::size_t kMaxFileBytes = 4u << 20;

// No built-in enemy kind starts with this, so a boss kind cannot clash with one of them.
constexpr std::string_view kBossPrefix = "boss.";
constexpr std::string_view kEnemyKinds[] = {EnemyKinds::ChickenRed, EnemyKinds::ChickenBlue,
                                            EnemyKinds::ChickenGreen, EnemyKinds::Stone};

// The kinds a release may name: the enemy kinds, then this level's bosses.
std::string KindList(const std::vector<std::string>& bosses) {
    std::string list;
    for (std::string_view k : kEnemyKinds) list += (list.empty() ? "" : ", ") + std::string(k);
    // The separator can go in front unconditionally here, since the built-in kinds have already
    // filled the list.
    for (const std::string& k : bosses) list += ", " + k;
    return list;
}

std::string PathKey(int number) {
    // The first path has no number in its key: 1 gives "waypoints", 2 gives "waypoints2".
    return number == 1 ? "waypoints" : "waypoints" + std::to_string(number);
}

// Points of one [paths] entry. A single point is enough, because an entry may be just a piece of a
// longer path; the minimum of two is checked where the path is used.
struct NamedPath {
    std::vector<Vector2> points;
};
using PathLibrary = std::map<std::string, NamedPath, std::less<>>;

// [x, y]: two numbers near the view.
bool ReadPoint(const toml::node& n, Vector2& out) {
    const auto* a = n.as_array();
    // Exactly two elements are required. On any failure out is left as it was, and the caller
    // reports the problem, since it knows which entry this is.
    if (!a || a->size() != 2) return false;
    double x = 0, y = 0;
    if (!NumberOf((*a)[0], x) || !NumberOf((*a)[1], y)) return false;
    if (std::fabs(x) > kMaxCoordinate || std::fabs(y) > kMaxCoordinate) return false;
    out = {float(x), float(y)};
    return true;
}

std::string PointExpected() {
    return "a point [x, y] of two numbers from -" + std::to_string(int(kMaxCoordinate)) + " to " +
           std::to_string(int(kMaxCoordinate));
}

// A path: the name of a [paths] entry, or an array whose elements are points or names of [paths]
// entries (their points spliced in), e.g. ["swoopLeft", [-1.6, 4.4]].
bool ReadPath(TomlReader& r, std::string_view key, const toml::node& n, const PathLibrary& library,
              std::vector<Vector2>& out) {
    // Appends the points of a named entry to out. The node must be a string, as it is dereferenced
    // unchecked; both callers test for that first.
    auto splice = [&](const toml::node& name, std::string_view label) {
        const std::string_view s = name.as_string()->get();
        auto it = library.find(s);
        if (it == library.end()) {
            r.Error(&name, std::string(label) + ": no path named \"" + std::string(s) + "\" in [paths]");
            return false;
        }
        // The points are copied, so several spawners can use the same named path.
        out.insert(out.end(), it->second.points.begin(), it->second.points.end());
        return true;
    };
    bool ok = true;
    if (n.is_string()) {
        ok = splice(n, key);
    } else if (const auto* a = n.as_array()) {
        for (std::size_t k = 0; k < a->size(); ++k) {
            const toml::node& e = (*a)[k];
            const std::string label = std::string(key) + " entry " + std::to_string(k + 1);
            if (e.is_string()) {
                // The call stands left of && so that it runs, and reports, even after an earlier
                // entry has failed.
                ok = splice(e, label) && ok;
                continue;
            }
            Vector2 p;
            if (!ReadPoint(e, p)) {
                r.Error(&e, label + " must be " + PointExpected() + " or the name of a path in [paths]");
                ok = false;
                continue;
            }
            out.push_back(p);
        }
    } else {
        r.Error(&n, std::string(key) + " must be an array of points [x, y] or the name of a path in [paths]");
        return false;
    }
    // Counted after splicing: a one-point entry plus one written point makes two and passes.
    // Skipped when an entry was bad, because the count would then be short for a reason already
    // reported.
    if (ok && out.size() < 2) {
        r.Error(&n, std::string(key) + " must have at least two points");
        ok = false;
    }
    return ok;
}

PathLibrary ReadLibrary(TomlReader& root) {
    PathLibrary library;
    const toml::table* paths = root.Table("paths");
    // Named paths are optional; without the table the library is empty and any name used in a
    // spawner is reported there.
    if (!paths) return library;
    TomlReader r(*paths, "paths", root.File(), root.Errors());
    for (const auto& [key, value] : *paths) {
        const std::string name(key.str());
        // The returned node is dropped, as value already refers to it; the call is there so that
        // the reader has been asked for this name before Finish.
        r.Node(name);
        const auto* a = value.as_array();
        NamedPath path;
        bool ok = a && !a->empty();
        if (a)
            for (const toml::node& e : *a) {
                Vector2 p;
                if (!ReadPoint(e, p)) {
                    ok = false;
                    // Stops at the first bad point, so an entry gets one message however many of
                    // its points are wrong.
                    break;
                }
                path.points.push_back(p);
            }
        if (!ok) {
            r.Error(&value, name + " must be an array of one or more points [x, y], each two numbers from -" +
                                std::to_string(int(kMaxCoordinate)) + " to " +
                                std::to_string(int(kMaxCoordinate)));
            // A bad entry is left out of the library, so a spawner that names it gets a "no path
            // named" message as well.
            continue;
        }
        library.emplace(name, std::move(path));
    }
    r.Finish();
    return library;
}

// `key` must be an array of tables ([[key]] headers), one or more.
const toml::array* TablesAt(TomlReader& r, std::string_view key, std::string_view header) {
    const toml::node* n = r.Node(key);
    if (!n) {
        // The key and the header can differ: for the key "spawner" under a turn the text reads "no
        // spawners: at least one [[turn.spawner]] is needed".
        r.Error(nullptr,
                "no " + std::string(key) + "s: at least one [[" + std::string(header) + "]] is needed");
        return nullptr;
    }
    const auto* a = n->as_array();
    // This test covers the whole array, which is what lets callers dereference as_table() on its
    // elements without checking.
    if (!a || !a->is_array_of_tables()) {
        r.Error(n, std::string(key) + " must be written as [[" + std::string(header) + "]] tables");
        return nullptr;
    }
    if (a->empty()) {
        r.Error(n, "no " + std::string(key) + "s: at least one [[" + std::string(header) + "]] is needed");
        return nullptr;
    }
    return a;
}

bool ReadShooter(TomlReader& formation, ShooterData& d) {
    const toml::table* t = formation.Table("shooter");
    // Table gives null both for a missing key and for a value that is not a table. Looking in the
    // source tells them apart: missing counts as success, anything else as failure.
    if (!t) return formation.Source().get("shooter") == nullptr;  // absent: the defaults
    TomlReader r(*t, formation.Where() + ", shooter", formation.File(), formation.Errors());
    bool ok = true;
    // In this chain the read comes before && ok, so one bad value does not stop the remaining keys
    // from being read and checked.
    ok = r.Float("timeSpawnBullet", d.timeSpawnBullet, NumberRule::Above(0)) && ok;
    ok = r.Float("minSpeedBullet", d.minSpeedBullet, NumberRule::Above(0)) && ok;
    ok = r.Float("maxSpeedBullet", d.maxSpeedBullet, NumberRule::Above(0)) && ok;
    ok = r.Int("rateSpawn", d.rateSpawn, NumberRule::Between(0, 100)) && ok;
    // A drop happens when a roll of 0 to 99 is not above the value, so -1 turns drops off, 7 means
    // 8 rolls in 100, and 99 means every roll.
    ok = r.Int("rateSpawnItem", d.rateSpawnItem, NumberRule::Between(-1, 99)) && ok;
    ok = r.Int("rateSpawnPower", d.rateSpawnPower, NumberRule::Between(-1, 99)) && ok;
    ok = r.Int("MaxPowerSpawn", d.MaxPowerSpawn, NumberRule::AtLeast(0)) && ok;
    // Compared after both reads because either may still be the default: a file that sets just
    // minSpeedBullet = 4 fails against the default maximum of 3.2.
    if (ok && d.maxSpeedBullet < d.minSpeedBullet) {
        // Places the message on the maximum if the file has it, else on the minimum. One of them
        // is present, since the two defaults (2.0 and 3.2) agree with each other.
        r.Error(r.Node("maxSpeedBullet") ? r.Node("maxSpeedBullet") : r.Node("minSpeedBullet"),
                "maxSpeedBullet must be at least minSpeedBullet");
        ok = false;
    }
    r.Finish();
    return ok;
}

bool ReadFormation(TomlReader& turn, FormationData& f) {
    const toml::table* t = turn.Table("formation");
    if (!t) return turn.Source().get("formation") == nullptr;  // absent: the defaults
    TomlReader r(*t, turn.Where() + ", formation", turn.File(), turn.Errors());
    bool ok = true;
    ok = r.Bool("checkHunt", f.checkHunt) && ok;
    ok = r.Bool("willSpawnBullet", f.willSpawnBullet) && ok;
    ok = r.Float("timeHunt", f.timeHunt, NumberRule::Above(0)) && ok;
    ok = r.Float("timeBeginHunt", f.timeBeginHunt, NumberRule::AtLeast(0)) && ok;
    ok = r.Float("HeSovy", f.HeSovy, NumberRule::Above(0)) && ok;
    ok = r.Float("HeSoElapse_time", f.HeSoElapse_time, NumberRule::Above(0)) && ok;
    ok = r.Int("slots", f.slots, NumberRule::Between(35, 1000)) && ok;
    ok = r.Float("sway", f.sway, NumberRule::Between(0, 3)) && ok;
    // Passing this reader on lets the shooter extend its place text, giving for example "turn 2,
    // formation, shooter".
    ok = ReadShooter(r, f.shooter) && ok;
    r.Finish();
    return ok;
}

bool ReadSpawner(TomlReader& r, const PathLibrary& library, const std::vector<std::string>& bosses,
                 SpawnerData& s) {
    bool ok = true;
    ok = r.Float("timeBeginWaves", s.timeBeginWaves, NumberRule::AtLeast(0)) && ok;
    ok = r.Float("timeSpawn", s.timeSpawn, NumberRule::AtLeast(0)) && ok;
    ok = r.Float("speedChicken", s.speedChicken, NumberRule::Above(0)) && ok;
    ok = r.Int("HeathChicken", s.HeathChicken, NumberRule::AtLeast(1)) && ok;
    ok = r.Bool("lastSpawnChicken", s.lastSpawnChicken) && ok;
    ok = r.Bool("loop", s.loop) && ok;
    ok = r.Bool("huntAlone", s.huntAlone) && ok;

    // Remembers which paths the file has, whether or not they read well. A release that selects a
    // present but bad path therefore adds no second message; one that selects an absent path does.
    // Path p is at index p - 1.
    std::array<const toml::node*, SpawnerData::kPaths> pathNodes{};
    for (int p = 1; p <= SpawnerData::kPaths; ++p) {
        const std::string key = PathKey(p);
        const toml::node* n = r.Node(key);
        pathNodes[std::size_t(p - 1)] = n;
        if (n) ok = ReadPath(r, key, *n, library, s.waypoints[std::size_t(p - 1)]) && ok;
    }

    const toml::array* kinds = r.Array("enemyPrefab", true);
    const toml::array* numbers = r.Array("numberWave", true);
    // The two lists are read as pairs, so without both there is nothing further to check in this
    // spawner.
    if (!kinds || !numbers) return false;
    if (kinds->empty()) {
        r.Error(kinds, "enemyPrefab must list at least one enemy kind (" + KindList(bosses) + ")");
        return false;
    }
    // Entry k of one list belongs to entry k of the other. A mismatch is reported once and the
    // loop still runs over the kinds, to find bad entries too.
    if (numbers->size() != kinds->size()) {
        r.Error(numbers, "numberWave must have one path number per enemyPrefab entry (" +
                             std::to_string(numbers->size()) + " for " + std::to_string(kinds->size()) + ")");
        ok = false;
    }
    for (std::size_t k = 0; k < kinds->size(); ++k) {
        ReleaseData release;
        const toml::node& kind = (*kinds)[k];
        const auto* name = kind.as_string();
        // The null test comes first because an entry that is not a string has no name to compare.
        const bool known = name && (std::find(std::begin(kEnemyKinds), std::end(kEnemyKinds), name->get()) !=
                                        std::end(kEnemyKinds) ||
                                    std::find(bosses.begin(), bosses.end(), name->get()) != bosses.end());
        if (!known) {
            r.Error(&kind, "enemyPrefab entry " + std::to_string(k + 1) + " must be an enemy kind (" +
                               KindList(bosses) + ")");
            ok = false;
        } else {
            release.enemy = name->get();
        }
        // Guards the index when numberWave is the shorter list: with 3 kinds and 2 numbers, the
        // third release keeps path number 0.
        if (k < numbers->size()) {
            const toml::node& number = (*numbers)[k];
            const auto* value = number.as_integer();
            const std::string label = "numberWave entry " + std::to_string(k + 1);
            // The range is tested on the TOML integer before the cast to int, so a huge number is
            // refused rather than cut down to something that might look valid.
            if (!value || value->get() < 1 || value->get() > SpawnerData::kPaths) {
                r.Error(&number, label + " must be an integer from 1 to 7");
                ok = false;
            } else {
                release.numberWave = int(value->get());
                if (!pathNodes[std::size_t(release.numberWave - 1)]) {
                    r.Error(&number, label + " = " + std::to_string(release.numberWave) + " selects " +
                                         PathKey(release.numberWave) + ", which this spawner does not have");
                    ok = false;
                }
            }
        }
        // Added even when the entry was bad, so that the turn's enemy count covers the full list.
        s.waves.push_back(std::move(release));
    }
    r.Finish();
    return ok;
}

bool ReadTurn(TomlReader& r, const PathLibrary& library, const std::vector<std::string>& bosses,
              TurnData& turn) {
    // The formation is read first but does not cut the turn short: a bad one just makes ok false,
    // and the spawners are still read.
    bool ok = ReadFormation(r, turn.formation);
    const toml::array* spawners = TablesAt(r, "spawner", "turn.spawner");
    if (!spawners) {
        // The turn's own table is finished on this early exit as well, so its other keys are still
        // dealt with.
        r.Finish();
        return false;
    }
    // Counts the spawners marked as completing the turn. None and several are equally wrong, so
    // the test below is for exactly one.
    int last = 0;
    for (std::size_t j = 0; j < spawners->size(); ++j) {
        TomlReader sr(*(*spawners)[j].as_table(), r.Where() + ", spawner " + std::to_string(j + 1), r.File(),
                      r.Errors());
        SpawnerData s;
        ok = ReadSpawner(sr, library, bosses, s) && ok;
        if (s.lastSpawnChicken) ++last;
        turn.spawners.push_back(std::move(s));
    }
    if (last != 1) {
        r.Error(nullptr,
                "exactly one spawner must have lastSpawnChicken = true (it completes the turn); found " +
                    std::to_string(last));
        ok = false;
    }
    // The limit is on releases summed over all spawners of the turn: three spawners with 12
    // entries each count as 36.
    std::size_t enemies = 0;
    for (const SpawnerData& s : turn.spawners) enemies += s.waves.size();
    if (enemies > std::size_t(LevelLimits::kEnemiesPerTurn)) {
        r.Error(spawners, "the turn releases " + std::to_string(enemies) + " enemies; at most " +
                              std::to_string(LevelLimits::kEnemiesPerTurn) +
                              " keep the game at full frame rate");
        ok = false;
    }
    // A turn that reads well may still fall apart in play: an enemy released after the turn counts
    // as spawned, or a dive sent at a chicken still far out on its way in.
    if (ok)
        for (const TurnTiming::Problem& p : TurnTiming::Check(turn)) {
            // Timing is checked just for turns that read without a problem, as it works on the
            // finished numbers. The earlier spawner readers went out of scope with their loop, so
            // a new one is made to place the message at the right table. p.spawner counts from 0,
            // the message from 1.
            TomlReader sr(*(*spawners)[std::size_t(p.spawner)].as_table(),
                          r.Where() + ", spawner " + std::to_string(p.spawner + 1), r.File(), r.Errors());
            sr.Error(nullptr, p.message);
            ok = false;
        }
    r.Finish();
    return ok;
}

// A boss kind names its look too: "boss." and then a short lower-case name.
bool BossKindName(std::string_view kind) {
    // Refuses the bare prefix and anything over 40 characters, prefix included, which leaves 35
    // for the name itself. "boss.hen" passes; "boss.Hen" fails on its capital in the loop below.
    if (!kind.starts_with(kBossPrefix) || kind.size() == kBossPrefix.size() || kind.size() > 40) return false;
    for (char c : kind.substr(kBossPrefix.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
    return true;
}

bool ReadPattern(TomlReader& r, BossPatternData& p) {
    bool ok = true;
    ok = r.Int("valueStypeGun", p.valueStypeGun, NumberRule::Between(1, 14), true) && ok;
    ok = r.Float("fireRate", p.fireRate, NumberRule::Above(0)) && ok;
    ok = r.Float("speedBullet", p.speedBullet, NumberRule::Above(0)) && ok;
    ok = r.Int("totalBullet", p.totalBullet, NumberRule::AtLeast(1)) && ok;
    ok = r.Bool("chasing", p.chasing) && ok;
    r.Finish();
    return ok;
}

bool ReadBoss(TomlReader& r, const std::vector<std::string>& earlier, BossData& b) {
    bool ok = r.String("kind", b.kind, true);
    // The form and duplicate tests need a kind that was actually read. The other fields are read
    // in any case, so their problems show up in the same run.
    if (ok && !BossKindName(b.kind)) {
        r.Error(r.Node("kind"), "kind must be \"boss.\" and a short lower-case name (\"boss.hen\")");
        ok = false;
    } else if (ok && std::find(earlier.begin(), earlier.end(), b.kind) != earlier.end()) {
        r.Error(r.Node("kind"), "kind " + b.kind + " is already a boss of this level");
        ok = false;
    }
    ok = r.Int("Heath", b.Heath, NumberRule::AtLeast(1)) && ok;
    ok = r.Int("scoreBonus", b.scoreBonus, NumberRule::AtLeast(0)) && ok;
    // Patterns are stored in file order, which is the order they are cycled in. A boss without a
    // pattern table is an error, reported by TablesAt.
    if (const toml::array* patterns = TablesAt(r, "pattern", "boss.pattern")) {
        for (std::size_t k = 0; k < patterns->size(); ++k) {
            TomlReader pr(*(*patterns)[k].as_table(), r.Where() + ", pattern " + std::to_string(k + 1),
                          r.File(), r.Errors());
            BossPatternData p;
            ok = ReadPattern(pr, p) && ok;
            b.patterns.push_back(p);
        }
    } else {
        ok = false;
    }
    r.Finish();
    return ok;
}

// File name without folder and last extension: "levels/Level7.toml" gives "Level7". A name without
// a dot is kept whole.
std::string Stem(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of("/\\");
    if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
    const std::size_t dot = fileName.rfind('.');
    return std::string(dot == std::string_view::npos ? fileName : fileName.substr(0, dot));
}
}  // namespace

std::optional<LevelData> ParseLevel(std::string_view text, std::string_view fileName, ContentErrors& errors) {
    // The caller's list may already hold problems from other files, so success is judged by growth
    // from this point, not by the list being empty.
    const std::size_t before = errors.size();
    toml::table root;
    // Text that does not parse leaves no table to walk, so just the parser's problems are
    // reported.
    if (!ParseToml(text, fileName, root, errors)) return std::nullopt;
    LevelData level;
    level.name = Stem(fileName);
    TomlReader r(root, "", std::string(fileName), errors);
    const PathLibrary library = ReadLibrary(r);
    // Bosses first: the turns' release lists may name them.
    std::vector<std::string> bossKinds;
    // Bosses are optional, so a missing key is no error here, unlike the turns below.
    if (const toml::node* bosses = r.Node("boss")) {
        const auto* a = bosses->as_array();
        if (!a || !a->is_array_of_tables()) {
            r.Error(bosses, "boss must be written as [[boss]] tables");
        } else {
            for (std::size_t k = 0; k < a->size(); ++k) {
                TomlReader br(*(*a)[k].as_table(), "boss " + std::to_string(k + 1), r.File(), errors);
                BossData boss;
                // The result can be ignored: a problem has gone into errors, and that is what
                // decides at the end.
                ReadBoss(br, bossKinds, boss);
                // The kind is remembered even if the boss has problems. Otherwise each release
                // naming it would be reported as an unknown enemy on top of the real cause.
                if (!boss.kind.empty()) bossKinds.push_back(boss.kind);
                level.bosses.push_back(std::move(boss));
            }
        }
    }
    if (const toml::array* turns = TablesAt(r, "turn", "turn")) {
        for (std::size_t k = 0; k < turns->size(); ++k) {
            TomlReader tr(*(*turns)[k].as_table(), "turn " + std::to_string(k + 1), r.File(), errors);
            TurnData turn;
            ReadTurn(tr, library, bossKinds, turn);
            level.turns.push_back(std::move(turn));
        }
    }
    std::size_t spawners = 0;
    // Turns with problems are in the level too, so this sum includes the spawners read from them.
    for (const TurnData& turn : level.turns) spawners += turn.spawners.size();
    if (spawners > std::size_t(LevelLimits::kSpawnersPerLevel))
        r.Error(r.Node("turn"), "the level has " + std::to_string(spawners) + " spawners; at most " +
                                    std::to_string(LevelLimits::kSpawnersPerLevel) +
                                    " keep the game at full frame rate");
    r.Finish();
    if (errors.size() == before) return level;
    std::stable_sort(errors.begin() + std::ptrdiff_t(before), errors.end(),
                     [](const ContentError& a, const ContentError& b) { return a.line < b.line; });
    return std::nullopt;
}

bool ReadContentFile(const std::filesystem::path& path, std::string& text, ContentErrors& errors) {
    const std::string name = path.filename().string();
    std::string why;
    switch (engine::SafeFile(path, kMaxFileBytes).Read(text, why)) {
        case engine::SafeFile::ReadResult::Read:
            return true;
        case engine::SafeFile::ReadResult::Missing:
            errors.push_back({name, 0, "cannot be read (" + path.string() + ": no such file)"});
            return false;
        case engine::SafeFile::ReadResult::Refused:
            errors.push_back({name, 0, "is not a content file (" + path.string() + ": " + why + ")"});
            return false;
        case engine::SafeFile::ReadResult::Failed:
            // Leaves the switch for the shared ending below, which reports the reason given in
            // why.
            break;
    }
    errors.push_back({name, 0, "cannot be read (" + path.string() + ": " + why + ")"});
    return false;
}

std::optional<LevelData> LoadLevelFile(const std::filesystem::path& path, ContentErrors& errors) {
    std::string text;
    if (!ReadContentFile(path, text, errors)) return std::nullopt;
    // The name is passed without its folder: it becomes the place shown in messages and, less its
    // extension, the level's name.
    return ParseLevel(text, path.filename().string(), errors);
}
