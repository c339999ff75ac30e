#include "platform/sdl/Desktop.h"

#include <SDL.h>

#include <atomic>
#include <thread>

#include "engine/core/StartupTimeline.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderPrefs.h"
#include "engine/scene/World.h"
#include "platform/sdl/NoticeToast.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextCache.h"

namespace sdl {

struct Desktop::Parts {
    // Closed after the window: closing a sound device can take a tenth of a second, and the player
    // who quit sees the window go first.
    SdlAudio audio;
    // Opens `audio` while the window is made; joined before anything else touches it.
    std::thread audioOpener;
    std::string audioError;
    std::atomic<bool> audioTried{false};
    // Joined: from here on the audio is the main thread's.
    bool soundFinished = false;
    SdlWindow window;
    TextCache text;
    std::unique_ptr<SdlRenderer> renderer;
    std::vector<std::string> notes;
    std::unique_ptr<SdlPlatform> platform;
    bool offscreen = false;
    // The store's problems ("Progress could not be saved: ..."), shown once each over the game.
    NoticeToast notice;
    int noticesShown = 0;
};

Desktop::Desktop() : parts_(std::make_unique<Parts>()) {}
Desktop::~Desktop() {
    if (parts_->audioOpener.joinable()) parts_->audioOpener.join();
}

bool Desktop::Available(std::string& reason) {
    return SdlWindow::HasDisplay(reason);
}

std::filesystem::path Desktop::SaveFolder() {
    return SdlPlatform::PrefFolder();
}

void Desktop::Sleep(double seconds) {
    if (seconds > 0) SDL_Delay(Uint32(seconds * 1000.0));
}

bool Desktop::Open(const DesktopConfig& config, std::string& error) {
    SDL_SetMainReady();  // our main is an ordinary main, not SDL's
    Parts& p = *parts_;
    WindowConfig window;
    window.width = config.width;
    window.height = config.height;
    window.fullscreen = config.fullscreen;
    window.offscreen = config.offscreen;
    if (!config.offscreen) {
        // The sound device opens beside the window: SDL's audio and video keep apart, and nothing
        // else touches the audio until FinishSound has joined this thread.
        p.audioOpener = std::thread([&p] {
            if (!p.audio.Open(p.audioError)) p.audioError += "; running silent";
            engine::StartupTimeline::Mark("audio device opened (on its own thread)");
            p.audioTried.store(true, std::memory_order_release);
        });
    }
    if (!p.window.Open(window, error)) return false;
    p.offscreen = config.offscreen;
    std::string textError;
    if (!p.text.Open(textError)) p.notes.push_back(textError + "; labels are not drawn");
    engine::StartupTimeline::Mark("fonts opened");
    p.renderer = std::make_unique<SdlRenderer>(p.window.Renderer(), p.text, p.window.Surface());
    engine::StartupTimeline::Mark("drawing set up");
    if (!p.offscreen) p.platform = std::make_unique<SdlPlatform>(SaveFolder());
    return true;
}

bool Desktop::FinishSound(engine::World& world, bool wait) {
    Parts& p = *parts_;
    if (p.soundFinished || !p.audioOpener.joinable()) return false;
    if (!wait && SoundOpening()) return false;
    p.audioOpener.join();
    p.soundFinished = true;
    if (p.audio.IsOpen())
        world.SetAudioBackend(&p.audio);
    else
        world.Log().Write(p.audioError);
    return true;
}

bool Desktop::SoundOpening() const {
    return parts_->audioOpener.joinable() && !parts_->audioTried.load(std::memory_order_acquire);
}

void Desktop::PrepareSound(const engine::ClipRef& clip) {
    if (SoundOn()) parts_->audio.Prepare(clip);
}

void Desktop::Attach(engine::World& world, std::function<void(std::string_view)> unknownLook) {
    Parts& p = *parts_;
    if (p.platform) world.Platform().Use(*p.platform);
    if (SoundOn()) world.SetAudioBackend(&p.audio);
    p.renderer->Looks().OnUnknown(std::move(unknownLook));
    if (p.offscreen) {
        int w = 0, h = 0;
        p.window.OutputSize(w, h);
        world.Camera().SetScreenSize(w, h);
    }
}

void Desktop::StartDrawing(engine::World& world) {
    world.SetRenderer(parts_->renderer.get());
}

void Desktop::Detach(engine::World& world) {
    world.SetRenderer(nullptr);
    world.SetAudioBackend(nullptr);
    if (parts_->platform) world.Platform().StopUsing(*parts_->platform);
}

DesktopEvents Desktop::Pump(engine::World& world) {
    return Pump(world.Input(), world.Camera());
}

DesktopEvents Desktop::Pump(engine::InputState& input, engine::Camera& camera) {
    const WindowEvents e = parts_->window.Pump(input, camera);
    return {e.quit, e.focusLost, e.screenshot};
}

void Desktop::AfterFrame(engine::World& world, double realDt) {
    Parts& p = *parts_;
    if (p.platform) {
        p.platform->UpdateShake(world.Camera(), float(realDt));
        // A player who turned the shake off sees a still screen (the vibration is still counted).
        if (world.Prefs().GetInt(engine::RenderPrefs::ScreenShakeOff) == 1) world.Camera().shake = {};
    }
    if (p.soundFinished) p.audio.Flush();
    const engine::PreferenceStore& prefs = world.Prefs();
    if (prefs.NoticeCount() != p.noticesShown) {
        p.noticesShown = prefs.NoticeCount();
        if (!p.offscreen) p.notice.Show(prefs.Notice());  // screenshots stay the game's own
    }
    p.notice.Draw(p.window.Renderer(), p.text, realDt);
}

void Desktop::Present() {
    parts_->window.Present();
}

bool Desktop::SavePng(const std::filesystem::path& file, std::string& error) const {
    return parts_->window.SavePng(file, error);
}

bool Desktop::QuitRequested() const {
    return parts_->platform && parts_->platform->QuitRequested();
}
bool Desktop::SoundOn() const {
    return parts_->soundFinished && parts_->audio.IsOpen();
}
const std::vector<std::string>& Desktop::Notes() const {
    return parts_->notes;
}

std::string Desktop::Describe() const {
    int w = 0, h = 0;
    parts_->window.OutputSize(w, h);
    return std::to_string(w) + "x" + std::to_string(h) + (parts_->offscreen ? " surface" : " window") + " (" +
           parts_->window.RendererName() + " renderer)";
}

double Desktop::LastDrawMs() const {
    return parts_->renderer ? parts_->renderer->LastFrameMs() : 0.0;
}
std::size_t Desktop::LastItems() const {
    return parts_->renderer ? parts_->renderer->LastItems() : 0;
}
int Desktop::LastTriangles() const {
    return parts_->renderer ? parts_->renderer->LastTriangles() : 0;
}

}  // namespace sdl
