#include "game/pickups/CoinController.h"

#include "engine/core/Saturating.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/sound/FXSound.h"

namespace {
void ShowFlyLook(engine::GameObject& coin, bool shown) {
    if (engine::GameObject* look = coin.Child(0)) look->SetActive(shown);
}

// A flying coin is steered by its flight alone; gravity would drag it off the counter. The pool
// gives the next coin its body back.
void StopFalling(engine::GameObject& coin) {
    if (auto* body = coin.GetComponent<engine::Rigidbody2D>()) {
        body->velocity = {};
        body->SetEnabled(false);
    }
}
}  // namespace

void CoinController::OnEnable() {
    endCoinPositon = FindWithTag(Tags::Finish);
    ShowFlyLook(Object(), false);
    auto* collider = Object().GetComponentInChildren<engine::CircleCollider2D>();
    if (!moveSpecial) {
        if (collider) collider->SetEnabled(true);
        return;
    }
    if (collider) collider->SetEnabled(false);
    ShowFlyLook(Object(), true);
    StopFalling(Object());
    StartRoutine(MoveCoin());
}

void CoinController::OnTriggerEnter2D(engine::Collider2D& other) {
    const engine::GameObject& ship = other.Object();
    if (!ship.CompareTag(Tags::Player)) return;
    // The coins were paid when the battle was decided; one touched after that would raise the count
    // shown on the outcome screen without being paid, so it falls on untouched.
    if (const auto* gm = FindComponent<GameManagerBehavior>(Objects::GameManager); gm && gm->gameOver) return;
    // Counted once: the ship leaving and touching the flying coin again must not count it twice.
    if (auto* collider = Object().GetComponentInChildren<engine::CircleCollider2D>())
        collider->SetEnabled(false);
    ShowFlyLook(Object(), true);
    StopFalling(Object());
    DestroyCoinPool();
    StartRoutine(MoveCoin());
    if (const engine::GameObject* fx = EF_TakeItem.Get()) Spawn(*fx, ship.Position());
    if (FXSound* sounds = FXSound::THIS.Get()) sounds->PlayRandom(sounds->coinPickup, 2);
}

void CoinController::DestroyCoinPool() {
    StartRoutine(DisableCoin(engine::ObjectRef(Object()), timeDelay));
}

engine::Routine CoinController::DisableCoin(engine::ObjectRef obj, float delay) {
    GameManagerBehavior::CoinsEarn = engine::SaturatingAdd(GameManagerBehavior::CoinsEarn.Get(), 1);
    co_await engine::Seconds(delay);
    if (engine::GameObject* coin = obj.Get()) Recycle(*coin);
}

engine::Routine CoinController::MoveCoin() {
    float t = 0.0f;
    while (t < 1.0f) {
        t += Time().FixedDeltaTime();
        if (const engine::GameObject* anchor = endCoinPositon.Get()) {
            // Lerp lands exactly on the anchor once t reaches 1.
            Object().SetPosition(engine::Vector3::Lerp(Object().Position(), anchor->Position(), t));
        }
        co_await engine::NextPhysicsStep();
    }
    moveSpecial = false;
    Object().SetActive(false);
}
