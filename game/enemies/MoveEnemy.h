#pragma once

#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

class GameManagerBehavior;

/// The enemy component, on every chicken and on the boss: walks the enemy along its path, performs
/// the formation's hunts (wait for the formation to be centred, fall on a parabola towards where the
/// ship was, return to the slot) and lone hunts (run at the ship's last position again and again),
/// holds the health and score value, and rams the ship on contact.
///
/// Each frame runs five steps in order, each on its own flag, so several can act in one frame:
/// A path walk (`beginMove`), B hunt start (`checkInHunt`), C hunt fall (`beginHunt`),
/// D return (`checkOutHunt`), E lone hunt (`huntAlone` and `beginHuntAlone`).
class MoveEnemy : public engine::Behaviour<MoveEnemy> {
public:
    /// The formation container must lie strictly inside ±this in x before a launched hunt leaves it.
    static constexpr float kHuntStartWindow = 0.2f;
    /// ... and strictly inside ±this before a returning enemy joins it again.
    static constexpr float kReturnWindow = 0.01f;
    /// Twice the fall's gravity, as the parabola's launch speed assumes it.
    static constexpr float kFallGravity = 19.8f;

    // Path.
    /// The points visited in order (at least two); point 0 is only the starting place.
    std::vector<engine::ObjectRef> waypoints;
    /// Index of the point last reached; the enemy heads for `currentWaypoint` + 1.
    int currentWaypoint = 0;
    /// Walking the path.
    bool beginMove = true;
    /// Walk the path in a loop (0 → 1 → … → last → 1 → …).
    bool loop = false;
    /// Start a lone hunt at the end of the path.
    bool huntAlone = false;
    /// A lone hunt is due.
    bool beginHuntAlone = false;
    /// The last enemy of the turn: its arrival starts the formation's sway.
    bool lastSpawnChicken = false;
    /// World units per scaled second, on the path and on the way back to the slot.
    float speed = 2.0f;

    // Value.
    /// Score added when the enemy is killed.
    int scoreBonus = 0;
    /// Health, lowered by the player's bullets.
    int Heath = 0;
    /// Death sound kind: 1 a chicken's cry, 2 the stone sound, other none.
    int ChickenValue = 1;

    // Hunt.
    /// The formation container to return to after a hunt.
    engine::ObjectRef ChickenHouse;
    /// The parent while hunting.
    engine::ObjectRef ChickenStartHunt;
    /// Vertical factor of the fall.
    float HeSovy = 0.1f;
    /// Rate at which the fall's time runs.
    float HeSoelapse_time = 1.5f;
    /// A hunt is launched: waiting for the formation to be centred.
    bool checkInHunt = false;
    /// Falling on the hunt parabola.
    bool beginHunt = false;
    /// Returning to the slot after the fall.
    bool checkOutHunt = false;
    /// Duration of the hunt parabola in seconds.
    float timeHunt = 1.5f;
    /// The parabola's horizontal and initial vertical speed.
    float vx = 0.0f;
    float vy = 0.0f;
    /// The height at which the fall ends.
    float PlayerY = 0.0f;
    /// Running time of the fall.
    float elapse_time = 0.0f;

    // Lone hunt.
    /// The marker of the ship's position a lone hunt runs at; made on the first lone hunt.
    engine::ObjectRef Dot;
    /// Where markers come from (an empty template); without one a marker is created.
    engine::ObjectRef DotPrefab;

    /// The ship's explosion, spawned when this enemy rams the ship.
    engine::ObjectRef EF_PlayerDie;
    /// The battle state, found on the first frame.
    engine::Ref<GameManagerBehavior> gameManager;

    /// Prepares a hunt fall from `start` towards `end` lasting `t` seconds.
    void moveparabol(engine::Vector3 start, engine::Vector3 end, float t);
    /// Adds this kill to the battle state: one more kill towards the lucky clover, and the score bonus.
    void ScoreAdd();

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// The dive cut the path walk short; the walk's end is taken up on rejoining the formation.
    bool walkCut_ = false;

    void WalkPath(float dt);
    void StartHunt();
    void Fall(float dt);
    void ReturnToSlot(float dt);
    void Rejoin();
    void StartLoneHunt();
    void RamShip(engine::GameObject& touched);
    void DropDot();
    /// Sets the world position and answers whether the enemy now stands on `target` (compared
    /// on the value moved to: reading the position back through a parent may differ by a rounding).
    bool MoveTo(engine::Vector3 target, float maxStep);
};
