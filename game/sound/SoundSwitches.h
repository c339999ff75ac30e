#pragma once
// The saved switches the sound players read, kept with them so the players need nothing of the
// game's other parts; game/battle/Names.h quotes these keys among the rest.

#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace SoundSwitches {
/// 1 = the music plays.
inline constexpr std::string_view Music = "Music";
/// 1 = the sound effects play.
inline constexpr std::string_view Sound = "Sound";
/// Set once a new player's switches have been written.
inline constexpr std::string_view FirstOnApp = "FirstOnApp";

/// A new player's values: music and sound on, written (and saved) once per installation, marked
/// by "FirstOnApp". Called at start-up before any sound player reads its switch, and again by the
/// battle state of a non-battle scene (where it finds them written).
void WriteFirstRunDefaults(engine::PreferenceStore& prefs);
}  // namespace SoundSwitches
