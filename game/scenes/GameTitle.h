#pragma once
// The game's name as the menus show it: "VEXMOOR" in gold over "THE CHICKENS ARE BACK", on the
// loading scene and the home screen alike.

namespace engine {
class World;
class GameObject;
}  // namespace engine

/// Adds the title ("Title") and the line under it ("Subtitle") to a laid-out `parent`, the title's
/// middle `y` above the parent's middle.
void AddGameTitle(engine::World& world, engine::GameObject& parent, float y);
