/*
 * Carries out device requests through SDL and keeps the countdown for the camera shake. Vibrate
 * only sets the time left; UpdateShake, called with each step's seconds, spends it and writes the
 * camera's offset.
 */
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <string>

#include "engine/render/Camera.h"

namespace sdl {

namespace {
constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeUnits = 0.12f;
}  // namespace

SdlPlatform::SdlPlatform(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

std::filesystem::path SdlPlatform::PrefFolder(std::string* why) {
    char* path = SDL_GetPrefPath("Vexmoor", "Vexmoor");
    if (!path) {
        if (why) *why = SDL_GetError();
        return {};
    }
    std::filesystem::path folder(path);
    // SDL allocated the string, so it is freed once the path holds its own copy.
    SDL_free(path);
    return folder;
}

void SdlPlatform::Vibrate() {
    // Set, not added: repeated calls restart the shake and never lengthen it.
    shake_ = kShakeSeconds;
}

void SdlPlatform::SetSleepTimeout(int seconds) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (seconds == kNeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();  // the desktop's own timeout applies; it has no per-app one
}

void SdlPlatform::SetClipboardText(std::string_view text) {
    // A string_view need not end in a null, which SDL requires, hence the temporary string.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(std::string(text).c_str());
}

void SdlPlatform::UpdateShake(engine::Camera& camera, float realDt) {
    if (shake_ <= 0) {
        camera.shake = {};
        return;
    }
    shake_ -= realDt;
    // Fades linearly: with 0.2 of 0.3 seconds left, the strength is 0.08 units.
    float strength = kShakeUnits * (shake_ > 0 ? shake_ / kShakeSeconds : 0);
    auto next = [&] {
        seed_ = seed_ * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly and map to -1 up to just under 1.
        return float(seed_ >> 8) / 16777216.0f * 2 - 1;
    };
    camera.shake = {next() * strength, next() * strength, 0};
}

}  // namespace sdl
