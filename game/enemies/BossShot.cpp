/*
 * Fires a boss's bullet patterns on a timer and reports when a series is complete. Update decides
 * when a volley is due, Shoot picks the guns and directions, and the helpers turn these into world
 * positions for Fire, which spawns the bullet. Plain volleys are counted after firing and end the
 * series in Shoot; sweeps are counted at their start, run on as routines and end it with their
 * last shot. Both ways meet in SeriesDone, and countBullet links them: it gates Update, varies two
 * of the patterns and returns to 0 for the next series.
 */
#include "game/enemies/BossShot.h"

#include <cmath>
#include <iterator>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/battle/BattleStats.h"
#include "game/battle/Names.h"
#include "game/enemies/BulletBossControl.h"
#include "game/enemies/BulletDuoiPlayer.h"
#include "game/enemies/BulletEnemy.h"

using engine::Vector2;
using engine::Vector3;

namespace {
// Direction vectors of about 8 units, in firing order.
// The downward fan, 240° to 300°.
constexpr Vector2 kFan[] = {{-4, -6.92f},  {-2.6f, -7.5f}, {-1.4f, -7.9f}, {0, -8},
                            {1.4f, -7.9f}, {2.6f, -7.5f},  {4, -6.92f}};
// A ring 40° apart: 260°, 220°, 180°, 140°, 100°, 300°, 340°, 20°, 60°.
constexpr Vector2 kRingA[] = {{-1.4f, -7.9f}, {-6.13f, -5.15f}, {-8, 0},       {-6.13f, 5.15f}, {-1.4f, 7.9f},
                              {4, -6.92f},    {7.5f, -2.73f},   {7.5f, 2.73f}, {4, 6.92f}};
// Its mirror image: 280°, 320°, 0°, 40°, 80°, 240°, 200°, 160°, 120°.
constexpr Vector2 kRingB[] = {{1.4f, -7.9f}, {6.13f, -5.15f}, {8, 0},         {6.13f, 5.15f}, {1.4f, 7.9f},
                              {-4, -6.92f},  {-7.5f, -2.73f}, {-7.5f, 2.73f}, {-4, 6.92f}};
// The first sweep: every 10° from 190° through 270° on to 60°.
constexpr Vector2 kSweep1[] = {
    {-7.9f, -1.4f},  {-7.5f, -2.6f},  {-6.9f, -4}, {-6.13f, -5.15f}, {-5.15f, -6.13f}, {-4, -6.92f},
    {-2.6f, -7.5f},  {-1.4f, -7.9f},  {0, -8},     {1.4f, -7.9f},    {2.6f, -7.5f},    {4, -6.92f},
    {5.15f, -6.13f}, {6.13f, -5.15f}, {6.9f, -4},  {7.5f, -2.6f},    {7.9f, -1.4f},    {8, 0},
    {7.9f, 1.4f},    {7.5f, 2.6f},    {6.9f, 4},   {6.13f, 5.15f},   {5.15f, 6.13f},   {4, 6.92f}};
// The second sweep: 190° through 270° to 350°, then back down the other way to 199°.
constexpr Vector2 kSweep2[] = {{-7.9f, -1.4f},    {-7.5f, -2.6f},     {-6.9f, -4},
                               {-6.13f, -5.15f},  {-5.15f, -6.13f},   {-4, -6.92f},
                               {-2.6f, -7.5f},    {-1.4f, -7.9f},     {0, -8},
                               {1.4f, -7.9f},     {2.6f, -7.5f},      {4, -6.92f},
                               {5.15f, -6.13f},   {6.13f, -5.15f},    {6.9f, -4},
                               {7.5f, -2.6f},     {7.9f, -1.4f},      {7.51f, -2.61f},
                               {6.91f, -4.01f},   {6.131f, -5.151f},  {5.151f, -6.131f},
                               {4.01f, -6.921f},  {2.61f, -7.51f},    {1.41f, -7.91f},
                               {0.01f, -8.01f},   {-1.41f, -7.91f},   {-2.61f, -7.51f},
                               {-4.01f, -6.921f}, {-5.151f, -6.131f}, {-6.131f, -5.151f},
                               {-6.91f, -4.01f},  {-7.51f, -2.61f}};

constexpr int kFanCount = int(std::size(kFan));
// Also used as the length of kRingB, so the two rings must keep the same number of directions.
constexpr int kRingCount = int(std::size(kRingA));

// Gun positions, as offsets from the boss.
constexpr Vector3 kCentre{0, 0, 0};
constexpr Vector3 kLowCentre{0, -1.7f, 0};
constexpr Vector3 kLowRight{0.92f, -1.55f, 0};
constexpr Vector3 kLowLeft{-0.92f, -1.55f, 0};
constexpr Vector3 kMiddle{0, -1.16f, 0};
constexpr Vector3 kUpperRight{0.64f, -0.3f, 0};
constexpr Vector3 kUpperLeft{-0.64f, -0.3f, 0};

// Below 0: the bullet keeps its template's speed.
constexpr float kTemplateSpeed = -1.0f;
}  // namespace

