#include "game/scenes/PoolWarmUp.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Names.h"
#include "game/content/LevelData.h"
#include "game/enemies/BossShot.h"
#include "game/enemies/BulletDuoiPlayer.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/MoveEnemy.h"
#include "game/enemies/RandomBulletEnemy.h"
#include "game/enemies/SpawnChicken.h"
#include "game/player/BulletBehavior.h"
#include "game/player/GunShotStype1.h"
#include "game/player/GunShotStype2.h"
#include "game/player/GunShotStype3.h"

namespace {
// The longest way a bullet can go before it leaves play: corner to corner of the play area
// (6.8 × 12.1 world units), rounded up.
constexpr float kLongestFlight = 14.0f;
// The most bullets of one template a volley at the top gun level fires: the fan's twelfth level
// (four rays, two twin rays and its tail), the rapid gun's five, the heavy gun's pair and centre.
constexpr int kWidestFan = 14;
constexpr int kWidestRapid = 5;
constexpr int kWidestHeavy = 3;
constexpr int kTopGunLevel = 12;
// Coins the lucky clover showers at once, on top of what kills drop.
constexpr int kLuckyShower = 15;
// Timed sequences: a kill's coin or effect runs at most two at once (a coin flies and times out),
// and a sequence's frame takes a few hundred bytes at most.
constexpr int kSequencesPerDrop = 2;
constexpr std::size_t kFrameBytes = 256;
// Keys the outcome writes in play (coins paid out, records, progress), which a first battle may find
// missing from the store.
constexpr std::size_t kOutcomeKeys = 8;

// Bullets a pattern fires per volley, by pattern number (a sweep counts all of its shots).
int BulletsPerVolley(int pattern) {
    static constexpr int kBullets[15] = {0, 7, 1, 24, 32, 21, 3, 4, 27, 15, 3, 7, 1, 7, 24};
    return pattern >= 1 && pattern <= 14 ? kBullets[pattern] : 0;
}

// Volleys of one gun in flight at once: as many as it fires over the longest flight, and the one
// leaving.
int VolleysInFlight(float speed, float secondsBetween) {
    if (speed <= 0.0f || secondsBetween <= 0.0f) return 0;
    return int(std::ceil(kLongestFlight / speed / secondsBetween)) + 1;
}

float SpeedOf(const engine::GameObject& bullet) {
    if (const auto* b = bullet.GetComponent<BulletBehavior>()) return b->speed;
    if (const auto* b = bullet.GetComponent<BulletEnemy>()) return b->speed;
    if (const auto* b = bullet.GetComponent<BulletDuoiPlayer>()) return b->speed;
    return 0.0f;
}

bool IsEnemyOrBullet(const engine::GameObject& t) {
    return t.GetComponent<MoveEnemy>() || t.GetComponent<BulletBehavior>() || t.GetComponent<BulletEnemy>() ||
           t.GetComponent<BulletDuoiPlayer>();
}

template <class T, class Each>
void ForEach(const engine::GameObject& o, Each each) {
    for (const auto& c : o.Components())
        if (auto* t = dynamic_cast<T*>(c.get())) each(*t);
    for (const engine::GameObject* child : o.Children()) ForEach<T>(*child, each);
}

class Budget {
public:
    // At least `count` of `original` out at once.
    void AtLeast(const engine::ObjectRef& original, int count) {
        if (const engine::GameObject* o = original.Get()) {
            int& n = counts_[o];
            n = std::max(n, count);
        }
    }
    // `count` more of `original` on top of what is already asked for it.
    void More(const engine::ObjectRef& original, int count) {
        if (const engine::GameObject* o = original.Get()) counts_[o] += count;
    }
    int Of(const engine::GameObject& original) const {
        auto it = counts_.find(&original);
        return it == counts_.end() ? 0 : it->second;
    }

private:
    std::unordered_map<const engine::GameObject*, int> counts_;
};

// A turn: its releases (each kind at most as many at once as it releases), its formation's fire and
// the bosses it brings. Returns how many enemies the turn releases in all.
int AddTurn(engine::GameObject& turn, Budget& budget, std::size_t& longestPath) {
    std::unordered_map<const engine::GameObject*, int> releases;
    int enemies = 0;
    ForEach<SpawnChicken>(turn, [&](const SpawnChicken& spawner) {
        for (const engine::ObjectRef& prefab : spawner.waves.enemyPrefab)
            if (const engine::GameObject* t = prefab.Get()) {
                ++releases[t];
                ++enemies;
            }
        for (int p = 1; p <= SpawnerData::kPaths; ++p)
            if (const auto* path = spawner.Path(p)) longestPath = std::max(longestPath, path->size());
    });
    // The formation's container takes every enemy of the turn as a child.
    ForEach<RandomBulletEnemy>(
        turn, [&](RandomBulletEnemy& shooter) { shooter.Object().ReserveChildren(std::size_t(enemies)); });
    for (const auto& release : releases) {
        // Plain names: clang 14 cannot capture a structured binding in the lambda below.
        const auto* original = release.first;
        const auto count = release.second;
        budget.AtLeast(engine::ObjectRef(const_cast<engine::GameObject*>(original)), count);
        // A boss's guns: every pattern's volleys in flight together (the cycle moves on while the
        // last pattern's bullets are still about).
        ForEach<BossShot>(*original, [&](const BossShot& gun) {
            const engine::GameObject* bullet = gun.bulletPrefab.Get();
            if (!bullet) return;
            float speed = gun.speedBullet > 0.0f ? gun.speedBullet : SpeedOf(*bullet);
            if (const auto* chaser = bullet->GetComponent<BulletDuoiPlayer>())
                speed = std::min(speed, kLongestFlight / chaser->timeDieBullet);
            budget.More(gun.bulletPrefab,
                        BulletsPerVolley(gun.valueStypeGun) * VolleysInFlight(speed, gun.fireRate) * count);
        });
    }
    // The formation fires at most one bullet a decision, any of its three kinds, at its slowest.
    ForEach<RandomBulletEnemy>(turn, [&](const RandomBulletEnemy& shooter) {
        const int inFlight = VolleysInFlight(shooter.minSpeedBullet, shooter.timeSpawnBullet);
        for (const engine::ObjectRef& bullet : shooter.bulletPrefab) budget.AtLeast(bullet, inFlight);
    });
    return enemies;
}

void AddGuns(const engine::GameObject& root, Budget& budget) {
    ForEach<GunShotStype1>(root, [&](const GunShotStype1& gun) {
        if (const engine::GameObject* b = gun.bulletPrefab.Get())
            budget.AtLeast(gun.bulletPrefab, kWidestFan * VolleysInFlight(SpeedOf(*b), gun.fireRate));
    });
    ForEach<GunShotStype2>(root, [&](const GunShotStype2& gun) {
        // The rapid gun sets its own rate from the ship's level: its quickest is at the top one.
        if (const engine::GameObject* b = gun.bulletPrefab.Get())
            budget.AtLeast(
                gun.bulletPrefab,
                kWidestRapid * VolleysInFlight(SpeedOf(*b), GunShotStype2::RateForLevel(kTopGunLevel)));
    });
    ForEach<GunShotStype3>(root, [&](const GunShotStype3& gun) {
        for (const engine::ObjectRef& prefab : gun.bulletPrefab)
            if (const engine::GameObject* b = prefab.Get())
                budget.AtLeast(prefab, kWidestHeavy * VolleysInFlight(SpeedOf(*b), gun.fireRate));
    });
}

std::size_t ComponentsBelow(const engine::GameObject& o) {
    std::size_t n = o.Components().size();
    for (const engine::GameObject* child : o.Children()) n += ComponentsBelow(*child);
    return n;
}

// Parts of the scene switched off at load and on in play (the ship's other guns, the pause and outcome
// panels): where each comes into play, what is below it joins the lookups. Turns are sized apart.
void SwitchedOffParts(const engine::GameObject& o, const std::vector<const engine::GameObject*>& turns,
                      std::vector<const engine::GameObject*>& parts) {
    if (std::find(turns.begin(), turns.end(), &o) != turns.end()) return;
    if (!o.ActiveSelf()) {
        parts.push_back(&o);
        return;
    }
    for (const engine::GameObject* child : o.Children()) SwitchedOffParts(*child, turns, parts);
}

std::size_t CollidersBelow(const engine::GameObject& o) {
    std::size_t n = 0;
    ForEach<engine::Collider2D>(o, [&n](const engine::Collider2D&) { ++n; });
    return n;
}
}  // namespace

