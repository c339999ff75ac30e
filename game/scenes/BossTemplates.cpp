/*
 * Builds two templates: a boss and the burst for its death. The boss is a small tree whose root
 * carries the movement, the health and the contact circle, while its children draw the body, show
 * the health bar and hold the guns. Each bullet pattern in the data becomes one child of the gun
 * object, and BulletBossControl gets them as a list in the order of the data.
 */
#include "game/scenes/BossTemplates.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Look.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/content/LevelData.h"
#include "game/enemies/BossShot.h"
#include "game/enemies/BulletBossControl.h"
#include "game/enemies/HealthBar.h"
#include "game/enemies/MoveEnemy.h"
#include "game/enemies/WaitBossBeginGun.h"
#include "game/pickups/DesTroyParticle.h"
#include "game/pickups/ParticleEffect.h"
#include "game/scenes/BurstTemplate.h"
#include "game/scenes/EnemyFireTemplates.h"

namespace {
// The template waits above the view; the spawner's path brings the boss in.
constexpr engine::Vector3 kParked{0.0f, 8.5f, 0.0f};
// Over the enemies, under the enemy bullets.
constexpr int kBarOrder = 2;


// The bar: a frame, and the fill under a pivot at the bar's left end, so shrinking the pivot's width
// empties the bar from the right.
void AddHealthBar(engine::World& world, engine::GameObject& boss) {
    using namespace BossTuning;
    engine::GameObject& back = world.CreateObject("HealthBack", &boss);
    back.SetLocalPosition({0, kBarOffsetY, 0});
    // The frame is 0.08 larger than the fill both ways, 1.88 by 0.22 around 1.8 by 0.14, which
    // leaves a border of 0.04 on each side.
    back.SetLocalScale({kBarWidth + 0.08f, kBarHeight + 0.08f, 1});
    auto& frame = back.AddComponent<engine::Look>("bar.back", 1.0f);
    frame.color = {0.12f, 0.1f, 0.16f, 0.85f};
    frame.sortingOrder = kBarOrder;

    engine::GameObject& pivot = world.CreateObject("HealthBar", &boss);
    // At the full width of 1.8 the pivot sits at x = -0.9 and the fill covers -0.9 to 0.9. With
    // the pivot's width halved to 0.9 it covers -0.9 to 0, so the left end stays put.
    pivot.SetLocalPosition({-kBarWidth / 2, kBarOffsetY, 0});
    pivot.SetLocalScale({kBarWidth, kBarHeight, 1});
    pivot.AddComponent<HealthBar>();
    engine::GameObject& fill = world.CreateObject("Fill", &pivot);
    fill.SetLocalPosition({0.5f, 0, 0});  // half the (unit) width: the fill starts at the pivot
    auto& look = fill.AddComponent<engine::Look>("bar.fill", 1.0f);
    look.color = {1.0f, 0.3f, 0.3f, 1};
    look.sortingOrder = kBarOrder + 1;
}
}  // namespace

engine::ObjectRef BuildBossTemplate(engine::World& world, const BossData& data,
                                    const EnemyFireTemplates& fire,
                                    const engine::ObjectRef& playerExplosion) {
    // The kind names both the template and the body's look: "boss.hen" gives the template
    // "Boss_boss.hen" and the look "boss.hen".
    engine::GameObject& boss = world.CreateTemplate("Boss_" + data.kind);
    boss.SetTag(Tags::Boss);
    boss.SetLayer(Layers::Enemies);
    boss.SetLocalPosition(kParked);
    auto& move = boss.AddComponent<MoveEnemy>();
    move.Heath = data.Heath;
    move.scoreBonus = data.scoreBonus;
    move.ChickenValue = 0;  // the boss's death has its own sounds
    move.EF_PlayerDie = playerExplosion;
    boss.AddComponent<engine::CircleCollider2D>().radius = BossTuning::kRadius;

    engine::GameObject& body = world.CreateObject("Body", &boss);
    body.AddComponent<engine::Look>(data.kind, BossTuning::kSize);
    AddHealthBar(world, boss);

    engine::GameObject& guns = world.CreateObject(BattleObjects::ShotBoss, &boss);
    auto& cycler = guns.AddComponent<BulletBossControl>();
    // The number in the object's name is the place in the list, not the kind of pattern: the hen's
    // second entry becomes "Pattern2" although its valueStypeGun is 3.
    for (std::size_t k = 0; k < data.patterns.size(); ++k) {
        const BossPatternData& p = data.patterns[k];
        engine::GameObject& pattern = world.CreateObject("Pattern" + std::to_string(k + 1), &guns);
        auto& shot = pattern.AddComponent<BossShot>();
        shot.valueStypeGun = p.valueStypeGun;
        shot.fireRate = p.fireRate;
        shot.speedBullet = p.speedBullet;
        shot.totalBullet = p.totalBullet;
        // The choice is made per pattern, so one boss can mix both bullets; the rooster has a
        // single chasing pattern among its fourteen.
        shot.bulletPrefab = p.chasing ? fire.chasingBullet : fire.bossBullet;
        shot.Boss = boss;
        shot.bulletBossControl = guns;
        pattern.SetActive(false);
        cycler.Level.emplace_back(pattern);
    }
    // The guns and the patterns are switched off separately, so turning the guns on does not by
    // itself turn on a pattern.
    guns.SetActive(false);
    // Sits on the root rather than on the guns, so it can run while they are still inactive.
    boss.AddComponent<WaitBossBeginGun>().shotBoss = guns;
    return engine::ObjectRef(boss);
}

engine::ObjectRef BuildBossDeathEffect(engine::World& world) {
    BurstSpec burst;
    burst.templateName = "BossDieEF";
    burst.look = "fx.boss.explosion";
    burst.size = 3.2f;
    burst.seconds = BossTuning::kDeathSeconds;
    burst.startScale = 0.4f;
    burst.peakTime = 0.3f;
    burst.endScale = 1.6f;
    burst.warmTint = {1.0f, 0.85f, 0.5f, 1};
    // The alpha of 0 lets the burst fade out instead of vanishing at full strength.
    burst.endTint = {1.0f, 0.35f, 0.2f, 0};
    burst.warmTime = 0.5f;
    return MakeBurstTemplate(world, burst);
}
