#include "game/enemies/HealthBar.h"

#include "engine/scene/GameObject.h"
#include "game/battle/Names.h"
#include "game/enemies/MoveEnemy.h"

void HealthBar::Start() {
    instance.TakeOver(*this, engine::Lifetime::Scene);
    const engine::GameObject* boss = FindWithTag(Tags::Boss);
    const MoveEnemy* enemy = boss ? boss->GetComponent<MoveEnemy>() : nullptr;
    maxHealth = currentHealth = enemy ? enemy->Heath : 0;
    originalScale = Object().LocalScale().x;
}

float HealthBar::Fill() const {
    // A boss that came in with no health shows an empty bar rather than a division by zero.
    if (maxHealth <= 0) return 0.0f;
    const float share = float(currentHealth) / float(maxHealth);
    // Overkill would turn the bar inside out; over-healing would stretch it past its frame.
    return share < 0.0f ? 0.0f : (share > 1.0f ? 1.0f : share);
}

void HealthBar::Update() {
    engine::Vector3 scale = Object().LocalScale();
    scale.x = originalScale * Fill();
    Object().SetLocalScale(scale);
}
