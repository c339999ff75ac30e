#pragma once
// What the ship's three gun families share: the fire-rate gate, the firing loop on activation and
// the two ways a bullet leaves the ship (straight up, or angled towards an aim point).

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

class GameManagerBehavior;
class FXSound;

/// The base of `GunShotStype1`, `GunShotStype2` and `GunShotStype3`: a gun object that fires on its
/// own, one volley at the ship's current `valuegun` whenever its fire rate allows.
class GunShotStype : public engine::Component {
public:
    /// Aim points sit this far above the ship.
    static constexpr float kAimHeight = 10.5f;

    /// Minimum scaled seconds between two volleys.
    float fireRate = 0.15f;
    /// Scaled game time of the last volley.
    /// A double, as the clock is: read as a float, a clock six days on moves only every 4 frames.
    double lastShotTime = 0.0;
    /// The ship object carrying `Player`: volleys start from it and read its `valuegun`.
    engine::ObjectRef Player;
    /// The battle state, looked up when the scene starts.
    engine::Ref<GameManagerBehavior> gameManager;
    /// Start and target point of the last bullet spawned.
    engine::Vector3 startPosition{};
    engine::Vector3 endPosition{};

    /// Fires the volley of `level` (1 to 12; other levels fire nothing), as the frame step does.
    virtual void Volley(int level) = 0;
    /// The ship's current gun level (0 without a ship).
    int ShipLevel() const;

    void Start() override;
    void OnEnable() override;
    void Update() override;

protected:
    /// Starts this family's firing loop on the sound-effect player.
    virtual void PlayFiringSound(FXSound& fx) = 0;
    /// The ship's position at this moment (the origin of every muzzle).
    engine::Vector3 ShipPosition() const;
    /// Spawns `prefab` at `start` flying to `target`; with `angled` the bullet is turned to its flight.
    void Fire(const engine::ObjectRef& prefab, engine::Vector3 start, engine::Vector3 target, bool angled);
};
