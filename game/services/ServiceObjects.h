#pragma once
// The platform services every scene carries: the configuration, the main-thread dispatcher, the
// advertisement controller with its facade, and the leaderboard controller. The long-lived ones
// are created by the first scene only; later scenes find them alive.

namespace engine {
class World;
}

/// The advertisement-unit identifiers of our builds.
struct GameConfig;
GameConfig DefaultGameConfig();

/// Adds the service objects to the scene being built.
void AddServiceObjects(engine::World& world);
