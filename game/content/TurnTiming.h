#pragma once
// When the things of a turn happen, worked out from its level data alone: when each enemy is
// released and when it starts the last leg of its path, against when the turn counts as spawned and
// when the dives begin. Two rules keep a turn together:
//  - every enemy is released before the turn's last spawner reports the turn as spawned (a later one
//    would be switched off with its turn object, unshot, once the formation is cleared);
//  - in a turn with dives, every enemy of the formation has started its last leg before the dives
//    begin (a dive sends a chicken back to its slot, and one still far out on its way in would cut
//    its entry short across the screen).
// Times are scaled seconds from the turn's start. The game runs a release one frame after its wait
// is over and a wait may overrun by a frame, and each corner of a path may cost a frame, so the
// latest times allow for that at 60 frames a second.

#include <string>
#include <vector>

#include "game/content/LevelData.h"

namespace TurnTiming {

/// The frame the slack is counted in.
inline constexpr double kFrame = 1.0 / 60.0;

/// Earliest time release `k` (from 0) of `s` can happen.
double EarliestRelease(const SpawnerData& s, int k);
/// Latest time release `k` of `s` can happen.
double LatestRelease(const SpawnerData& s, int k);
/// Longest time from release `k` of `s` until the enemy heads for the last point of its path.
double ToLastLeg(const SpawnerData& s, int k);
/// The spawner with `lastSpawnChicken`, or -1.
int LastSpawner(const TurnData& turn);
/// Earliest time the turn counts as spawned (the last spawner's last release), or -1 without one.
double SpawnedAt(const TurnData& turn);

/// A broken rule, on spawner `spawner` (from 0) of the turn.
struct Problem {
    int spawner = 0;
    std::string message;
};

/// Every broken rule of `turn`, one per spawner and rule.
std::vector<Problem> Check(const TurnData& turn);

}  // namespace TurnTiming
