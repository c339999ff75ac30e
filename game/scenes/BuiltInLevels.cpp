#include "game/scenes/BuiltInLevels.h"

#include <algorithm>

#include "game/battle/Names.h"
#include "game/scenes/EnemyTemplates.h"

namespace {
using engine::Vector2;

// The formation's grid: seven columns, rows from the top down. The sway (±0.6) keeps the outer
// columns inside the view (x ±3.4); the top row stays clear of the HUD band.
constexpr float kColumnX[SpawnerData::kPaths] = {-2.4f, -1.6f, -0.8f, 0.0f, 0.8f, 1.6f, 2.4f};
constexpr float kRowY[] = {4.4f, 3.6f, 2.8f, 2.0f, 1.2f};

Vector2 Slot(int column, int row) {
    return {kColumnX[column], kRowY[row]};
}

// How a row's chickens come in. Entry paths stay above y = -0.5, well clear of a ship held low.
enum class Entry { Left, Right, Top, Cross };

std::vector<Vector2> EntryPath(Entry entry, Vector2 slot, int column) {
    switch (entry) {
        case Entry::Left:
            return {{-4.2f, 5.2f}, {-2.2f, 0.6f}, {1.4f, 0.2f}, {slot.x + 0.4f, slot.y - 1.2f}, slot};
        case Entry::Right:
            return {{4.2f, 5.2f}, {2.2f, 0.6f}, {-1.4f, 0.2f}, {slot.x - 0.4f, slot.y - 1.2f}, slot};
        case Entry::Top:
            return {{slot.x, 6.9f}, slot};
        case Entry::Cross: {
            // From the far top corner, through the middle, to the slot.
            const float side = column < 3 ? 4.2f : -4.2f;
            return {{side, 6.4f}, {0.0f, 0.2f}, {slot.x, slot.y - 1.0f}, slot};
        }
    }
    return {slot, slot};
}

float Length(const std::vector<Vector2>& path) {
    float sum = 0.0f;
    for (std::size_t k = 1; k < path.size(); ++k) sum += engine::Vector3::Distance(path[k - 1], path[k]);
    return sum;
}

// A row of the formation: path k (1 to 7) ends on column k - 1 of `row`; a short row keeps to the
// middle columns. The chickens are released shortest path first, so the row's last release is also
// its last arrival.
SpawnerData Row(int row, Entry entry, const std::vector<std::string_view>& kinds, float spacing, float speed,
                int heath) {
    SpawnerData s;
    for (int c = 0; c < SpawnerData::kPaths; ++c)
        s.waypoints[std::size_t(c)] = EntryPath(entry, Slot(c, row), c);
    s.timeSpawn = spacing;
    s.speedChicken = speed;
    s.HeathChicken = heath;
    const int n = std::min(int(kinds.size()), SpawnerData::kPaths);
    std::vector<int> columns;
    for (int c = (SpawnerData::kPaths - n) / 2; int(columns.size()) < n; ++c) columns.push_back(c);
    std::stable_sort(columns.begin(), columns.end(), [&](int a, int b) {
        return Length(s.waypoints[std::size_t(a)]) < Length(s.waypoints[std::size_t(b)]);
    });
    for (int k = 0; k < n; ++k)
        s.waves.push_back({std::string(kinds[std::size_t(k)]), columns[std::size_t(k)] + 1});
    return s;
}

// When a row's last chicken reaches its slot, counted from the turn's start.
float LastArrival(const SpawnerData& s) {
    if (s.waves.empty()) return s.timeBeginWaves;
    const auto& path = s.waypoints[std::size_t(s.waves.back().numberWave - 1)];
    return s.timeBeginWaves + s.timeSpawn * float(s.waves.size() - 1) + Length(path) / s.speedChicken;
}

std::vector<std::string_view> Repeat(std::string_view kind, int n) {
    return std::vector<std::string_view>(std::size_t(n), kind);
}

// Stones drifting to and fro across the middle of the screen, looping for as long as they last.
SpawnerData StoneBelt(std::vector<Vector2> belt, int count, float begin, float spacing, float speed) {
    SpawnerData s;
    s.waypoints[0] = std::move(belt);
    for (int k = 0; k < count; ++k) s.waves.push_back({std::string(EnemyKinds::Stone), 1});
    s.timeBeginWaves = begin;
    s.timeSpawn = spacing;
    s.speedChicken = speed;
    s.loop = true;
    return s;
}

// Lone hunters: in from the top, then at the ship's last position again and again.
SpawnerData Hunters(std::string_view kind, int count, float begin, float spacing, float speed) {
    SpawnerData s;
    const float xs[] = {-1.8f, 1.8f, 0.0f, -0.9f, 0.9f};
    for (int k = 0; k < count && k < 5; ++k) {
        s.waypoints[std::size_t(k)] = {{xs[k], 6.9f}, {xs[k], 3.0f}};
        s.waves.push_back({std::string(kind), k + 1});
    }
    s.timeBeginWaves = begin;
    s.timeSpawn = spacing;
    s.speedChicken = speed;
    s.huntAlone = true;
    return s;
}

// The rows of a turn, one after another. The last row completes the turn, and starts late enough
// to be the last to arrive: its arrival starts the sway, which must find every row in place.
TurnData Rows(std::vector<SpawnerData> rows, FormationData formation) {
    float begin = 0.5f;
    float arrived = 0.0f;
    for (SpawnerData& r : rows) {
        r.timeBeginWaves = begin;
        begin += r.timeSpawn * float(r.waves.size()) + 0.4f;
        if (&r != &rows.back()) arrived = std::max(arrived, LastArrival(r));
    }
    SpawnerData& last = rows.back();
    last.lastSpawnChicken = true;
    if (const float late = arrived + 0.3f - LastArrival(last); late > 0.0f) last.timeBeginWaves += late;
    TurnData t;
    t.spawners = std::move(rows);
    t.formation = formation;
    return t;
}

// How hard a formation shoots back: seconds between decisions, chance per decision, bullet speeds.
ShooterData Fire(float interval, int rate, float minSpeed, float maxSpeed) {
    ShooterData s;
    s.timeSpawnBullet = interval;
    s.rateSpawn = rate;
    s.minSpeedBullet = minSpeed;
    s.maxSpeedBullet = maxSpeed;
    return s;
}

FormationData Formation(float timeHunt, float timeBeginHunt, bool fire = true, ShooterData shooter = {}) {
    FormationData f;
    f.shooter = shooter;
    f.timeHunt = timeHunt;
    f.timeBeginHunt = timeBeginHunt;
    // These two together make the fall land on the spot where the ship was at the launch.
    f.HeSovy = 1.0f;
    f.HeSoElapse_time = 1.0f;
    f.willSpawnBullet = fire;
    return f;
}

constexpr auto Red = EnemyKinds::ChickenRed;
constexpr auto Blue = EnemyKinds::ChickenBlue;
constexpr auto Green = EnemyKinds::ChickenGreen;

// Level 1: three short turns of slow, weak chickens, long pauses between hunts.
LevelData Easy() {
    LevelData l;
    l.name = "Level1";
    l.turns.push_back(Rows({Row(1, Entry::Top, Repeat(Red, 5), 0.7f, 2.0f, 1)},
                           Formation(1.4f, 3.0f, true, Fire(2.2f, 22, 1.5f, 2.2f))));
    l.turns.push_back(Rows({Row(0, Entry::Left, Repeat(Red, 6), 0.6f, 2.4f, 1),
                            Row(1, Entry::Right, Repeat(Red, 6), 0.6f, 2.4f, 1)},
                           Formation(1.4f, 2.5f, true, Fire(2.2f, 22, 1.5f, 2.2f))));
    l.turns.push_back(Rows({Row(0, Entry::Left, Repeat(Blue, 7), 0.55f, 2.6f, 1),
                            Row(1, Entry::Right, {Red, Red, Red, Red, Red, Red, Red}, 0.55f, 2.6f, 1)},
                           Formation(1.3f, 2.5f, true, Fire(1.8f, 30, 1.8f, 2.6f))));
    return l;
}

// Level 2: fuller formations, tougher kinds and a belt of stones.
LevelData Medium() {
    LevelData l;
    l.name = "Level2";
    l.turns.push_back(Rows({Row(0, Entry::Left, Repeat(Red, 7), 0.45f, 3.0f, 2),
                            Row(1, Entry::Right, Repeat(Red, 7), 0.45f, 3.0f, 2),
                            Row(2, Entry::Top, {Blue, Red, Blue, Red, Blue, Red, Blue}, 0.35f, 3.0f, 2)},
                           Formation(1.2f, 2.0f, true, Fire(1.5f, 30, 1.9f, 2.9f))));
    TurnData stones = Rows({Row(0, Entry::Cross, Repeat(Blue, 7), 0.4f, 3.2f, 2),
                            Row(1, Entry::Cross, Repeat(Green, 7), 0.4f, 3.2f, 2)},
                           Formation(1.2f, 2.0f, true, Fire(1.5f, 30, 1.9f, 2.9f)));
    stones.spawners.push_back(StoneBelt({{-4.0f, 0.6f}, {3.0f, 0.6f}, {-3.0f, 0.0f}}, 3, 1.0f, 1.2f, 1.6f));
    l.turns.push_back(std::move(stones));
    l.turns.push_back(Rows({Row(0, Entry::Left, Repeat(Green, 7), 0.4f, 3.2f, 3),
                            Row(1, Entry::Right, Repeat(Blue, 7), 0.4f, 3.2f, 3),
                            Row(2, Entry::Left, Repeat(Red, 7), 0.4f, 3.2f, 3)},
                           Formation(1.1f, 1.8f, true, Fire(1.4f, 32, 2.0f, 3.0f))));
    return l;
}

// Level 3: four turns, a full five-row formation, lone hunters.
LevelData Hard() {
    LevelData l;
    l.name = "Level3";
    l.turns.push_back(Rows({Row(0, Entry::Left, Repeat(Blue, 7), 0.35f, 3.4f, 2),
                            Row(1, Entry::Right, Repeat(Red, 7), 0.35f, 3.4f, 2),
                            Row(2, Entry::Left, Repeat(Red, 7), 0.35f, 3.4f, 2)},
                           Formation(1.1f, 1.5f)));
    TurnData hunters = Rows({Row(0, Entry::Top, Repeat(Green, 7), 0.3f, 3.4f, 3)}, Formation(1.0f, 1.5f));
    hunters.spawners.insert(hunters.spawners.begin(), Hunters(Blue, 3, 1.0f, 1.5f, 2.2f));
    l.turns.push_back(std::move(hunters));
    TurnData mixed = Rows({Row(0, Entry::Cross, Repeat(Green, 7), 0.3f, 3.6f, 3),
                           Row(1, Entry::Cross, Repeat(Blue, 7), 0.3f, 3.6f, 3),
                           Row(2, Entry::Top, Repeat(Red, 7), 0.3f, 3.6f, 3)},
                          Formation(1.0f, 1.5f));
    mixed.spawners.push_back(StoneBelt({{4.0f, -0.2f}, {-3.0f, -0.2f}, {3.0f, 0.4f}}, 4, 1.5f, 1.0f, 1.8f));
    l.turns.push_back(std::move(mixed));
    l.turns.push_back(Rows({Row(0, Entry::Left, Repeat(Green, 7), 0.28f, 3.8f, 3),
                            Row(1, Entry::Right, Repeat(Blue, 7), 0.28f, 3.8f, 3),
                            Row(2, Entry::Left, Repeat(Blue, 7), 0.28f, 3.8f, 3),
                            Row(3, Entry::Right, Repeat(Red, 7), 0.28f, 3.8f, 3),
                            Row(4, Entry::Top, Repeat(Red, 7), 0.28f, 3.8f, 3)},
                           Formation(0.95f, 1.2f)));
    return l;
}
BossPatternData Pattern(int pattern, float fireRate, float speed, int total, bool chasing = false) {
    BossPatternData p;
    p.valueStypeGun = pattern;
    p.fireRate = fireRate;
    p.speedBullet = speed;
    p.totalBullet = total;
    p.chasing = chasing;
    return p;
}

// The hen, the first boss a player meets: slow fans and the two sweeps, all from its centre, so
// they end about 8 units below it and a ship that keeps low is out of their reach.
BossData Hen() {
    BossData b;
    b.kind = "boss.hen";
    b.Heath = 90;
    b.scoreBonus = 5000;
    b.patterns = {Pattern(1, 1.6f, 2.2f, 2), Pattern(3, 1.4f, 2.0f, 1), Pattern(1, 1.2f, 2.6f, 3),
                  Pattern(4, 1.6f, 2.0f, 1)};
    return b;
}

// The rooster: rings, twin fans, both sweeps, a fan that speeds up and eggs that home on the ship.
BossData Rooster() {
    BossData b;
    b.kind = "boss.rooster";
    b.Heath = 420;
    b.scoreBonus = 12000;
    b.patterns = {Pattern(5, 1.4f, 2.6f, 3),  Pattern(6, 0.8f, 3.2f, 3),        Pattern(8, 1.5f, 2.4f, 3),
                  Pattern(4, 1.2f, 2.6f, 2),  Pattern(9, 1.2f, 2.8f, 3),        Pattern(7, 0.9f, 3.0f, 3),
                  Pattern(13, 1.0f, 2.4f, 4), Pattern(10, 0.8f, 3.2f, 3),       Pattern(14, 0.9f, 2.6f, 2),
                  Pattern(11, 1.0f, 2.8f, 2), Pattern(12, 1.6f, 2.2f, 3, true), Pattern(1, 1.0f, 2.8f, 3),
                  Pattern(3, 0.8f, 2.4f, 2),  Pattern(2, 0.6f, 3.4f, 4)};
    return b;
}

// The boss comes down the middle to its place under the HUD and stays there, swaying with the
// container; it is the turn's only release, so its arrival completes the turn.
TurnData BossTurn(const BossData& boss) {
    SpawnerData s;
    s.waypoints[0] = {{0.0f, 7.4f}, {0.0f, 3.4f}};
    s.waves.push_back({boss.kind, 1});
    s.timeBeginWaves = 1.0f;
    s.speedChicken = 1.4f;
    s.lastSpawnChicken = true;
    TurnData t;
    t.spawners.push_back(std::move(s));
    t.formation = Formation(1.0f, 2.0f, false);
    t.formation.checkHunt = false;  // a boss never leaves its place to dive
    t.formation.sway = 0.9f;
    return t;
}

LevelData WithBoss(LevelData level, std::string name, const BossData& boss) {
    level.name = std::move(name);
    level.turns.push_back(BossTurn(boss));
    level.bosses.push_back(boss);
    return level;
}
}  // namespace

const LevelData& BuiltInLevel(int scenesValue) {
    static const LevelData levels[] = {Easy(), Medium(), Hard()};
    // Every fifth level ends with a boss: the hen after level 1's turns, the rooster after level 3's.
    static const LevelData henLevel = WithBoss(Easy(), "Level5", Hen());
    static const LevelData roosterLevel = WithBoss(Hard(), "Level10", Rooster());
    if (scenesValue == 5) return henLevel;
    if (scenesValue > 5 && scenesValue <= Scenes::kLevelCount && scenesValue % 5 == 0) return roosterLevel;
    // Later levels and the endless mode play the hardest one until they get levels of their own.
    const int index = std::clamp(scenesValue, 1, int(std::size(levels))) - 1;
    return levels[index];
}
