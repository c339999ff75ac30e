/*
 * Gathers the figures of a finished run from its world and writes them as one JSON line. Summarise
 * copies from the battle's GameManagerBehavior, from static counters and from the preference
 * store; ToJson then works from the summary alone, without the world. Figures that Summarise does
 * not touch, such as bulletsMax, battles, stopped and presses, must therefore be set elsewhere
 * before ToJson is called.
 */
#include "app/RunSummary.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "engine/scene/World.h"
#include "game/battle/BattleStats.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "platform/headless/StateHash.h"

namespace {
// Null when the scene has no game manager object or the object lacks the component, so both
// callers test the result.
GameManagerBehavior* Battle(engine::World& world) {
    engine::GameObject* o = world.Find(Objects::GameManager);
    return o ? o->GetComponent<GameManagerBehavior>() : nullptr;
}
}  // namespace

std::string Outcome(engine::World& world) {
    const GameManagerBehavior* gm = Battle(world);
    // A scene without a battle reads as "running" too. Once gameOver is set, every result but Lost
    // counts as a victory.
    if (!gm || !gm->gameOver) return "running";
    return gm->result == GameManagerBehavior::Result::Lost ? "defeat" : "victory";
}

void Summarise(engine::World& world, std::int64_t frames, RunSummary& s) {
    s.frames = frames;
    s.gameTime = world.Time().GameTime();
    s.outcome = Outcome(world);
    // Without a battle these three keep the values they had; the static counters and stored
    // figures below are still read.
    if (GameManagerBehavior* gm = Battle(world)) {
        s.score = gm->Score();
        s.time = gm->TIME();
        s.wave = gm->Wave();
    }
    s.coinsEarn = GameManagerBehavior::CoinsEarn;
    s.gold = world.Prefs().GetInt(Keys::GOLD);
    s.kills = BattleStats::kills;
    s.shotsFired = BattleStats::shotsFired;
    s.enemyShots = BattleStats::enemyShots;
    s.itemsTaken = BattleStats::itemsTaken;
    s.revives = BattleStats::revives;
    s.levelsWon = world.Prefs().GetInt(Keys::TotalLevelDone);  // as stored, an edited store's too
    s.saveErrors = world.Prefs().SaveErrors();
    s.stateHash = headless::StateHash(world);
    s.enemiesLeft = world.CountWithTag(Tags::Enemy) + world.CountWithTag(Tags::Boss);
}

std::string HashText(std::uint64_t hash) {
    // Sixteen digits and the terminating null fit in 24. Leading zeros are kept, so 255 becomes
    // 00000000000000ff and hashes compare as plain text.
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string ToJson(const RunSummary& s) {
    JsonObject out;
    out.Add("scene", s.scene)
        .Add("seed", s.seed)
        .Add("frames", s.frames)
        .Add("gameTime", s.gameTime, 4)
        .Add("outcome", s.outcome)
        .Add("score", s.score)
        .Add("time", s.time)
        .Add("wave", s.wave)
        .Add("coinsEarn", s.coinsEarn)
        .Add("gold", s.gold)
        .Add("kills", s.kills)
        .Add("shotsFired", s.shotsFired)
        .Add("enemyShots", s.enemyShots)
        .Add("bulletsMax", s.bulletsMax)
        .Add("itemsTaken", s.itemsTaken)
        .Add("revives", s.revives)
        .Add("levelsWon", s.levelsWon)
        .Add("saveErrors", s.saveErrors)
        .Add("stateHash", HashText(s.stateHash));
    // Optional keys appear only when set. As battles starts at -1, a run that decided none can
    // still print 0.
    if (!s.decided.empty()) out.Add("decided", s.decided).Add("enemiesLeft", s.enemiesLeft);
    if (s.battles >= 0) out.Add("battles", s.battles);
    if (!s.stopped.empty()) out.Add("stopped", s.stopped);
    if (!s.recordedHash.empty()) out.Add("recordedHash", s.recordedHash);
    // The elements are JSON already, so they go in raw; added as text they would become one quoted
    // string.
    if (!s.presses.empty()) out.Raw("presses", "[" + s.presses + "]");
    std::string line = out.Text();
    // Joins two objects by dropping the closing brace of the first and the opening brace of the
    // second: {"a":1} and {"b":2} give {"a":1,"b":2}. An empty host must be skipped, or a comma
    // would stand before the final brace.
    if (!s.host.Empty()) {  // the run's own figures go on the same object
        line.pop_back();
        line += ',';
        line += s.host.Text().substr(1);
    }
    return line;
}

int ReportSaveErrors(const RunSummary& s) {
    if (s.saveErrors <= 0) return 0;
    // The run itself went well, but a caller that goes on from the file would read stale progress.
    std::cerr << "vexmoor: " << s.saveErrors << (s.saveErrors == 1 ? " save" : " saves")
              << " of the preference store or the leaderboards did not reach its file\n";
    return kSaveErrorsExitCode;
}
