#include "game/pickups/MoveItem.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "game/battle/BattleShip.h"
#include "game/battle/BattleStats.h"
#include "game/battle/Names.h"
#include "game/sound/FXSound.h"

void MoveItem::Start() {
    startTime = Time().GameTime();
    distance = (targetPosition - startPosition).Magnitude();
}

void MoveItem::Update() {
    // A glide of no length is over at once rather than dividing by zero; Lerp lands exactly on the
    // target, so an item stopping above the bottom rests on its target point.
    const float t = distance > 0.0f ? float(Time().GameTime() - startTime) * speed / distance : 1.0f;
    const engine::Vector3 p = engine::Vector3::Lerp(startPosition, targetPosition, t);
    Object().SetPosition(p);
    // A glide that ends on the bottom line (the booster's power item aims at y = -6) would leave the
    // item resting there for good: at its end it leaves play like one that fell past.
    if (p.y < kBottomLimit || (t >= 1.0f && p.y <= kBottomLimit)) Recycle(Object());
}

void MoveItem::OnTriggerEnter2D(engine::Collider2D& other) {
    const engine::GameObject& ship = other.Object();
    if (!ship.CompareTag(Tags::Player)) return;
    ++BattleStats::itemsTaken;
    if (const engine::GameObject* fx = EF_TakeItem.Get()) Spawn(*fx, ship.Position());
    if (FXSound* sounds = FXSound::THIS.Get()) sounds->PlayOnce(sounds->PlayerGetItem);
    if (BattleShip* player = BattleShip::Current()) {
        switch (valueItem) {
            case 0:
            case 1:
            case 2:
                player->ChangeStypeGun(valueItem);
                break;
            case 3:
                player->UplevelGun();
                break;
            case 4:
                player->TakePowerBullet();
                break;
            default:
                break;
        }
    }
    Recycle(Object());
}
