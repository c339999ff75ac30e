#pragma once
// Every scene of the build, in build order, and how a run starts in one of them.

#include <string>
#include <string_view>

namespace engine {
class SceneManager;
class World;
}  // namespace engine

/// Registers every scene with its builder, in build order.
void RegisterScenes(engine::SceneManager& scenes);
/// The scene a run starts in when none is named.
std::string DefaultScene();
/// Loads `scene` at once (one empty frame) and sets the game mode the menus would have set for it.
void StartScene(engine::World& world, std::string_view scene);
