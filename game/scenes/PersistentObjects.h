#pragma once
// The objects that live for the whole run: the game-mode holder and the two sound players. Every
// scene asks for them; only the first asking creates the players, and a second game-mode holder
// removes itself.

namespace engine {
class World;
}
struct SoundBank;

/// Every clip of the game, synthesised once per process.
const SoundBank& GameSounds();

/// Adds the long-lived objects to the scene being built.
void AddPersistentObjects(engine::World& world);
