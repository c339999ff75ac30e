/*
 * Runs the firing cycle the gun families share: each frame it checks the fire rate and the battle
 * state, then hands the ship's level to the family's Volley, which calls back into Fire for each
 * bullet. The ship is looked up again on each call, so level and muzzle position follow its
 * current state.
 */
#include "game/player/GunShotStype.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/battle/BattleStats.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/player/BulletBehavior.h"
#include "game/player/Player.h"
#include "game/sound/FXSound.h"

int GunShotStype::ShipLevel() const {
    const engine::GameObject* ship = Player.Get();
    // The leading :: is needed because the member Player hides the class of that name.
    const ::Player* p = ship ? ship->GetComponent<::Player>() : nullptr;
    return p ? p->valuegun : 0;
}

engine::Vector3 GunShotStype::ShipPosition() const {
    const engine::GameObject* ship = Player.Get();
    return ship ? ship->Position() : Object().Position();
}

void GunShotStype::Start() {
    gameManager = FindComponent<GameManagerBehavior>(Objects::GameManager);
}

void GunShotStype::OnEnable() {
    // A gun switched on while the game is paused stays quiet until the next switch.
    if (Time().TimeScale() == 0.0f) return;
    if (FXSound* fx = GetWorld().FindObjectOfType<FXSound>()) PlayFiringSound(*fx);
}

void GunShotStype::Update() {
    const double now = Time().GameTime();
    // At most one volley per frame, with no catching up: at a rate of 0.15 and frames of 0.1 s,
    // 0.1 is too early and 0.2 fires, so volleys come 0.2 s apart.
    if (!(now - lastShotTime > fireRate)) return;
    if (const GameManagerBehavior* gm = gameManager.Get(); gm && gm->gameOver) return;
    Volley(ShipLevel());
    lastShotTime = now;
}

void GunShotStype::Fire(const engine::ObjectRef& prefab, engine::Vector3 start, engine::Vector3 target,
                        bool angled) {
    startPosition = start;
    endPosition = target;
    const engine::GameObject* original = prefab.Get();
    if (!original) return;
    engine::GameObject& bullet = Spawn(*original, start);
    ++BattleStats::shotsFired;
    if (auto* flight = bullet.GetComponent<BulletBehavior>()) {
        // Must be set before the bullet's flight begins, since it takes its length from these two
        // points.
        flight->startPosition = start;
        flight->targetPosition = target;
    }
    if (angled) {
        // A sprite drawn pointing up then points along its flight.
        const engine::Vector3 d = target - start;
        // Atan2 measures from the x axis, hence the 90 degrees taken off: straight up gives 90 -
        // 90 = 0, and d = (1, 1) gives 45 - 90 = -45, a tilt to the right.
        bullet.SetRotation(engine::math::Atan2(d.y, d.x) * 180.0f / 3.14159265f - 90.0f);
    }
}
