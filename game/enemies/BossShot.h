#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

/// One of the boss's bullet patterns, on a pattern object of its own: while the object is active it
/// fires the pattern `valueStypeGun` (1 to 14) every `fireRate` seconds until it has fired
/// `totalBullet` volleys (or started that many sweeps), then tells the cycler its series is done.
/// Guns sit at fixed offsets from the boss; every bullet flies from its gun to the gun plus a
/// direction vector of about 8 units, or through the ship's position for an aimed shot.
class BossShot : public engine::Behaviour<BossShot> {
public:
    /// Seconds between two sweep shots.
    static constexpr float kSweepStep = 0.07f;
    /// A straight-down boss bullet falls this far below the boss.
    static constexpr float kDropTarget = 10.5f;

    /// A volley is due when more than this many seconds have passed since the last fire decision.
    float fireRate = 1.0f;
    /// World units per scaled second.
    float speedBullet = 4.0f;
    /// Scaled game time of the last fire decision.
    /// A double, as the clock is: read as a float, a clock six days on moves only every 4 frames.
    double lastShotTime = 0.0;
    /// The boss bullet (normally a straight enemy bullet).
    engine::ObjectRef bulletPrefab;
    /// The object carrying the pattern cycler.
    engine::ObjectRef bulletBossControl;
    /// The boss; its position is the origin of every gun.
    engine::ObjectRef Boss;
    /// Volleys (or sweeps) per series.
    int totalBullet = 3;
    /// Volleys (or sweeps) started in the current series.
    int countBullet = 0;
    /// The pattern, 1 to 14; any other value fires nothing and never completes.
    int valueStypeGun = 1;
    /// Start and target of the bullet made last.
    engine::Vector3 startPosition{};
    engine::Vector3 endPosition{};

    /// Fires one volley of the pattern `valueStypeGun` (or starts one sweep).
    void Shoot();

    /// A bullet from the boss's centre to the centre plus (x, y), at `speedBullet`.
    void InstantiateBulletRotate(float x, float y);
    /// A bullet from the gun (x, y) to the gun plus (a, b), at `speedBullet`.
    void InstantiateBulletRotateMAX(float x, float y, float a, float b);
    /// A bullet from the gun (x, y) to the gun plus (a, b), at speed `z`.
    void InstantiateBulletRotateMAXSPEED(float z, float x, float y, float a, float b);
    /// A bullet from the gun (x, y) straight down, at the bullet template's own speed.
    void InstantiateBullet(float x, float y);

    /// Sweep of 24 shots from the gun (a, b), one every 0.07 s, from 190° round through 270° to 60°.
    engine::Routine Wait(float a, float b);
    /// Sweep of 32 shots from the centre, one every 0.07 s, from 190° through 270° to 350° and back.
    engine::Routine Wait2();

    void Update() override;

private:
    /// The bullet from `start` to `target` at `speed` (negative: the template's), turned along its way.
    void Fire(engine::Vector3 start, engine::Vector3 target, float speed);
    /// A shot from the gun `gun` through the ship's current position, on to twice that distance.
    void Aimed(engine::Vector3 gun);
    /// Each of `count` directions fired from the gun `gun`, at `speed`.
    void Volley(engine::Vector3 gun, const engine::Vector2* directions, int count, float speed);
    /// The series is complete: the cycler may switch, and the next series counts from 0.
    void SeriesDone();
    engine::Vector3 BossPosition() const;
};
