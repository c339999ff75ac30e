// Feeds arbitrary bytes to the level loader. Whatever comes in, the loader must not crash, must
// either return a level or say why not, and a level it returns must be one the turn assembly can
// build: at least one turn, one spawner completing each turn, and a path of two or more points for
// every release.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "game/content/LevelLoader.h"

namespace {
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "level loader invariant broken: %s\n", what);
    std::abort();
}

void Check(const LevelData& level) {
    if (level.turns.empty()) Fail("a level without turns");
    for (const TurnData& turn : level.turns) {
        if (turn.spawners.empty()) Fail("a turn without spawners");
        int last = 0;
        for (const SpawnerData& s : turn.spawners) {
            last += s.lastSpawnChicken ? 1 : 0;
            if (s.waves.empty()) Fail("a spawner that releases nothing");
            if (!(s.timeSpawn >= 0) || !(s.timeBeginWaves >= 0) || !(s.speedChicken > 0)) Fail("a bad timing");
            for (const ReleaseData& r : s.waves) {
                if (r.numberWave < 1 || r.numberWave > SpawnerData::kPaths) Fail("a path number out of range");
                if (s.waypoints[std::size_t(r.numberWave - 1)].size() < 2) Fail("a release on a short path");
            }
        }
        if (last != 1) Fail("a turn without exactly one last spawner");
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ContentErrors errors;
    const auto level = ParseLevel(text, "Fuzz.toml", errors);
    if (level) {
        if (!errors.empty()) Fail("a level returned with errors");
        Check(*level);
    } else {
        if (errors.empty()) Fail("a refusal without a reason");
        for (const ContentError& e : errors)
            if (e.message.empty() || e.file != "Fuzz.toml" || e.line < 0) Fail("an error without its place");
    }
    return 0;
}
