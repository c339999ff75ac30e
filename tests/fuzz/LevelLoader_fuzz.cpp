// Feeds arbitrary bytes to the level loader (and the tunables loader). Whatever comes in, the loader must not
// crash, must either return a level or say why not, and a level it returns must be one the turn assembly can
// build: at least one turn, one spawner completing each turn, a known kind and a path of two or more
// points for every release, bosses with patterns.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/content/LevelLoader.h"
#include "game/content/TunablesLoader.h"

namespace {
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "level loader invariant broken: %s\n", what);
    std::abort();
}

bool Known(const LevelData& level, const std::string& kind) {
    for (std::string_view k :
         {EnemyKinds::ChickenRed, EnemyKinds::ChickenBlue, EnemyKinds::ChickenGreen, EnemyKinds::Stone})
        if (kind == k) return true;
    for (const BossData& b : level.bosses)
        if (b.kind == kind) return true;
    return false;
}

void Check(const LevelData& level) {
    if (level.turns.empty()) Fail("a level without turns");
    for (const BossData& boss : level.bosses) {
        if (boss.patterns.empty()) Fail("a boss without patterns");
        if (boss.Heath < 1) Fail("a boss without health");
        for (const BossPatternData& p : boss.patterns)
            if (p.valueStypeGun < 1 || p.valueStypeGun > 14 || !(p.fireRate > 0)) Fail("a bad boss pattern");
    }
    for (const TurnData& turn : level.turns) {
        if (turn.spawners.empty()) Fail("a turn without spawners");
        int last = 0;
        for (const SpawnerData& s : turn.spawners) {
            last += s.lastSpawnChicken ? 1 : 0;
            if (s.waves.empty()) Fail("a spawner that releases nothing");
            if (!(s.timeSpawn >= 0) || !(s.timeBeginWaves >= 0) || !(s.speedChicken > 0))
                Fail("a bad timing");
            for (const ReleaseData& r : s.waves) {
                if (!Known(level, r.enemy)) Fail("a release of an unknown kind");
                if (r.numberWave < 1 || r.numberWave > SpawnerData::kPaths)
                    Fail("a path number out of range");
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
    // The same bytes as a tunables file: numbers only, each with its place.
    ContentErrors tunableErrors;
    if (const auto tunables = ParseTunables(text, "tunables.toml", tunableErrors)) {
        if (!tunableErrors.empty()) Fail("tunables returned with errors");
        for (const TemplateTunables& t : tunables->templates)
            for (const TunableValue& v : t.values)
                if (!std::isfinite(v.value) || v.line < 1) Fail("a tunable without a finite value or a line");
    } else if (tunableErrors.empty()) {
        Fail("tunables refused without a reason");
    }
    return 0;
}
