#pragma once
// Bullets of every template. The player's are cool, long bolts ("bullet.player.*"); everything that
// hurts the ship ("bullet.enemy.*", "bullet.boss.*", eggs, the chaser) is a warm, round, pulsing orb
// with a dark rim, so it reads as danger on any background and never looks like a pickup.

#include "platform/art/LookPainter.h"

namespace art {

/// Draws player and enemy bullets.
class BulletPainter : public LookPainter {
public:
    bool Draws(std::string_view name) const override;
    void Paint(ShapeBatch& pen, std::string_view name, const LookFrame& frame) override;
    SpriteLoop Sprites(std::string_view name) const override;
    /// True for the looks of bullets that hurt the ship.
    static bool IsEnemyBullet(std::string_view name);
    /// The look of the high-contrast setting's bright outline, drawn over an enemy bullet in its box.
    static constexpr std::string_view kOutline = "bullet.outline";

private:
    static void PlayerBolt(ShapeBatch& pen, std::string_view name, const LookFrame& frame);
    static void EnemyOrb(ShapeBatch& pen, std::string_view name, const LookFrame& frame);
    static void Egg(ShapeBatch& pen, const LookFrame& frame);
    static void Chaser(ShapeBatch& pen, const LookFrame& frame);
    static void Outline(ShapeBatch& pen);
};

}  // namespace art
