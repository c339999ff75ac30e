#pragma once
// Memory held by loaded assets, which a phone asks the game to give back between scenes.

namespace engine {

/// Asset unloading and garbage collection.
class AssetMemory {
public:
    virtual ~AssetMemory() = default;
    /// Releases assets nothing references any more.
    virtual void UnloadUnusedAssets() = 0;
    /// Runs a garbage collection where the platform has one.
    virtual void CollectGarbage() = 0;
};

}  // namespace engine
