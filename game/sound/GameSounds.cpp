/*
 * Keeps the process-wide clips in two function-local statics: the background build and the bank
 * sorted out of it. StartGameSounds creates the build, the progress calls read it, and GameSounds
 * collects its clips into the bank on first use.
 */
#include "game/sound/GameSounds.h"

#include <cstdio>
#include <memory>
#include <optional>

namespace {

// Main thread only: the build's own threads never see these.
std::unique_ptr<engine::ClipBuild>& Build() {
    static std::unique_ptr<engine::ClipBuild> build;
    return build;
}

std::optional<SoundBank>& Bank() {
    static std::optional<SoundBank> bank;
    return bank;
}

}  // namespace

void StartGameSounds(const std::filesystem::path& cacheFolder) {
    // A later call returns here, so its cacheFolder has no effect.
    if (Build()) return;
    engine::ClipBuild::Options options;
    options.sampleRate = kSoundRate;
    if (!cacheFolder.empty()) options.cacheFile = cacheFolder / "sounds.cache";
    Build() = std::make_unique<engine::ClipBuild>(SoundRecipes(), options);
}

bool GameSoundsReady() {
    return Build() && Build()->Done();
}

float GameSoundsProgress() {
    // Before a start this gives 1 while GameSoundsReady gives false.
    return Build() ? Build()->Progress() : 1.0f;
}

const SoundBank& GameSounds() {
    // Filled once, so references handed out earlier stay valid.
    if (!Bank()) {
        StartGameSounds({});
        Bank() = SoundBank::From(Build()->Clips());
    }
    return *Bank();
}

std::string GameSoundsReport() {
    if (!GameSoundsReady()) return {};
    const engine::ClipBuild::Report& r = Build()->Result();
    char line[160];
    std::snprintf(line, sizeof line, "sounds ready in %.0f ms: %d from the cache, %d synthesised",
                  r.milliseconds, r.fromCache, r.rendered);
    std::string out = line;
    if (r.cacheWritten) out += ", cache written";
    if (!r.cacheNote.empty()) out += " (cache: " + r.cacheNote + ")";
    return out;
}

const SoundBank& SilentSounds() {
    static const SoundBank silent = SilentSoundBank();
    return silent;
}