// Without a boss the pattern object's own position becomes the origin of the guns.
Vector3 BossShot::BossPosition() const {
    const engine::GameObject* boss = Boss.Get();
    return boss ? boss->Position() : Object().Position();
}

void BossShot::Update() {
    const double now = Time().GameTime();
    // The count closes this gate while a sweep that filled the series is still running; SeriesDone
    // opens it again by setting the count to 0.
    if (now - lastShotTime > fireRate && countBullet < totalBullet) {
        // While the ship is gone the boss holds its fire, but the decision still counts as made.
        if (Find(Objects::PlayerIngame)) Shoot();
        // Set to the present time, not moved on by fireRate, so a late frame delays the following
        // volleys and is never made up by firing twice.
        lastShotTime = now;
    }
}

// The start and target are recorded even when there is no prefab and nothing is spawned. A speed
// of 0 is a real speed; only a negative one leaves a BulletEnemy at its template's.
void BossShot::Fire(Vector3 start, Vector3 target, float speed) {
    startPosition = start;
    endPosition = target;
    const engine::GameObject* prefab = bulletPrefab.Get();
    if (!prefab) return;
    // Less 90° because an unturned bullet points up: a target straight below gives -90 - 90 =
    // -180°, half a turn.
    const float angle =
        engine::math::Atan2(target.y - start.y, target.x - start.x) * 180.0f / 3.1415927f - 90.0f;
    engine::GameObject& bullet = Spawn(*prefab, start, angle);
    ++BattleStats::enemyShots;
    if (auto* b = bullet.GetComponent<BulletEnemy>()) {
        if (speed >= 0.0f) b->speed = speed;
        b->startPosition = start;
        b->targetPosition = target;
    }
    // A chasing bullet in a pattern's place finds the ship by itself, but it must still fly at the
    // pattern's speed: left alone it would take the template's, whatever the level asked for.
    if (auto* chaser = bullet.GetComponent<BulletDuoiPlayer>())
        chaser->speed = speed >= 0.0f ? speed : speedBullet;
}

void BossShot::InstantiateBulletRotate(float x, float y) {
    const Vector3 b = BossPosition();
    Fire({b.x, b.y, 0}, {b.x + x, b.y + y, 0}, speedBullet);
}

void BossShot::InstantiateBulletRotateMAX(float x, float y, float a, float b) {
    InstantiateBulletRotateMAXSPEED(speedBullet, x, y, a, b);
}

// The direction is added to the gun, not to the boss, so parallel shots from two guns stay
// parallel. With the boss at (0, 5), gun (0.92, -1.55) and direction (0, -8), the bullet goes from
// (0.92, 3.45) to (0.92, -4.55).
void BossShot::InstantiateBulletRotateMAXSPEED(float z, float x, float y, float a, float b) {
    const Vector3 boss = BossPosition();
    const Vector3 start{boss.x + x, boss.y + y, 0};
    Fire(start, {start.x + a, start.y + b, 0}, z);
}

// The target height is measured from the boss, not from the gun: a gun 1.7 below the boss leaves a
// drop of 8.8. Both ends share one x, which keeps the path vertical.
void BossShot::InstantiateBullet(float x, float y) {
    const Vector3 b = BossPosition();
    Fire({b.x + x, b.y + y, 0}, {b.x + x, b.y - kDropTarget, 0}, kTemplateSpeed);
}

// Taking the gun's offset off the direction makes shots from different guns cross at the ship.
// From a gun at (0, 3.3) to a ship at (1, -4) the difference is (1, -7.3), doubled to (2, -14.6),
// so the target is (2, -11.3) with the ship halfway. Without a ship nothing is fired.
void BossShot::Aimed(Vector3 gun) {
    const engine::GameObject* ship = Find(Objects::PlayerIngame);
    if (!ship) return;
    const Vector3 s = ship->Position();
    const Vector3 b = BossPosition();
    InstantiateBulletRotateMAX(gun.x, gun.y, 2 * (s.x - (b.x + gun.x)), 2 * (s.y - (b.y + gun.y)));
}

// The bullets all leave in the same call. count must not exceed the length of the array, which the
// pointer does not carry.
void BossShot::Volley(Vector3 gun, const Vector2* directions, int count, float speed) {
    for (int i = 0; i < count; ++i)
        InstantiateBulletRotateMAXSPEED(speed, gun.x, gun.y, directions[i].x, directions[i].y);
}

