#pragma once
// The enemy templates of a battle: three chicken kinds, a stone, the ship's explosion they cause and
// the marker of a lone hunt.

#include <string_view>

#include "engine/scene/ObjectRef.h"
#include "game/content/LevelData.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

/// The templates, made once per battle scene.
struct EnemyTemplates {
    /// Health from the spawner, 100 points.
    engine::ObjectRef chickenRed;
    /// Health 3, 200 points.
    engine::ObjectRef chickenBlue;
    /// Health 6, 300 points.
    engine::ObjectRef chickenGreen;
    /// Health 10, 150 points, the stone sound.
    engine::ObjectRef stone;
    /// The ship's explosion of the kinds outside a battle scene (goes back to the pool after its
    /// animation); in a battle scene they use the battle's explosion (PickupTemplates).
    engine::ObjectRef playerExplosion;
    /// The empty marker a lone hunt runs at.
    engine::ObjectRef dot;

    /// The template of `kind` (an EnemyKinds name), or an empty reference for an unknown kind.
    engine::ObjectRef ByKind(std::string_view kind) const;
};

/// Seconds the ship's explosion stays in play.
inline constexpr float kPlayerExplosionSeconds = 1.2f;

/// Builds the templates into `world`, with an object that gives them the battle's explosion once
/// the scene's build is over.
EnemyTemplates BuildEnemyTemplates(engine::World& world);
