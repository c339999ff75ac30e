/*
 * Turns level data into the objects of a battle: collision rules, templates, a zone below the
 * view, and one inactive object per turn with its formation container and spawners. BuildTurns
 * sets the rules and enemy templates first, then BuildLevel makes the fire and boss templates,
 * because houses and spawners refer to them. Each spawner gets its template references by looking
 * up kind names. Drops are armed at once if the pickup templates can be found, and otherwise when
 * the formation wakes.
 */
#include "game/scenes/TurnAssembly.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Names.h"
#include "game/content/LevelData.h"
#include "game/enemies/ChickenControl.h"
#include "game/enemies/OnDestroyObj.h"
#include "game/enemies/RandomBulletEnemy.h"
#include "game/enemies/SpawnChicken.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/BossTemplates.h"
#include "game/scenes/EnemyFireTemplates.h"
#include "game/scenes/EnemyTemplates.h"
#include "game/scenes/PickupTemplates.h"

namespace {
// Well below the view (y -6.04): nothing that is still in play ever gets there.
constexpr engine::Vector3 kDestroyZoneAt{0.0f, -8.5f, 0.0f};
constexpr engine::Vector2 kDestroyZoneSize{16.0f, 2.0f};


// The formation's sway behind the trigger "move": rest on the centre, swing right and back, rest,
// swing left and back. Offsets are from where the container stood when the sway began (its centre).
engine::ClipPtr SwayClip(float amplitude) {
    return engine::clips::MakeClip("Sway", kSwayPeriod, true,
                                   {engine::clips::Sway(kSwayPeriod, kSwayRest, amplitude)});
}

// The pickup templates are kept on "GameManager", where lookups find them only once the scene's
// build is over; a formation built before that takes its drops when it first comes into play.
class DropsFromBattle : public engine::Behaviour<DropsFromBattle> {
public:
    // Does nothing when either the templates or the shooter is missing, so such a formation simply
    // goes without drops.
    void Awake() override {
        const PickupTemplates* pickups = FindPickupTemplates(GetWorld());
        auto* shooter = Object().GetComponent<RandomBulletEnemy>();
        if (pickups && shooter) ArmDrops(*shooter, *pickups);
    }
};

// The templates a level's spawners release: the enemy kinds and the level's bosses.
struct Kinds {
    // Held by reference, so the enemy templates must outlive this lookup; BuildLevel keeps it only
    // for the length of its own call.
    const EnemyTemplates& enemies;
    std::vector<std::pair<std::string, engine::ObjectRef>> bosses;

    // Ordinary enemies are searched first, so a boss that shares its kind with an enemy is not
    // reached. Among bosses with the same kind the first one listed wins, and an unknown kind
    // gives an empty reference.
    engine::ObjectRef ByKind(std::string_view kind) const {
        if (engine::ObjectRef t = enemies.ByKind(kind)) return t;
        for (const auto& [name, t] : bosses)
            if (name == kind) return t;
        return {};
    }
};

// Builds the formation container with its sway and its shooter. The animator has a resting state
// without a clip, and the trigger leads from there to the sway; no transition leads back.
engine::GameObject& BuildHouse(engine::World& world, engine::GameObject& turn, const FormationData& f,
                               const EnemyFireTemplates& fire, const PickupTemplates* pickups) {
    engine::GameObject& house = world.CreateObject(Objects::ChickenHouse, &turn);
    auto& ani = house.AddComponent<engine::Animator>();
    const int idle = ani.AddState("Idle", nullptr);
    const int sway = ani.AddState("Sway", SwayClip(f.sway));
    ani.AddTransition(idle, sway, std::string(AnimParams::Move), engine::AnimatorTransition::When::Trigger);
    auto& shooter = house.AddComponent<RandomBulletEnemy>();
    ArmShooter(shooter, f.shooter, fire, pickups);
    // Without templates at this point the shooter has no drops yet, so the helper arms them later.
    // With templates ArmShooter has already received them, and the helper would arm them a second
    // time.
    if (!pickups) house.AddComponent<DropsFromBattle>();
    return house;
}

// Makes one point object per waypoint, in the order given, below a holder such as "Path1" with
// "Point0", "Point1" and so on. An empty list gives an empty path and creates no holder.
std::vector<engine::ObjectRef> BuildPath(engine::World& world, engine::GameObject& spawner, int number,
                                         const std::vector<engine::Vector2>& points) {
    std::vector<engine::ObjectRef> path;
    if (points.empty()) return path;
    engine::GameObject& holder = world.CreateObject("Path" + std::to_string(number), &spawner);
    for (std::size_t k = 0; k < points.size(); ++k) {
        engine::GameObject& point = world.CreateObject("Point" + std::to_string(k), &holder);
        point.SetPosition({points[k].x, points[k].y, 0.0f});
        path.emplace_back(point);
    }
    return path;
}

// Creates one spawner below its turn and copies the level's numbers into it. `where` is used only
// to say in the log which level, turn and spawner an unknown kind came from.
void BuildSpawner(engine::World& world, engine::GameObject& turn, engine::GameObject& house,
                  const SpawnerData& d, const Kinds& templates, const std::string& where) {
    engine::GameObject& o = world.CreateObject("Spawner", &turn);
    auto& s = o.AddComponent<SpawnChicken>();
    // Paths are numbered from 1 and the waypoint lists from 0, so path 1 reads waypoints[0].
    for (int p = 1; p <= SpawnerData::kPaths; ++p)
        *s.Path(p) = BuildPath(world, o, p, d.waypoints[std::size_t(p - 1)]);
    for (const ReleaseData& r : d.waves) {
        engine::ObjectRef prefab = templates.ByKind(r.enemy);
        if (!prefab)
            world.Log().Write(where + ": unknown enemy kind \"" + r.enemy + "\"; the entry releases nothing");
        // An unknown kind is pushed as an empty reference rather than skipped. The two lists are
        // matched by index, and leaving one entry out would give every later enemy the count of
        // its neighbour.
        s.waves.enemyPrefab.push_back(prefab);
        s.waves.numberWave.push_back(r.numberWave);
    }
    s.timeBeginWaves = d.timeBeginWaves;
    s.timeSpawn = d.timeSpawn;
    s.speedChicken = d.speedChicken;
    s.HeathChicken = d.HeathChicken;
    s.lastSpawnChicken = d.lastSpawnChicken;
    s.loop = d.loop;
    s.huntAlone = d.huntAlone;
    s.ChickenHouse = house;
}
}  // namespace

