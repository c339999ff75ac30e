#include "platform/sdl/Desktop.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>

#include "engine/core/StartupTimeline.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderPrefs.h"
#include "engine/scene/World.h"
#include "platform/art/ArtRenderer.h"
#include "platform/art/Glyphs.h"
#include "platform/art/NoticeToast.h"
#include "platform/art/PngImage.h"
#include "platform/art/SoftBackend.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/StreamedFrame.h"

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
    art::Glyphs text;
    // The window's renderer on a GPU; our own rasteriser into one texture where the window's
    // renderer draws on the processor anyway; off-screen, our own rasteriser into pixels of its own.
    std::unique_ptr<SdlBackend> gpu;
    std::unique_ptr<StreamedFrame> streamed;
    art::SoftBackend soft;
    std::string drawing;  // what draws, for the log
    std::unique_ptr<art::ArtRenderer> renderer;
    std::vector<std::string> notes;
    std::unique_ptr<SdlPlatform> platform;
    bool offscreen = false;
    bool painting = true;
    std::filesystem::path windowState;  // where the window is remembered (empty: it is not)
    // The store's problems ("Progress could not be saved: ..."), shown once each over the game.
    art::NoticeToast notice;
    int noticesShown = 0;
};

Desktop::Desktop() : parts_(std::make_unique<Parts>()) {}
namespace {
// The remembered window, in its own store.
constexpr std::string_view kPlaced = "placed", kX = "x", kY = "y", kWidth = "width", kHeight = "height",
                           kFullscreen = "fullscreen";
constexpr int kMinWidth = 180, kMinHeight = 320, kMaxSide = 8192;

void RecallWindow(const std::filesystem::path& file, const DesktopConfig& config, WindowConfig& window) {
    engine::PreferenceStore store(file);
    if (!config.sizeGiven && store.HasKey(kWidth) && store.HasKey(kHeight)) {
        window.width = std::clamp(store.GetInt(kWidth), kMinWidth, kMaxSide);
        window.height = std::clamp(store.GetInt(kHeight), kMinHeight, kMaxSide);
        if (store.GetInt(kPlaced) == 1)
            window.position = std::array<int, 2>{store.GetInt(kX), store.GetInt(kY)};
    }
    if (!config.fullscreenGiven && store.HasKey(kFullscreen))
        window.fullscreen = store.GetInt(kFullscreen) == 1;
}

void RememberWindow(const std::filesystem::path& file, const SdlWindow& window) {
    WindowGeometry g;
    if (!window.Geometry(g)) return;
    engine::PreferenceStore store(file);
    store.SetInt(kPlaced, g.placed ? 1 : 0);
    store.SetInt(kX, g.x);
    store.SetInt(kY, g.y);
    store.SetInt(kWidth, g.width);
    store.SetInt(kHeight, g.height);
    store.SetInt(kFullscreen, g.fullscreen ? 1 : 0);
    store.Save();
}
}  // namespace

Desktop::~Desktop() {
    if (parts_->audioOpener.joinable()) parts_->audioOpener.join();
    if (!parts_->windowState.empty()) RememberWindow(parts_->windowState, parts_->window);
}

bool Desktop::Available(std::string& reason) {
    return SdlWindow::HasDisplay(reason);
}

