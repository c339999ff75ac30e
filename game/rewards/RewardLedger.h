#pragma once
// Coins a reward has been decided to pay and has not yet paid into "GOLD", kept in the preference
// store beside the balance. A reward owes its coins in the same save that spends what it cost (the
// gift's timer, the free-coin counter, the wheel's 100 coins), and pays them in the same save that
// adds them to "GOLD", so a kill at any moment loses nothing and pays nothing twice: the next run
// pays whatever is still owed when it starts.

namespace engine {
class PreferenceStore;
}

namespace rewards {

/// Adds `coins` to what is owed. Not saved: the caller saves with its own change.
void Owe(engine::PreferenceStore& prefs, int coins);
/// Pays `coins` into "GOLD" and takes them off what is owed (never below nothing). Not saved.
void Pay(engine::PreferenceStore& prefs, int coins);
/// Coins owed now.
int Owed(const engine::PreferenceStore& prefs);
/// Pays everything still owed (by a run that ended mid-reward) and saves; returns how much.
int PayEverythingOwed(engine::PreferenceStore& prefs);

}  // namespace rewards