void SetBattleCollisionMatrix(engine::World& world) {
    engine::LayerMatrix& m = world.Physics().layers;
    const int battle[] = {Layers::Ship,         Layers::Enemies, Layers::PlayerBullets,
                          Layers::EnemyBullets, Layers::Pickups, Layers::Zones};
    // First clears every pair among the six layers, a layer with itself included, so that only the
    // pairs listed below can meet. Pairs with a layer outside this list keep whatever setting they
    // had.
    for (int a : battle)
        for (int b : battle) m.Set(a, b, false);
    m.Set(Layers::Ship, Layers::Enemies, true);
    m.Set(Layers::Ship, Layers::EnemyBullets, true);
    m.Set(Layers::Ship, Layers::Pickups, true);
    m.Set(Layers::PlayerBullets, Layers::Enemies, true);
    m.Set(Layers::Zones, Layers::Enemies, true);
    m.Set(Layers::Zones, Layers::EnemyBullets, true);
    m.Set(Layers::Zones, Layers::Pickups, true);
}

// The fire templates come before the bosses and the houses, since both are built from them. The
// returned manager lists the turns in the order of the level data.
LevelManager& BuildLevel(engine::World& world, const LevelData& level, const EnemyTemplates& templates) {
    engine::GameObject& managerObject = world.CreateObject(Objects::LevelManager);
    auto& manager = managerObject.AddComponent<LevelManager>();
    // One hunt parent serves all turns; each turn's control gets the same object.
    engine::GameObject& huntParent = world.CreateObject(BattleObjects::ChickenStartHunt);

    const EnemyFireTemplates fire = BuildEnemyFireTemplates(world, templates.playerExplosion);
    // May be null while the scene is still being built; BuildHouse then leaves the drops for
    // later.
    const PickupTemplates* pickups = FindPickupTemplates(world);
    Kinds kinds{templates, {}};
    for (const BossData& boss : level.bosses)
        kinds.bosses.emplace_back(boss.kind, BuildBossTemplate(world, boss, fire, templates.playerExplosion));

    engine::GameObject& zone = world.CreateObject(BattleObjects::DestroyZone);
    zone.SetLayer(Layers::Zones);
    zone.SetPosition(kDestroyZoneAt);
    zone.AddComponent<engine::BoxCollider2D>().size = kDestroyZoneSize;
    zone.AddComponent<OnDestroyObj>();

    for (std::size_t k = 0; k < level.turns.size(); ++k) {
        const TurnData& data = level.turns[k];
        engine::GameObject& turn = world.CreateObject("Turn" + std::to_string(k + 1));
        engine::GameObject& house = BuildHouse(world, turn, data.formation, fire, pickups);
        auto& control = turn.AddComponent<ChickenControl>();
        control.ChickenHouse = house;
        control.ChickenStartHunt = huntParent;
        control.checkHunt = data.formation.checkHunt;
        control.willSpawnBullet = data.formation.willSpawnBullet;
        control.timeHunt = data.formation.timeHunt;
        control.timeBeginHunt = data.formation.timeBeginHunt;
        control.HeSovy = data.formation.HeSovy;
        control.HeSoElapse_time = data.formation.HeSoElapse_time;
        // There are never fewer than kHuntSlots entries, even when the formation asks for less; a
        // larger formation gets its own number.
        control.chicken.resize(std::size_t(std::max(data.formation.slots, ChickenControl::kHuntSlots)));
        for (std::size_t j = 0; j < data.spawners.size(); ++j)
            BuildSpawner(
                world, turn, house, data.spawners[j], kinds,
                level.name + ": turn " + std::to_string(k + 1) + ", spawner " + std::to_string(j + 1));
        // Switched off only after the house, control and spawners are in place. Turns are appended
        // in order, so Level[0] is "Turn1".
        turn.SetActive(false);
        manager.Level.emplace_back(turn);
    }
    return manager;
}

// Either branch builds the enemy-fire templates exactly once: BuildLevel makes its own, so the
// other branch has to do it when there is no level.
void BuildTurns(engine::World& world, BattleScene&, const BattleSetup& setup) {
    SetBattleCollisionMatrix(world);
    const EnemyTemplates enemies = BuildEnemyTemplates(world);
    // A scene without a level builds no turns (never a battle won at once): the scene loader logs
    // why, and the runners refuse bad content before they start. It still carries every template,
    // so the tunables can be checked against it.
    if (setup.level)
        BuildLevel(world, *setup.level, enemies);
    else
        BuildEnemyFireTemplates(world, enemies.playerExplosion);
}
