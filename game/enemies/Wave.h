#pragma once

#include <vector>

#include "engine/scene/ObjectRef.h"

/// A spawner's release list: which enemies, in release order, and the path number each one follows.
struct Wave {
    /// The enemy templates to release, in order; its length is the number of releases.
    std::vector<engine::ObjectRef> enemyPrefab;
    /// For each entry of `enemyPrefab`, the path it follows: 1 to 7; any other value keeps the path
    /// that the template already carries.
    std::vector<int> numberWave;
};
