#pragma once
// The keeper of the free-coin video counter: how many videos are left in the current cycle, saved
// under "FreeAdsNumber". Anyone reads the counter; only the keeper changes it, and every change is
// written to the store (saved with its next save) and announced by FreeAdNumberUpdated.

#include "engine/scene/ClassEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

/// One per run, on an object that survives scene loads.
class DataManager : public engine::Behaviour<DataManager> {
public:
    static inline engine::Singleton<DataManager> instance{};
    /// The live keeper, or null.
    static DataManager* Instance() { return instance.Get(); }

    /// Raised with the new value after every change of the counter.
    static inline engine::ClassEvent<int> FreeAdNumberUpdated{};

    /// The counter when its key is missing. Set by the scene.
    int initialFreeAdNumber = 10;

    /// The video counter.
    int FreeAdNumber() const { return _freeadnum; }

    /// Counter := the stored value (initialFreeAdNumber when missing).
    void ResetFreeAds();
    void AddFreeAdNumber(int amount);
    void RemoveFreeAdNumber(int amount);
    /// As when the scene starts: the counter read again.
    void Reset() { ResetFreeAds(); }

    void Awake() override;
    void Start() override { ResetFreeAds(); }

private:
    void SetFreeAdNumber(int value);
    int _freeadnum = 0;
};
