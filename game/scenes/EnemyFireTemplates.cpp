/*
 * Builds the templates that enemies fire or leave behind, and hands the chicken ones to a
 * formation's shooter. A bullet starts as a shared body (look, layer, contact circle) and then
 * gets either the straight or the chasing behaviour. The ship's explosion has to exist first,
 * because its reference is stored in the bullet templates as they are made. ArmShooter runs later,
 * on the finished set, and passes the drops on to ArmDrops.
 */
#include "game/scenes/EnemyFireTemplates.h"

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Look.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/content/LevelData.h"
#include "game/enemies/BulletDuoiPlayer.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/RandomBulletEnemy.h"
#include "game/pickups/DesTroyParticle.h"
#include "game/pickups/ParticleEffect.h"
#include "game/scenes/PickupTemplates.h"

namespace {
// `size` is a diameter and `radius` a radius, so halve the first to compare them: the egg is drawn
// 0.22 wide, a radius of 0.11, and touches at 0.08.
struct BulletSpec {
    std::string_view name;
    std::string_view look;
    float size;    // drawn diameter
    float radius;  // contact radius: a little smaller than the look, so grazes are forgiven
    float speed;   // the template's own speed (a shooter sets its own on each shot)
    engine::Color color;
};

constexpr BulletSpec kEgg{"EnemyBulletEgg", "bullet.enemy.egg", 0.22f, 0.08f, 3.6f, {1.0f, 0.95f, 0.8f, 1}};
constexpr BulletSpec kDrop{"EnemyBulletDrop", "bullet.enemy.drop", 0.28f, 0.1f, 3.0f, {1.0f, 0.55f, 0.3f, 1}};
constexpr BulletSpec kOrb{"EnemyBulletOrb", "bullet.enemy.orb", 0.38f, 0.14f, 2.4f, {0.85f, 0.4f, 1.0f, 1}};
constexpr BulletSpec kBoss{"BossBullet", "bullet.boss", 0.3f, 0.11f, 3.0f, {1.0f, 0.3f, 0.35f, 1}};
// The speed comes from the header's tunables, next to the lifetime that MakeChaser sets, so the
// two are tuned together.
constexpr BulletSpec kChaser{"ChasingBullet", "bullet.enemy.chaser",        0.34f,
                             0.12f,           EnemyFireTuning::kChaseSpeed, {0.4f, 1.0f, 0.6f, 1}};

// Enemy bullets are drawn over the enemies and under the HUD.
constexpr int kBulletOrder = 3;
// One above the bullets, so feathers cover them; the bursts of MakeBurstTemplate use 5 and cover
// both.
constexpr int kEffectOrder = 4;

// The part common to straight and chasing bullets. It adds no behaviour, so the caller must add
// one and set its speed and explosion.
engine::GameObject& MakeBulletBody(engine::World& world, const BulletSpec& spec) {
    engine::GameObject& t = world.CreateTemplate(spec.name);
    t.SetLayer(Layers::EnemyBullets);
    auto& look = t.AddComponent<engine::Look>(spec.look, spec.size);
    look.color = spec.color;
    look.sortingOrder = kBulletOrder;
    t.AddComponent<engine::CircleCollider2D>().radius = spec.radius;
    return t;
}

engine::ObjectRef MakeStraight(engine::World& world, const BulletSpec& spec,
                               const engine::ObjectRef& explosion) {
    engine::GameObject& t = MakeBulletBody(world, spec);
    auto& bullet = t.AddComponent<BulletEnemy>();
    bullet.speed = spec.speed;
    bullet.EF_PlayerDie = explosion;
    return engine::ObjectRef(t);
}

// Unlike a straight bullet, a chaser also gets a lifetime, which ends its hunt.
engine::ObjectRef MakeChaser(engine::World& world, const engine::ObjectRef& explosion) {
    engine::GameObject& t = MakeBulletBody(world, kChaser);
    auto& bullet = t.AddComponent<BulletDuoiPlayer>();
    bullet.speed = kChaser.speed;
    bullet.timeDieBullet = EnemyFireTuning::kChaseSeconds;
    bullet.EF_PlayerDie = explosion;
    return engine::ObjectRef(t);
}

// A burst that grows and fades, then goes back to the pool when its particles are done.
engine::ObjectRef MakeBurst(engine::World& world, std::string_view name, std::string_view look, float size,
                            float seconds, engine::Color color) {
    engine::GameObject& t = world.CreateTemplate(name);
    auto& l = t.AddComponent<engine::Look>(look, size);
    l.color = color;
    l.sortingOrder = kEffectOrder;
    // Growth, fade and the effect's duration below share `seconds`, so the burst is fully
    // transparent when its time is up. With a size of 0.9, the feathers grow from 0.45 to 1.17
    // across. The fade changes alpha alone; the colour stays on the look.
    auto clip = engine::clips::MakeClip(std::string(name), seconds, false,
                                        {engine::clips::Grow(0.5f, 1.3f, seconds),
                                         engine::clips::Fade(engine::Color::White(), {1, 1, 1, 0}, seconds)});
    t.AddComponent<engine::Animator>().AddState(std::string(name), std::move(clip));
    t.AddComponent<ParticleEffect>().duration = seconds;
    t.AddComponent<DesTroyParticle>();
    return engine::ObjectRef(t);
}
}  // namespace

