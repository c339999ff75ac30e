/*
 * Flies a bullet along a line fixed once per spawn and settles its contact with the ship.
 * BeginFlight needs the shooter's start and target points already set, and runs from Start or from
 * an earlier contact. StrikeShip is static and gets the bullet, explosion and battle state as
 * arguments, so another bullet kind can share it.
 */
#include "game/enemies/BulletEnemy.h"

#include "engine/core/LinearFlight.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/battle/BattleShip.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/battle/SharedFlags.h"
#include "game/sound/FXSound.h"
#include "game/sound/Music.h"

void BulletEnemy::BeginFlight() {
    flying_ = true;
    startTime = Time().GameTime();
    distance = engine::FlightLength(startPosition, targetPosition);
    gameManager = FindComponent<GameManagerBehavior>(Objects::GameManager);
}

void BulletEnemy::Start() {
    // A contact on the physics step before the first frame may have begun the flight already.
    if (!flying_) BeginFlight();
}

void BulletEnemy::Update() {
    // The subtraction runs in double and just the small difference is narrowed to float, keeping
    // the motion smooth late in a long session.
    const engine::FlightPoint at = engine::FlyStraight(startPosition, targetPosition, distance, speed,
                                                       float(Time().GameTime() - startTime));
    const engine::Vector3 p = at.position;
    Object().SetPosition(p);
    // The limits are exclusive: at x = 3.4 the bullet flies on, at 3.5 it is recycled.
    if (at.arrived || p.y < kBottomLimit || p.x < -kSideLimit || p.x > kSideLimit) Recycle(Object());
}

void BulletEnemy::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.Object().CompareTag(Tags::Player)) return;
    // BeginFlight also looks up `gameManager`; without it an early contact would skip both the
    // gameOver test and Defeat.
    if (!flying_) BeginFlight();
    const GameManagerBehavior* gm = gameManager.Get();
    if (gm && gm->gameOver) return;  // the battle is decided: bullets pass through
    StrikeShip(*this, other, EF_PlayerDie, gameManager.Get(), /*silenceAll=*/true);
    Recycle(Object());
}

void BulletEnemy::StrikeShip(const engine::Component& bullet, engine::Collider2D& ship,
                             const engine::ObjectRef& explosion, GameManagerBehavior* gm, bool silenceAll) {
    engine::GameObject& touched = ship.Object();
    BattleShip* player = touched.GetComponent<BattleShip>();
    if (!player) player = BattleShip::Current();
    // With no BattleShip found either way, the hit counts as unshielded.
    if (player && player->saveZone) {
        player->saveZone = false;
        if (engine::GameObject* zone = player->SaveZone.Get()) zone->SetActive(false);
    } else {
        // Taken before the ship is switched off, for the explosion spawned afterwards.
        const engine::Vector3 where = touched.Position();
        if (engine::GameObject* moving = touched.Parent()) moving->SetActive(false);
        if (gm) gm->Defeat();
        if (const engine::GameObject* fx = explosion.Get()) bullet.Spawn(*fx, where);
        FXSound* sounds = FXSound::THIS.Get();
        if (silenceAll) {
            if (Music* music = Music::THIS.Get())
                if (engine::AudioSource* source = music->musicAudioSource.Get()) source->Stop();
            if (sounds)
                if (engine::AudioSource* source = sounds->fxSound.Get()) source->Stop();
        }
        // Follows the stops above, so they cannot cut the cry short.
        if (sounds) sounds->PlayRandom(sounds->PlayerDie, 3);
    }
    if (SharedFlags::CheckVibrate == 1) bullet.Platform().Device().Vibrate();
}
