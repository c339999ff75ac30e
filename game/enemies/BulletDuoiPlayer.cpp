#include "game/enemies/BulletDuoiPlayer.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/enemies/BulletEnemy.h"

void BulletDuoiPlayer::FindGameManager() {
    gameManager = FindComponent<GameManagerBehavior>(Objects::GameManager);
}

void BulletDuoiPlayer::Start() {
    FindGameManager();
}

void BulletDuoiPlayer::Update() {
    const float dt = Time().DeltaTime();
    timeCount += dt;
    if (timeCount >= timeDieBullet) {
        Recycle(Object());
        return;
    }
    // Without the ship the bullet hangs where it is until its time is up.
    const engine::GameObject* ship = Find(Objects::PlayerIngame);
    if (!ship) return;
    endPosition = ship->Position();
    const engine::Vector3 p = engine::Vector3::MoveTowards(Object().Position(), endPosition, speed * dt);
    Object().SetPosition(p);
    const float dx = endPosition.x - p.x;
    const float dy = endPosition.y - p.y;
    Object().SetRotation(engine::math::Atan2(dy, dx) * 180.0f / 3.1415927f - 90.0f);
}

void BulletDuoiPlayer::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.Object().CompareTag(Tags::Player)) return;
    if (!gameManager) FindGameManager();
    const GameManagerBehavior* gm = gameManager.Get();
    if (gm && gm->gameOver) return;  // the battle is decided: bullets pass through
    // Unlike the straight bullet, this one leaves the music and the other effects playing.
    BulletEnemy::StrikeShip(*this, other, EF_PlayerDie, gameManager.Get(), /*silenceAll=*/false);
    Recycle(Object());
}