// The chicken bullets are stored in the order egg, drop, orb, and ArmShooter passes them on in
// that order. The feather burst takes no explosion, since it is an effect and hits nothing.
EnemyFireTemplates BuildEnemyFireTemplates(engine::World& world, const engine::ObjectRef& playerExplosion) {
    EnemyFireTemplates t;
    t.chickenBullets = {MakeStraight(world, kEgg, playerExplosion),
                        MakeStraight(world, kDrop, playerExplosion),
                        MakeStraight(world, kOrb, playerExplosion)};
    t.bossBullet = MakeStraight(world, kBoss, playerExplosion);
    t.chasingBullet = MakeChaser(world, playerExplosion);
    t.chickenDie = MakeBurst(world, "ChickenDieEF", "fx.feathers", 0.9f, EnemyFireTuning::kChickenDieSeconds,
                             {1.0f, 0.98f, 0.92f, 1});
    return t;
}

// Leaves out the boss's and the chasing bullet, which a formation's shooter does not get here.
void ArmShooter(RandomBulletEnemy& shooter, const ShooterData& data, const EnemyFireTemplates& fire,
                const PickupTemplates* pickups) {
    shooter.timeSpawnBullet = data.timeSpawnBullet;
    shooter.minSpeedBullet = data.minSpeedBullet;
    shooter.maxSpeedBullet = data.maxSpeedBullet;
    shooter.rateSpawn = data.rateSpawn;
    shooter.rateSpawnItem = data.rateSpawnItem;
    shooter.rateSpawnPower = data.rateSpawnPower;
    shooter.MaxPowerSpawn = data.MaxPowerSpawn;
    shooter.bulletPrefab = fire.chickenBullets;
    shooter.chickenDieEF = fire.chickenDie;
    // Without pickups the drop references keep their earlier values, although the drop rates above
    // have already been set.
    if (pickups) ArmDrops(shooter, *pickups);
}

// Sets references only. The drop rates come from ArmShooter's `data`, so a shooter given its drops
// through this call alone keeps the rates it had.
void ArmDrops(RandomBulletEnemy& shooter, const PickupTemplates& pickups) {
    shooter.GunPrefab = {pickups.items[ItemKind::Gun0], pickups.items[ItemKind::Gun1],
                         pickups.items[ItemKind::Gun2]};
    shooter.itemPrefab = pickups.items[ItemKind::LevelUp];
    shooter.PowerPrefab = pickups.items[ItemKind::Power];
}
