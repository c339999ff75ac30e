/*
 * Flies a bullet along a line computed from elapsed game time and turns its first valid contact
 * into damage. The gun sets the two end points right after the spawn; BeginFlight then measures
 * the flight, either from Start or from an earlier contact. A contact goes to HitEnemy or HitBoss,
 * which return early while the target still has health and otherwise pay out the kill. The bullet
 * goes back to the pool after a hit, on arrival or outside the play area.
 */
#include "game/player/BulletBehavior.h"

#include "engine/anim/Animator.h"
#include "engine/core/LinearFlight.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/battle/BattleStats.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/enemies/HealthBar.h"
#include "game/enemies/MoveEnemy.h"
#include "game/enemies/RandomBulletEnemy.h"
#include "game/sound/FXSound.h"

namespace {
// The enemy component of a touched collider: on its object, or on an object above it when the
// collider sits on a child of the enemy.
MoveEnemy* EnemyOf(engine::GameObject& touched) {
    for (engine::GameObject* o = &touched; o; o = o->Parent())
        if (auto* e = o->GetComponent<MoveEnemy>()) return e;
    return nullptr;
}

FXSound* Sounds() {
    return FXSound::THIS.Get();
}
}  // namespace

void BulletBehavior::BeginFlight() {
    flying_ = true;
    // The upper bound is exclusive, so the draw gives 20 to 29.
    RandomCheckLucky = Random().Range(20, 30);
    startTime = Time().GameTime();
    distance = engine::FlightLength(startPosition, targetPosition);
    gameManager = FindComponent<GameManagerBehavior>(Objects::GameManager);
}

void BulletBehavior::Start() {
    // A contact on the physics step before the first frame may have begun the flight already.
    if (!flying_) BeginFlight();
}

void BulletBehavior::Update() {
    // The position comes from the total time flown, so frame length does not change the path. The
    // times are subtracted as doubles and only the small difference is narrowed to float, which
    // keeps it precise late in a long session.
    const engine::FlightPoint at = engine::FlyStraight(startPosition, targetPosition, distance, speed,
                                                       float(Time().GameTime() - startTime));
    const engine::Vector3 p = at.position;
    Object().SetPosition(p);
    if (at.arrived || p.y > kTopLimit || p.x < -kSideLimit || p.x > kSideLimit) Recycle(Object());
}

void BulletBehavior::OnTriggerEnter2D(engine::Collider2D& other) {
    // Without this, a fresh bullet touching something before its first frame would have no
    // gameManager, skipping the gameOver test below, and a lucky number of 0.
    if (!flying_) BeginFlight();
    engine::GameObject& touched = other.Object();
    const bool enemy = touched.CompareTag(Tags::Enemy);
    if (!enemy && !touched.CompareTag(Tags::Boss)) return;  // anything else: fly on
    const GameManagerBehavior* gm = gameManager.Get();
    if (gm && gm->gameOver) return;  // the battle is decided: bullets pass through
    MoveEnemy* target = EnemyOf(touched);
    if (!target) return;
    if (enemy)
        HitEnemy(*target);
    else
        HitBoss(*target);
    // Recycled last, because the hit handlers still read this bullet's position and templates.
    Recycle(Object());
}

void BulletBehavior::Throw(const engine::ObjectRef& prefab, engine::Vector3 at, float vx, float vy) {
    const engine::GameObject* original = prefab.Get();
    if (!original) return;
    engine::GameObject& thrown = Spawn(*original, at);
    if (auto* body = thrown.GetComponentInChildren<engine::Rigidbody2D>()) body->velocity = {vx, vy};
}

void BulletBehavior::HitEnemy(MoveEnemy& enemy) {
    enemy.Heath -= damage;
    engine::GameObject& body = enemy.Object();
    if (auto* ani = body.GetComponentInChildren<engine::Animator>()) ani->SetTrigger(AnimParams::Hit);
    if (enemy.Heath > 0) return;

    const engine::Vector3 here = Object().Position();
    // Only an exact match drops a clover. Lucky numbers start at 20, so after the reset to 0 no
    // bullet in flight can match until the count has climbed back to at least 20.
    if (GameManagerBehavior* gm = gameManager.Get(); gm && RandomCheckLucky == gm->checklucky) {
        gm->checklucky = 0;
        Throw(CloverPrefab, here, 0, Random().Range(0.0f, 2.0f));
    }
    enemy.ScoreAdd();
    ++BattleStats::kills;
    // Taken before the enemy is recycled; the item drop starts from the enemy's position, while
    // coin and clover start from the bullet's.
    const engine::Vector3 where = body.Position();
    if (auto* shooter = FindComponent<RandomBulletEnemy>(Objects::ChickenHouse)) shooter->RandonItem(where);
    const int kind = enemy.ChickenValue;  // read before the enemy goes back to the pool
    Recycle(body);
    Throw(CoinPrefab, here, -1, Random().Range(0.0f, 2.0f));
    if (FXSound* fx = Sounds()) {
        if (kind == 1)
            fx->PlayRandom(fx->ChickenDie, 3);
        else if (kind == 2)
            fx->PlayOnce(fx->StoneDestruction);
    }
}

void BulletBehavior::HitBoss(MoveEnemy& boss) {
    boss.Heath -= damage;
    // The bar keeps its own health figure, so it is lowered by the same damage to stay in step
    // with the boss.
    if (HealthBar* bar = HealthBar::instance.Get()) bar->currentHealth -= damage;
    if (boss.Heath > 0) return;

    const engine::Vector3 here = Object().Position();
    // Gives 10 to 19 coins, each with its own upward speed so that they spread out.
    const int coins = Random().Range(10, 20);
    for (int i = 0; i < coins; ++i) Throw(CoinPrefab, here, 0, Random().Range(0.0f, 2.0f));
    boss.ScoreAdd();
    ++BattleStats::kills;
    engine::GameObject& body = boss.Object();
    const engine::Vector3 where = body.Position();
    Recycle(body);
    if (const engine::GameObject* fx = BossDie_EF.Get()) Spawn(*fx, where);
    if (FXSound* fx = Sounds()) fx->PlayRandom(fx->BossDie, 4);
}
