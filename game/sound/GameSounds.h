#pragma once
// The game's clips for the whole run, made once per process. A run that is heard starts them early
// (StartGameSounds): they are read from the cache or synthesised on threads of their own while the
// window opens and the loading scene shows. A run nobody hears never makes them: it plays
// SilentSounds, the same clips by name without a sample.

#include <filesystem>
#include <string>

#include "game/sound/SoundBank.h"

/// Starts making the clips in the background, kept between runs in `cacheFolder` (no cache when
/// empty). Only the first call of a process starts anything.
void StartGameSounds(const std::filesystem::path& cacheFolder);
/// True once the clips are there (false while they are made, or before they were started).
bool GameSoundsReady();
/// How far the clips are, 0 to 1; 1 when none are being made.
float GameSoundsProgress();
/// Every clip, waiting for them if they are still being made (and making them, without a cache, if
/// nothing started them).
const SoundBank& GameSounds();
/// What making the clips came to, as one line for the log ("" before they are there).
std::string GameSoundsReport();
/// The clips by name without samples, for runs nobody hears.
const SoundBank& SilentSounds();
