#pragma once
// The loading scene, where the game starts: the title, a progress bar, and the long-lived objects
// made once for the whole run (the sound players with their synthesised sounds among them).

namespace engine {
class World;
}  // namespace engine

/// Builds the loading scene into the scene being built.
void BuildLoadingScene(engine::World& world);