std::filesystem::path Desktop::SaveFolder(std::string* why) {
    return SdlPlatform::PrefFolder(why);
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
    if (!config.offscreen && !config.windowState.empty()) {
        RecallWindow(config.windowState, config, window);
        p.windowState = config.windowState;
    }
    if (!config.offscreen) {
        // The sound device opens beside the window: SDL's audio and video keep apart, and nothing
        // else touches the audio until FinishSound has joined this thread.
        p.audioOpener = std::thread([&p] {
            if (!p.audio.Open(p.audioError)) p.audioError += "; running silent";
            engine::StartupTimeline::Mark("audio device opened (on its own thread)");
            p.audioTried.store(true, std::memory_order_release);
        });
    }
    // The fonts are read beside the window too: the renderer takes tens of milliseconds to make, and
    // the fonts need nothing of it. Joined before anything reads them, also when the window fails.
    std::string textError;
    bool textOpen = false;
    std::thread fontOpener([&p, &textError, &textOpen] { textOpen = p.text.Open(textError); });
    struct Join {
        std::thread& thread;
        ~Join() {
            if (thread.joinable()) thread.join();
        }
    } joinFonts{fontOpener};
    p.offscreen = config.offscreen;
    if (p.offscreen) {
        // No SDL drawing at all: the picture is ours, pixel for pixel.
        if (config.width <= 0 || config.height <= 0) {
            error = "cannot draw on an off-screen surface of " + std::to_string(config.width) + "x" +
                    std::to_string(config.height);
            return false;
        }
        p.soft.Resize(config.width, config.height);
        p.soft.SetThreads(art::SoftBackend::DefaultThreads());
    } else if (!p.window.Open(window, error)) {
        return false;
    }
    fontOpener.join();
    if (!textOpen) p.notes.push_back(textError + "; labels are not drawn");
    engine::StartupTimeline::Mark("fonts opened");
    art::Backend* out = &p.soft;
    if (p.offscreen) {
        p.drawing = "software renderer, " + std::to_string(p.soft.Threads()) + " band(s)";
    } else if (std::string name; DrawsOnProcessor(p.window.Renderer(), name)) {
        p.streamed = std::make_unique<StreamedFrame>(p.window.Renderer());
        out = &p.streamed->Out();
        p.drawing = name + " renderer: drawn on the processor in " +
                    std::to_string(p.streamed->Out().Threads()) + " band(s), shown as one texture";
    } else {
        p.gpu = std::make_unique<SdlBackend>(p.window.Renderer());
        out = p.gpu.get();
        p.drawing = name + " renderer";
    }
    p.renderer = std::make_unique<art::ArtRenderer>(*out, p.text);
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
    if (p.offscreen) world.Camera().SetScreenSize(p.soft.Width(), p.soft.Height());
}

void Desktop::StartDrawing(engine::World& world) {
    world.SetRenderer(parts_->renderer.get());
}

void Desktop::SetPainting(bool on) {
    parts_->painting = on;
    parts_->renderer->SetPainting(on);
}

void Desktop::PaintNow(engine::World& world) {
    Parts& p = *parts_;
    p.renderer->SetPainting(true);
    p.renderer->Render(world);
    p.renderer->SetPainting(p.painting);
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
    Parts& p = *parts_;
    if (p.offscreen) {
        if (camera.ScreenWidth() != p.soft.Width() || camera.ScreenHeight() != p.soft.Height())
            camera.SetScreenSize(p.soft.Width(), p.soft.Height());
        return {};
    }
    const WindowEvents e = p.window.Pump(input, camera);
    if (p.streamed) p.streamed->Fit();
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
    if (p.gpu)
        p.notice.Draw(*p.gpu, p.text, realDt);
    else if (p.streamed)
        p.notice.Draw(p.streamed->Out(), p.text, realDt);
    else
        p.notice.Draw(p.soft, p.text, realDt);
}

void Desktop::Present() {
    if (parts_->streamed) parts_->streamed->Show();
    parts_->window.Present();
}

bool Desktop::SavePng(const std::filesystem::path& file, std::string& error) const {
    const Parts& p = *parts_;
    if (p.offscreen)
        return art::WritePngFile(p.soft.Pixels(), p.soft.Width(), p.soft.Height(), p.soft.Pitch(),
                                 file.string(), error);
    if (p.streamed) {
        const art::SoftBackend& s = p.streamed->Out();
        return art::WritePngFile(s.Pixels(), s.Width(), s.Height(), s.Pitch(), file.string(), error);
    }
    return p.window.SavePng(file, error);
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
    const Parts& p = *parts_;
    int w = 0, h = 0;
    if (p.offscreen) {
        w = p.soft.Width();
        h = p.soft.Height();
    } else {
        p.window.OutputSize(w, h);
    }
    return std::to_string(w) + "x" + std::to_string(h) + (p.offscreen ? " surface" : " window") + " (" +
           p.drawing + ")";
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
