/*
 * Turns the numbers of a level into times in seconds and sets the latest moment something can
 * happen against the earliest moment it has to precede. Check takes the last release of the
 * flagged spawner as the time the turn is spawned, adds timeBeginHunt to get the start of the
 * dives, then tests the spawners against these two times. Nothing is simulated and no state is
 * kept, so the result depends on the TurnData alone.
 */
#include "game/content/TurnTiming.h"

#include "engine/core/Math.h"

#include <cmath>
#include <cstdio>

namespace TurnTiming {
namespace {
// A release waits for its timer (which may end a frame late) and then for the spawner's next frame.
constexpr double kReleaseSlack = 2 * kFrame;

std::string Seconds(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", t);
    return text;
}

// numberWave counts paths from 1. A number outside 1 to kPaths gives null, which ToLastLeg treats
// like a path too short to have a leg before its last.
const std::vector<engine::Vector2>* PathOf(const SpawnerData& s, int k) {
    const int number = s.waves[std::size_t(k)].numberWave;
    if (number < 1 || number > SpawnerData::kPaths) return nullptr;
    return &s.waypoints[std::size_t(number - 1)];
}
}  // namespace

double EarliestRelease(const SpawnerData& s, int k) {
    return double(s.timeBeginWaves) + k * double(s.timeSpawn);
}

// The slack grows with k because the delays of earlier waits carry over: release 4 may come 5 * 2
// frames, about 0.17 s, after its earliest time.
double LatestRelease(const SpawnerData& s, int k) {
    return EarliestRelease(s, k) + (k + 1) * kReleaseSlack;
}

double ToLastLeg(const SpawnerData& s, int k) {
    const std::vector<engine::Vector2>* path = PathOf(s, k);
    if (!path || path->size() < 2) return kFrame;
    // From point 0 through every point but the last two's leg; a frame to start and one per corner.
    double length = 0;
    // With four points only the legs 0-1 and 1-2 are summed, and three frames are added below;
    // with two points the length stays 0 and one frame remains.
    for (std::size_t i = 1; i + 1 < path->size(); ++i)
        length += engine::math::Hypot(double((*path)[i].x - (*path)[i - 1].x),
                                      double((*path)[i].y - (*path)[i - 1].y));
    return length / double(s.speedChicken) + double(path->size() - 1) * kFrame;
}

int LastSpawner(const TurnData& turn) {
    for (std::size_t j = 0; j < turn.spawners.size(); ++j)
        if (turn.spawners[j].lastSpawnChicken) return int(j);
    return -1;
}

double SpawnedAt(const TurnData& turn) {
    const int last = LastSpawner(turn);
    if (last < 0 || turn.spawners[std::size_t(last)].waves.empty()) return -1;
    const SpawnerData& s = turn.spawners[std::size_t(last)];
    return EarliestRelease(s, int(s.waves.size()) - 1);
}

std::vector<Problem> Check(const TurnData& turn) {
    std::vector<Problem> problems;
    const int last = LastSpawner(turn);
    const double spawned = SpawnedAt(turn);
    if (last < 0 || spawned < 0) return problems;  // the loader reports the missing last spawner
    const double dives = spawned + double(turn.formation.timeBeginHunt);
    const std::string lastName = "spawner " + std::to_string(last + 1);
    for (std::size_t j = 0; j < turn.spawners.size(); ++j) {
        const SpawnerData& s = turn.spawners[j];
        const int n = int(s.waves.size());
        if (n == 0) continue;
        // The last spawner sets this limit, so it is not held to it; the dive rule below does
        // apply to it.
        if (int(j) != last) {
            const double latest = LatestRelease(s, n - 1);
            if (!(latest < spawned))
                problems.push_back({int(j), "its last release comes at up to " + Seconds(latest) + ", but " +
                                                lastName + " (lastSpawnChicken) completes the turn at " +
                                                Seconds(spawned) +
                                                ": every release must come before that (start earlier, "
                                                "release faster or fewer)"});
        }
        if (!turn.formation.checkHunt) continue;
        // The release that starts its last leg latest.
        int worst = 0;
        // The last release need not be the worst, since an earlier one may have a longer path to
        // fly. On a tie the earlier release is named.
        double worstAt = -1;
        for (int k = 0; k < n; ++k) {
            const double at = LatestRelease(s, k) + ToLastLeg(s, k);
            if (at > worstAt) worst = k, worstAt = at;
        }
        // Reaching the last leg exactly when the dives begin already breaks the rule. The message
        // subtracts spawned to get a value for timeBeginHunt: 7.5 s in a turn spawned at 4 s asks
        // for more than 3.50 s.
        if (!(worstAt < dives))
            problems.push_back(
                {int(j), "release " + std::to_string(worst + 1) + " (" + s.waves[std::size_t(worst)].enemy +
                             ") starts the last leg of its path at up to " + Seconds(worstAt) +
                             ", but the dives begin at " + Seconds(dives) + " (" + lastName +
                             "'s last release plus timeBeginHunt): raise timeBeginHunt above " +
                             Seconds(worstAt - spawned) + " or bring it in sooner"});
    }
    return problems;
}

}  // namespace TurnTiming
