#include "game/rewards/DataManager.h"

#include "engine/core/Saturating.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/rewards/RewardLedger.h"

#include <string>

void DataManager::Awake() {
    DataManager* current = Instance();
    if (current && current != this) {
        // At once, not at the end of the frame: the second keeper never starts or counts.
        GetWorld().DestroyImmediate(Object());
        return;
    }
    instance = this;
    Object().DontDestroyOnLoad();
    // The first keeper of a run: a reward the last run decided but had not paid when it ended (a
    // kill, a quit mid-count or mid-spin) is paid now.
    if (const int paid = rewards::PayEverythingOwed(Prefs()); paid > 0)
        Log().Write("rewards: " + std::to_string(paid) + " coins owed by the last run paid");
}

void DataManager::ResetFreeAds() {
    _freeadnum = Prefs().GetInt(Keys::FreeAdsNumber, initialFreeAdNumber);
}

void DataManager::AddFreeAdNumber(int amount) {
    // The sum stops at the integer limit instead of wrapping round.
    SetFreeAdNumber(engine::SaturatingAdd(_freeadnum, amount));
}

void DataManager::RemoveFreeAdNumber(int amount) {
    SetFreeAdNumber(engine::SaturatingAdd(_freeadnum, -amount));
}

// Field and store are updated before the event, so a listener that reads either sees the new
// value.
void DataManager::SetFreeAdNumber(int value) {
    _freeadnum = value;
    Prefs().SetInt(Keys::FreeAdsNumber, value);
    FreeAdNumberUpdated.Raise(value);
}
