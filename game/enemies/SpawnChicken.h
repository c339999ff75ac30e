#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/enemies/Wave.h"

/// A turn's spawner: once its object is active it releases the enemies of `waves` one by one, at
/// `timeSpawn` spacing after a first wait of `timeBeginWaves`, gives each its speed, health, flags and
/// path, and hangs it under the formation container. The turn's last spawner (`lastSpawnChicken`)
/// also tells the turn flow that everything has been released and hands the formation to the
/// `ChickenControl` on its object or its nearest ancestor that has one.
class SpawnChicken : public engine::Behaviour<SpawnChicken> {
public:
    /// Number of paths a spawner offers.
    static constexpr int kPathCount = 7;

    /// Paths 1 to 7: the points an enemy visits in order.
    std::vector<engine::ObjectRef> waypoints, waypoints2, waypoints3, waypoints4, waypoints5, waypoints6,
        waypoints7;
    /// The release list.
    ::Wave waves;
    /// Seconds between the spawner's activation and its first release.
    float timeBeginWaves = 0.5f;
    /// Speed given to every released enemy.
    float speedChicken = 2.0f;
    /// Health given to a released enemy whose template has none.
    int HeathChicken = 1;
    /// Seconds between two releases.
    float timeSpawn = 0.5f;
    /// The formation container, parent of every released enemy.
    engine::ObjectRef ChickenHouse;
    /// This spawner's last release completes the turn.
    bool lastSpawnChicken = false;
    /// Released enemies walk their path in a loop.
    bool loop = false;
    /// Released enemies start lone hunts at the end of their path.
    bool huntAlone = false;

    /// A release is due.
    bool check_NextWave = false;
    /// Index of the entry being released.
    int i = 0;

    /// Path `number` (1 to 7), or null for any other number.
    const std::vector<engine::ObjectRef>* Path(int number) const;
    std::vector<engine::ObjectRef>* Path(int number) {
        return const_cast<std::vector<engine::ObjectRef>*>(
            static_cast<const SpawnChicken&>(*this).Path(number));
    }

    void OnEnable() override;
    void Update() override;

private:
    engine::Routine WaitTimeBeginWave();
    engine::Routine WaitTimeSpawn();
    engine::GameObject& Release(const engine::GameObject& prefab);
    void CompleteTurn(engine::GameObject* last);
};
