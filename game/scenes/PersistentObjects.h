#pragma once
// The objects that live for the whole run: the game-mode holder and the two sound players. Every
// scene asks for them; only the first asking creates the players, and a second game-mode holder
// removes itself.
//
// The players get the game's clips when the run is heard (the world has an audio backend), and the
// silent clips otherwise. A scene that can show before the clips are made (the loading scene, which
// waits for them) gives the players the silent clips meanwhile; the next scene built hands them the
// real ones.

namespace engine {
class World;
}

/// Whether the scene being built needs the clips at once or can show while they are made.
enum class SoundsNeeded { Now, Later };

/// Adds the long-lived objects to the scene being built.
void AddPersistentObjects(engine::World& world, SoundsNeeded sounds = SoundsNeeded::Now);
