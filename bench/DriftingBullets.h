#pragma once
// Bullets added on top of a battle for the drawing figures (the native drawing benchmarks and the
// page's): drawn from the game's own bullet templates (look, size and tint as the game sets them),
// enemy bullets three times in four, turned as the game turns them, drifting down and wrapping round,
// so every frame has them all on screen. They are looks only: nothing simulates or hits them.

#include <cstdint>
#include <vector>

#include "engine/render/Look.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/scenes/EnemyFireTemplates.h"
#include "game/scenes/PlayerBulletTemplates.h"

namespace bench {

// The looks of every bullet template, read off the templates themselves.
inline std::vector<const engine::Look*> BulletLooks(engine::World& world, bool enemy) {
    std::vector<const engine::Look*> looks;
    std::vector<engine::ObjectRef> templates;
    if (enemy) {
        EnemyFireTemplates fire = BuildEnemyFireTemplates(world, {});
        templates.assign(fire.chickenBullets.begin(), fire.chickenBullets.end());
        templates.push_back(fire.bossBullet);
        templates.push_back(fire.chasingBullet);
    } else {
        PlayerBulletTemplates bullets = BuildPlayerBulletTemplates(world, {});
        templates = {bullets.family0, bullets.family1};
        templates.insert(templates.end(), bullets.family2.begin(), bullets.family2.end());
    }
    for (const engine::ObjectRef& t : templates)
        if (const engine::GameObject* o = t.Get())
            if (const auto* look = o->GetComponent<engine::Look>()) looks.push_back(look);
    return looks;
}

class DriftingBullets {
public:
    /// Adds `count` bullets to `world`, the same ones for the same count (a fixed seed).
    void Add(engine::World& world, int count) {
        const auto enemy = BulletLooks(world, true), player = BulletLooks(world, false);
        std::uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525U + 1013904223U;
            return float(seed >> 8) / 16777216.0f;
        };
        for (int i = 0; i < count; ++i) {
            const bool hostile = i % 4 != 3;
            const auto& family = hostile ? enemy : player;
            const engine::Look& original = *family[std::size_t(i) % family.size()];
            engine::GameObject& o = world.CreateObject("Bullet");
            o.SetPosition({(next() - 0.5f) * 6.8f, (next() - 0.5f) * 12.0f, 0});
            // Turned as the game turns them: the boss aims its bullets and a chaser faces the ship;
            // chickens drop theirs and the ship fires straight up.
            const float angle = next() * 360.0f;
            const bool aimed = original.look == "bullet.boss" || original.look == "bullet.enemy.chaser";
            o.SetRotation(aimed ? angle : 0.0f);
            auto& look = o.AddComponent<engine::Look>(original.look, original.size);
            look.color = original.color;
            look.sortingOrder = original.sortingOrder;
            all_.push_back({&o, {(next() - 0.5f) * 0.02f, hostile ? -0.03f : 0.15f, 0}});
        }
    }

    /// Moves every bullet one frame on.
    void Step() {
        for (Drifter& d : all_) {
            engine::Vector3 p = d.object->Position() + d.velocity;
            if (p.y < -6.0f) p.y += 12.0f;
            if (p.y > 6.0f) p.y -= 12.0f;
            d.object->SetPosition(p);
        }
    }

    std::size_t Size() const { return all_.size(); }

private:
    struct Drifter {
        engine::GameObject* object;
        engine::Vector3 velocity;
    };
    std::vector<Drifter> all_;
};

}  // namespace bench
