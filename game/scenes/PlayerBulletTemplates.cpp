/*
 * Turns a table of bullet figures into templates and fits the three gun components that fire them.
 * BuildPlayerBulletTemplates must run first, since ArmGuns copies its references into the guns.
 * Speed, damage and kill drops are set on the bullet templates, while a gun holds only its rate,
 * the ship and what it fires.
 */
#include "game/scenes/PlayerBulletTemplates.h"

#include <string_view>

#include "engine/physics/Collider2D.h"
#include "engine/render/Look.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/player/BulletBehavior.h"
#include "game/player/GunShotStype1.h"
#include "game/player/GunShotStype2.h"
#include "game/player/GunShotStype3.h"

namespace {
// Rows are filled by position, and size, radius and speed are all floats, so a swapped pair
// compiles silently. The radius stays below half the size: 0.1 against 0.13 for family 0, so a
// bullet must visibly overlap its target to hit.
struct BulletSpec {
    std::string_view name;
    std::string_view look;
    float size;    // drawn diameter
    float radius;  // contact radius
    float speed;
    int damage;
    engine::Color color;
};

// The fan's bullets are quick needles; the rapid gun's are small and fastest; the heavy gun's orbs
// grow, slow down a little and hit harder with each template.
constexpr BulletSpec kFamily0{"PlayerBullet0",        "bullet.player.0", 0.26f, 0.1f, 11.0f, 1,
                              {0.55f, 0.95f, 1.0f, 1}};
constexpr BulletSpec kFamily1{"PlayerBullet1",       "bullet.player.1", 0.22f, 0.08f, 14.0f, 1,
                              {1.0f, 0.9f, 0.35f, 1}};
constexpr BulletSpec kFamily2[4] = {
    {"PlayerBullet2a", "bullet.heavy.0", 0.30f, 0.12f, 10.0f, 2, {1.0f, 0.55f, 0.9f, 1}},
    {"PlayerBullet2b", "bullet.heavy.1", 0.40f, 0.16f, 9.5f, 3, {1.0f, 0.45f, 0.8f, 1}},
    {"PlayerBullet2c", "bullet.heavy.2", 0.52f, 0.21f, 9.0f, 4, {1.0f, 0.35f, 0.7f, 1}},
    {"PlayerBullet2d", "bullet.heavy.3", 0.66f, 0.27f, 8.5f, 6, {1.0f, 0.25f, 0.6f, 1}},
};

engine::ObjectRef MakeBullet(engine::World& world, const BulletSpec& spec, const KillDrops& drops) {
    engine::GameObject& t = world.CreateTemplate(spec.name);
    t.SetLayer(Layers::PlayerBullets);
    auto& look = t.AddComponent<engine::Look>(spec.look, spec.size);
    look.color = spec.color;
    t.AddComponent<engine::CircleCollider2D>().radius = spec.radius;
    auto& b = t.AddComponent<BulletBehavior>();
    b.speed = spec.speed;
    b.damage = spec.damage;
    b.CoinPrefab = drops.coin;
    b.CloverPrefab = drops.clover;
    b.BossDie_EF = drops.bossDie;
    return engine::ObjectRef(t);
}

// Returns the concrete gun type because bulletPrefab differs: one reference for families 0 and 1,
// an array of four for family 2.
template <class Gun>
Gun& Arm(engine::GameObject* gun, engine::GameObject& ship, float rate) {
    Gun& g = gun->AddComponent<Gun>();
    g.Player = engine::ObjectRef(ship);
    g.fireRate = rate;
    return g;
}
}  // namespace

PlayerBulletTemplates BuildPlayerBulletTemplates(engine::World& world, const KillDrops& drops) {
    PlayerBulletTemplates t;
    t.family0 = MakeBullet(world, kFamily0, drops);
    t.family1 = MakeBullet(world, kFamily1, drops);
    // The order of kFamily2 is kept, so index 0 is the lightest (damage 2) and index 3 the
    // heaviest (damage 6).
    for (std::size_t i = 0; i < t.family2.size(); ++i) t.family2[i] = MakeBullet(world, kFamily2[i], drops);
    return t;
}

void ArmGuns(const std::array<engine::GameObject*, 3>& guns, engine::GameObject& ship,
             const PlayerBulletTemplates& bullets) {
    // A null gun is skipped. Arm adds a component without looking for an earlier one, so arming
    // the same object twice would leave two guns on it.
    if (guns[0]) Arm<GunShotStype1>(guns[0], ship, GunRates::Family0).bulletPrefab = bullets.family0;
    if (guns[1]) Arm<GunShotStype2>(guns[1], ship, GunRates::Family1).bulletPrefab = bullets.family1;
    if (guns[2]) Arm<GunShotStype3>(guns[2], ship, GunRates::Family2).bulletPrefab = bullets.family2;
}
