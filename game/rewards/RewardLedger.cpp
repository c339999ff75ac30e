/*
 * Moves coins between two stored counters: Owe raises the debt, Pay lowers it while raising the
 * balance, and PayEverythingOwed settles the rest through Pay.
 */
#include "game/rewards/RewardLedger.h"

#include <algorithm>

#include "engine/core/Saturating.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/battle/Names.h"

namespace rewards {

int Owed(const engine::PreferenceStore& prefs) {
    return std::max(0, prefs.GetInt(Keys::RewardsOwed));
}

void Owe(engine::PreferenceStore& prefs, int coins) {
    if (coins <= 0) return;
    prefs.SetInt(Keys::RewardsOwed, engine::SaturatingAdd(Owed(prefs), coins));
}

void Pay(engine::PreferenceStore& prefs, int coins) {
    if (coins <= 0) return;
    prefs.SetInt(Keys::GOLD, engine::SaturatingAdd(prefs.GetInt(Keys::GOLD), coins));
    // Paying 100 with 30 owed still credits all 100; the debt just stops at 0.
    const int left = std::max(0, Owed(prefs) - coins);
    if (left > 0)
        prefs.SetInt(Keys::RewardsOwed, left);
    else
        prefs.DeleteKey(Keys::RewardsOwed);
}

int PayEverythingOwed(engine::PreferenceStore& prefs) {
    const int owed = Owed(prefs);
    if (owed > 0) Pay(prefs, owed);
    // Pay already removed a positive debt's key; this drops a stored zero or negative, without
    // saving.
    if (prefs.HasKey(Keys::RewardsOwed)) prefs.DeleteKey(Keys::RewardsOwed);
    if (owed > 0) prefs.Save();
    return owed;
}

}  // namespace rewards