// The count is reset even when no cycler is found; the pattern then starts another series for as
// long as Update runs.
void BossShot::SeriesDone() {
    if (engine::GameObject* control = bulletBossControl.Get())
        if (auto* cycler = control->GetComponent<BulletBossControl>()) cycler->spawnedAll = true;
    countBullet = 0;
}

// Cases that break share the counting at the end; those that return bypass it.
void BossShot::Shoot() {
    switch (valueStypeGun) {
        case 1:
            for (const Vector2& d : kFan) InstantiateBulletRotate(d.x, d.y);
            break;
        case 2: {
            const engine::GameObject* ship = Find(Objects::PlayerIngame);
            // Without a ship nothing is fired, yet the volley is still counted below.
            if (ship) {
                const Vector3 s = ship->Position();
                const Vector3 b = BossPosition();
                InstantiateBulletRotate(2 * (s.x - b.x), 2 * (s.y - b.y));
            }
            break;
        }
        // The sweeps count when they start and complete the series with their last shot.
        case 3:
            // Counted now rather than at the end, so that Update sees the sweep as started while
            // its shots are still to come.
            ++countBullet;
            StartRoutine(Wait(kCentre.x, kCentre.y));
            return;
        case 4:
            ++countBullet;
            StartRoutine(Wait2());
            return;
        case 14:
            ++countBullet;
            StartRoutine(Wait(kLowCentre.x, kLowCentre.y));
            return;
        case 5:
            // The three straight-down shots keep the template's speed.
            InstantiateBullet(kLowCentre.x, kLowCentre.y);
            InstantiateBullet(kLowRight.x, kLowRight.y);
            InstantiateBullet(kLowLeft.x, kLowLeft.y);
            // Two rings of nine and the three drops make 21 bullets a volley.
            Volley(kLowRight, kRingA, kRingCount, speedBullet);
            Volley(kLowLeft, kRingA, kRingCount, speedBullet);
            break;
        case 6:
            Aimed(kLowCentre);
            Aimed(kLowLeft);
            Aimed(kLowRight);
            break;
        case 7: {
            Aimed(kLowLeft);
            constexpr Vector2 kTrio[] = {{-2.6f, -7.5f}, {2.6f, -7.5f}, {0, -8}};
            Volley(kLowCentre, kTrio, 3, speedBullet);
            break;
        }
        case 8:
            // The first volley of a series opens with the mirrored rings, the others close them.
            if (countBullet == 0) {
                // countBullet still holds the number of volleys already fired, so 0 means the
                // first. Three rings of nine make 27 bullets either way.
                Volley(kUpperRight, kRingB, kRingCount, speedBullet);
                Volley(kUpperLeft, kRingB, kRingCount, speedBullet);
                Volley(kMiddle, kRingA, kRingCount, speedBullet);
            } else {
                Volley(kUpperRight, kRingA, kRingCount, speedBullet);
                Volley(kUpperLeft, kRingA, kRingCount, speedBullet);
                Volley(kMiddle, kRingB, kRingCount, speedBullet);
            }
            break;
        case 9:
            Volley(kUpperRight, kFan, kFanCount, speedBullet);
            Volley(kUpperLeft, kFan, kFanCount, speedBullet);
            Aimed(kMiddle);
            break;
        case 10:
            Aimed(kMiddle);
            Aimed(kUpperLeft);
            Aimed(kUpperRight);
            break;
        case 11:
            Volley(kLowCentre, kFan, kFanCount, speedBullet);
            break;
        case 12:
            Aimed(kLowCentre);
            break;
        // With speedBullet 4 and a series of three, the volleys fly at 4, 5 and 6.
        case 13:
            // Each volley of the series one unit per second faster.
            Volley(kLowCentre, kFan, kFanCount, speedBullet + float(countBullet));
            break;
        default:
            return;  // no such pattern: nothing fired, nothing counted
    }
    // This must follow the switch, because cases 8 and 13 read the count as it was before their
    // volley.
    ++countBullet;
    if (countBullet >= totalBullet) SeriesDone();
}

// The wait comes before each shot, so the first bullet leaves one step after the start and the 24
// shots take about 1.68 s. The boss's position is read anew for each shot, so the sweep moves with
// the boss. The ship is not looked for again, so a sweep once started goes on without it.
engine::Routine BossShot::Wait(float a, float b) {
    for (const Vector2& d : kSweep1) {
        co_await engine::Seconds(kSweepStep);
        InstantiateBulletRotateMAX(a, b, d.x, d.y);
    }
    SeriesDone();
}

// Works like Wait but from the boss's centre, its 32 shots taking about 2.24 s: 17 on the way out
// and 15 on the way back, which does not repeat the shot at 350°.
engine::Routine BossShot::Wait2() {
    for (const Vector2& d : kSweep2) {
        co_await engine::Seconds(kSweepStep);
        InstantiateBulletRotate(d.x, d.y);
    }
    SeriesDone();
}