void WarmBattlePools(engine::World& world) {
    Budget budget;
    int biggestTurn = 0;
    std::size_t longestPath = 0;
    std::size_t sceneComponents = 0, colliders = 0;
    std::vector<const engine::GameObject*> turns;
    for (engine::GameObject* root : world.Roots()) {
        if (root->IsTemplate()) continue;
        sceneComponents += ComponentsBelow(*root);
        colliders += CollidersBelow(*root);
        AddGuns(*root, budget);
        if (const auto* manager = root->GetComponent<LevelManager>())
            for (const engine::ObjectRef& turn : manager->Level)
                if (engine::GameObject* t = turn.Get()) {
                    biggestTurn = std::max(biggestTurn, AddTurn(*t, budget, longestPath));
                    turns.push_back(t);
                }
    }
    if (biggestTurn == 0) return;  // no turns: nothing will be spawned
    // Turns wait inactive and come one at a time: their objects join the lookups then.
    world.ReserveLookups(turns);
    std::vector<const engine::GameObject*> parts;
    for (const engine::GameObject* root : world.Roots())
        if (!root->IsTemplate()) SwitchedOffParts(*root, turns, parts);
    for (const engine::GameObject* part : parts) world.ReserveLookups({part});
    // Chickens leave on hunts under one parent: the biggest turn at most.
    for (engine::GameObject* root : world.Roots())
        if (root->Name() == BattleObjects::ChickenStartHunt) root->ReserveChildren(std::size_t(biggestTurn));
    // Each released enemy takes a copy of its path.
    const auto roomForPaths = [longestPath](engine::GameObject& enemy) {
        if (auto* move = enemy.GetComponent<MoveEnemy>()) move->waypoints.reserve(longestPath);
    };
    std::vector<engine::GameObject*> templates;  // Prewarm adds roots: not while walking them
    for (engine::GameObject* root : world.Roots())
        if (root->IsTemplate()) templates.push_back(root);
    for (engine::GameObject* t : templates) {
        int count = budget.Of(*t);
        // Whatever else the battle spawns comes of kills (coins, items, explosions, markers, effects
        // of pickups): at most one of each per enemy of a turn, and the clover's shower of coins.
        // Enemies and bullets the scene never asks for are never spawned.
        if (count == 0 && !IsEnemyOrBullet(*t)) count = biggestTurn + kLuckyShower;
        world.Prewarm(*t, std::size_t(count), roomForPaths);
        colliders += std::size_t(count) * CollidersBelow(*t);
    }
    // Every collider of the scene and of every instance made ahead in play at once, and their pairs.
    world.Physics().Reserve(colliders);
    world.Prefs().ReserveKeys(kOutcomeKeys);
    // Sequences at once: one for each component of the scene (turns, spawners, the battle state),
    // and a turn's drops running theirs.
    const std::size_t sequences =
        sceneComponents + std::size_t(kSequencesPerDrop * (biggestTurn + kLuckyShower));
    world.Routines().Reserve(sequences, sequences * kFrameBytes);
}
