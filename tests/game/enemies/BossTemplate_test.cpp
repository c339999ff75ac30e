// The boss as the battle builds it: a template whose gun object, pattern objects and health bar all
// work on each spawned instance (references inside the template point into the instance), again
// after the pool hands the same instance out a second time.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/content/LevelData.h"
#include "game/enemies/BossShot.h"
#include "game/enemies/BulletBossControl.h"
#include "game/enemies/BulletDuoiPlayer.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/HealthBar.h"
#include "game/enemies/MoveEnemy.h"
#include "game/scenes/BossTemplates.h"
#include "game/scenes/EnemyFireTemplates.h"
#include "game/scenes/PersistentObjects.h"
#include "game/sound/Music.h"

using engine::GameObject;

namespace {
// 1/64 is exact in binary, so 64 frames make exactly one second and a test can name the very frame
// on which a wait ends.
constexpr double kFrame = 1.0 / 64;

// Holds a world with the persistent objects, a ship to aim at and one boss template with two
// patterns. The template is built once, and SpawnBoss draws instances from it, so a recycled boss
// can come back for a second life.
struct BossSceneRig {
    engine::World world;
    engine::ObjectRef bossTemplate;

    BossSceneRig() {
        world.BeginBuild();
        AddPersistentObjects(world);
        GameObject& ship = world.CreateObject(Objects::PlayerIngame);
        ship.SetPosition({0, -5, -2});
        world.CreateObject("Ship", &ship).SetTag(Tags::Player);
        // The fire templates come first because the boss template is built from them.
        const EnemyFireTemplates fire = BuildEnemyFireTemplates(world, {});
        BossData data;
        data.kind = "boss.hen";
        data.Heath = 40;
        BossPatternData fan;  // one fan completes its series
        fan.valueStypeGun = 1;
        fan.fireRate = 0.1f;
        fan.totalBullet = 1;
        BossPatternData homing = fan;
        homing.valueStypeGun = 12;
        homing.chasing = true;
        homing.speedBullet = 2.25f;  // not the chasing template's own
        data.patterns = {fan, homing};
        bossTemplate = BuildBossTemplate(world, data, fire, {});
        world.EndBuild();
    }
    GameObject& SpawnBoss(engine::Vector3 at) {
        GameObject& boss = world.Spawn(*bossTemplate.Get(), at);
        // Parked where it was spawned.
        GameObject& point = world.CreateObject("Point");
        point.SetPosition(at);
        // Two waypoints at the same spot give a path of no length, which keeps the boss in place.
        // They are set on every spawn, so a pooled instance does not keep the point of its earlier
        // life.
        boss.GetComponent<MoveEnemy>()->waypoints = {point, point};
        return boss;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    // Looks at active root objects only, so bullets resting in the pool are left out, and so is
    // anything held as a child. The result is a separate list, which lets a caller recycle its
    // entries while looping over it.
    template <class T>
    std::vector<T*> InPlay() const {
        std::vector<T*> out;
        for (GameObject* o : world.Roots())
            if (o->ActiveInHierarchy())
                if (auto* c = o->GetComponent<T>()) out.push_back(c);
        return out;
    }
};

TEST(BossTemplate, TheSpawnedBossHoldsItsGunsThenCyclesItsPatternsFromWhereItIs) {
    BossSceneRig rig;
    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE(life == 0 ? "first spawn" : "the pooled instance again");
        // The second life starts elsewhere, so a position left over from the first would show up
        // in the bullets' start points.
        const engine::Vector3 at{life == 0 ? -1.0f : 1.5f, 3.0f, 0};
        GameObject& boss = rig.SpawnBoss(at);
        EXPECT_EQ(boss.Tag(), Tags::Boss);
        EXPECT_EQ(boss.Layer(), Layers::Enemies);
        GameObject& guns = *boss.FindChild(BattleObjects::ShotBoss);
        auto& cycler = *guns.GetComponent<BulletBossControl>();
        ASSERT_EQ(cycler.Level.size(), 2u);
        for (const engine::ObjectRef& pattern : cycler.Level) {
            ASSERT_TRUE(pattern);
            // If a reference still pointed into the template, or at another instance, the parent
            // would not be this boss's gun object.
            EXPECT_EQ(pattern->Parent(), &guns) << "the instance's own pattern objects";
            const BossShot& shot = *pattern->GetComponent<BossShot>();
            EXPECT_EQ(shot.Boss.Get(), &boss);
            EXPECT_EQ(shot.bulletBossControl.Get(), &guns);
        }

        rig.Frames(1);
        const HealthBar* bar = HealthBar::instance.Get();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(&bar->Object(), boss.FindChild("HealthBar"));
        EXPECT_EQ(bar->maxHealth, 40);
        EXPECT_FALSE(guns.ActiveSelf()) << "held back";
        // With the frame before, this makes 256 frames, so 255/64 s have passed since the boss's
        // first frame. The next one completes the 4 s, which pins the release to a single frame.
        rig.Frames(4 * 64 - 1);
        EXPECT_FALSE(guns.ActiveSelf());
        rig.Frames(1);
        ASSERT_TRUE(guns.ActiveSelf()) << "4 s after the boss's first frame";
        engine::AudioSource& music = *Music::THIS.Get()->musicAudioSource;
        EXPECT_EQ(music.clip, Music::THIS.Get()->music.at(Tracks::Boss));
        EXPECT_TRUE(music.IsPlaying());

        rig.Frames(8);  // the fan's rate has long passed: it fires on its first frame
        const std::vector<BulletEnemy*> fan = rig.InPlay<BulletEnemy>();
        // Exactly one volley of seven: a second volley within these 8 frames would raise the
        // count.
        ASSERT_EQ(fan.size(), 7u);
        for (const BulletEnemy* b : fan) EXPECT_EQ(b->startPosition, engine::Vector3(at.x, at.y, 0));
        EXPECT_FALSE(cycler.Level[0]->ActiveSelf()) << "one volley was the whole series";

        // 136 frames, or 2.125 s. The index below counts from 0, so 1 is the homing pattern.
        rig.Frames(2 * 64 + 8);  // the pause, then the homing pattern
        EXPECT_EQ(cycler.level_current, 1);
        const std::vector<BulletDuoiPlayer*> homing = rig.InPlay<BulletDuoiPlayer>();
        ASSERT_EQ(homing.size(), 1u) << "the chasing bullet in the straight one's place";
        EXPECT_LT(homing[0]->Object().Position().y, at.y) << "on its way to the ship";
        EXPECT_EQ(homing[0]->speed, 2.25f) << "at the pattern's speed";

        // Gone, as a kill takes it away: its guns, sweeps and bar go with it.
        rig.world.Recycle(boss);
        // Bullets in flight are root objects, not children of the boss, so recycling the boss
        // leaves them in play. They are cleared here so that whatever turns up later must be newly
        // fired.
        for (BulletEnemy* b : rig.InPlay<BulletEnemy>()) rig.world.Recycle(b->Object());
        for (BulletDuoiPlayer* b : rig.InPlay<BulletDuoiPlayer>()) rig.world.Recycle(b->Object());
        // 200 frames are 3.125 s, longer than the pause between patterns, so guns that outlived
        // the boss would have had time to fire again.
        rig.Frames(200);
        EXPECT_TRUE(rig.InPlay<BulletEnemy>().empty());
        EXPECT_TRUE(rig.InPlay<BulletDuoiPlayer>().empty());
    }
}

// The bar object sits at the left end and Fill is its child, centred on the part that is filled.
// As health drops, Fill must shrink and also move left by half of the lost width, or the bar would
// close in from both ends.
TEST(BossTemplate, TheHealthBarEmptiesFromTheRight) {
    BossSceneRig rig;
    rig.SpawnBoss({0.5f, 3.0f, 0});
    rig.Frames(1);
    HealthBar& bar = *HealthBar::instance.Get();
    GameObject& fill = *bar.Object().FindChild("Fill");
    const float left = bar.Object().Position().x;
    const float fullRight = fill.Position().x + BossTuning::kBarWidth / 2;
    EXPECT_NEAR(fill.Position().x, 0.5f, 1e-5f) << "centred over the boss when full";
    bar.currentHealth = 10;  // a quarter left
    // The new health reaches the bar's shape on the next frame, so one has to pass before
    // measuring.
    rig.Frames(1);
    EXPECT_NEAR(bar.Object().Position().x, left, 1e-6f) << "the left end stays";
    // With 10 of 40 health the fill is a quarter of the full width, so its centre lies half of
    // that, an eighth, right of the left end.
    EXPECT_NEAR(fill.Position().x, left + BossTuning::kBarWidth / 8, 1e-5f);
    EXPECT_NEAR(fill.LossyScale().x, BossTuning::kBarWidth / 4, 1e-5f);
    EXPECT_LT(fill.Position().x + fill.LossyScale().x / 2, fullRight);
}

}  // namespace
