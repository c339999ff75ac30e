#include "platform/web/WebPage.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <optional>
#include <utility>

#include "engine/input/InputState.h"
#include "engine/platform/AssetMemory.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Device.h"
#include "engine/platform/SaveStorage.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "platform/art/ArtRenderer.h"
#include "platform/art/Glyphs.h"
#include "platform/art/NoticeToast.h"
#include "platform/art/PngImage.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebGlBackend.h"

// The shell page (index.html) prepares Module.vx: the saves' mount and lock, the safe-area insets,
// the back gesture's history entry. These read and drive it.
// The bodies are JavaScript.
// clang-format off
EM_JS(int, vx_saves_state, (), { return Module.vx ? Module.vx.saves : 0; });
EM_JS(void, vx_saves_why, (char* out, int size),
      { stringToUTF8(Module.vx && Module.vx.savesWhy || "", out, size); });
EM_JS(void, vx_saves_notice, (char* out, int size),
      { stringToUTF8(Module.vx && Module.vx.savesNotice || "", out, size); });
EM_JS(int, vx_take_back, (), {
    const n = Module.vx ? Module.vx.back : 0;
    if (Module.vx) Module.vx.back = 0;
    return n;
});
EM_JS(int, vx_take_hidden, (), {
    const n = Module.vx ? Module.vx.hidden : 0;
    if (Module.vx) Module.vx.hidden = 0;
    return n;
});
EM_JS(void, vx_insets, (float* out), {
    const i = Module.vx && Module.vx.insets || [ 0, 0, 0, 0 ];
    for (let k = 0; k < 4; ++k) HEAPF32[(out >> 2) + k] = i[k];
});
EM_JS(double, vx_pixel_ratio, (), { return Module.vx && Module.vx.ratio || 1; });
EM_JS(int, vx_sync, (), { return Module.vx && Module.vx.sync ? Module.vx.sync() : 0; });
// The next sync that ended: the last sync number it covers (0: none ended), and for a failure why
// (for the log) and the cause (for the player).
EM_JS(int, vx_take_synced, (char* why, char* cause, int size), {
    const r = Module.vx && Module.vx.results && Module.vx.results.shift();
    if (!r) return 0;
    stringToUTF8(r.why, why, size);
    stringToUTF8(r.cause, cause, size);
    return r.upTo;
});
EM_JS(void, vx_vibrate, (), {
    if (navigator.vibrate) navigator.vibrate(40);
});
EM_JS(void, vx_wake_lock, (int on), {
    if (Module.vx && Module.vx.wakeLock) Module.vx.wakeLock(!!on);
});
EM_JS(void, vx_clipboard, (const char* text), {
    const t = UTF8ToString(text);
    if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(t).catch(() => {});
});
// start.js: the browser's answer on keeping the storage, and a new build stored for the next start.
EM_JS(int, vx_kept, (), {
    const k = Module.vx && Module.vx.kept;
    return k === "kept" ? 1 : k === "may-clear" ? 2 : 0;
});
EM_JS(int, vx_update_ready, (), { return Module.vx && Module.vx.updateReady ? 1 : 0; });
EM_JS(void, vx_first_frame, (), {
    if (Module.vx && Module.vx.firstFrame) Module.vx.firstFrame();
});
// clang-format on

namespace web {
namespace {

// A line the page's side has for us.
std::string Read(void (*from)(char*, int)) {
    char text[512] = "";
    from(text, sizeof text);
    return text;
}

// What the browser's devices do for the game.
class WebPlatform final : public engine::Device,
                          public engine::AssetMemory,
                          public engine::Clipboard,
                          public engine::SaveStorage {
public:
    explicit WebPlatform(std::filesystem::path folder) : folder_(std::move(folder)) {}
    void Vibrate() override { vx_vibrate(); }
    void SetSleepTimeout(int seconds) override {
        const bool awake = seconds == kNeverSleep;
        if (awake != awake_) vx_wake_lock(awake);
        awake_ = awake;
    }
    void Quit() override {}  // a page is closed by its reader, never by itself
    std::filesystem::path PersistentDataPath() const override { return folder_; }
    void UnloadUnusedAssets() override {}
    void CollectGarbage() override {}
    void SetClipboardText(std::string_view text) override { vx_clipboard(std::string(text).c_str()); }
    Kept SavesKept() const override {
        if (folder_.empty()) return Kept::NotSaved;
        const int kept = vx_kept();
        return kept == 1 ? Kept::Kept : kept == 2 ? Kept::MayBeCleared : Kept::Asking;
    }

private:
    std::filesystem::path folder_;
    bool awake_ = false;
};

// The page's events between two frames, in canvas CSS pixels.
struct Pending {
    enum class Kind { Down, Move, Up, TouchDown, TouchMove, TouchUp, Back, Wheel, KeyDown, KeyUp } kind;
    float x = 0, y = 0;
    int finger = 0;  // the finger's slot, or the key
};
std::deque<Pending> pending;
bool focusLost = false;
// The browser's touch identifier of each finger slot (-1: free); slot 0 is the pointer.
long fingers[engine::InputState::kMaxTouches] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

int SlotOf(long identifier, bool take) {
    for (int i = 0; i < engine::InputState::kMaxTouches; ++i)
        if (fingers[i] == identifier) return i;
    if (!take) return -1;
    for (int i = 0; i < engine::InputState::kMaxTouches; ++i)
        if (fingers[i] == -1) {
            fingers[i] = identifier;
            return i;
        }
    return -1;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const bool down = type == EMSCRIPTEN_EVENT_TOUCHSTART;
        const bool up = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
        const int slot = SlotOf(t.identifier, down);
        if (slot < 0) continue;
        const float x = float(t.targetX), y = float(t.targetY);
        using K = Pending::Kind;
        pending.push_back({down ? K::TouchDown : up ? K::TouchUp : K::TouchMove, x, y, slot});
        // The first finger is the pointer, as in the window.
        if (slot == 0) pending.push_back({down ? K::Down : up ? K::Up : K::Move, x, y, 0});
        if (up) fingers[slot] = -1;
    }
    return EM_TRUE;  // no scroll, zoom, long-press menu or mouse events made up from the touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    using K = Pending::Kind;
    const float x = float(e->targetX), y = float(e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) pending.push_back({K::Down, x, y});
    if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0) pending.push_back({K::Up, x, y});
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) pending.push_back({K::Move, x, y});
    return EM_TRUE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void*) {
    pending.push_back({Pending::Kind::Wheel, float(e->deltaY > 0 ? -1 : e->deltaY < 0 ? 1 : 0), 0});
    return EM_TRUE;
}

std::optional<engine::Key> EngineKey(const EmscriptenKeyboardEvent& e) {
    using engine::Key;
    // W A S D by where they are (a French keyboard's Z Q S D), the others by what they say.
    const std::string_view code = e.code, key = e.key;
    if (code == "KeyW") return Key::W;
    if (code == "KeyA") return Key::A;
    if (code == "KeyS") return Key::S;
    if (code == "KeyD") return Key::D;
    static constexpr std::pair<std::string_view, Key> kByKey[] = {
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"p", Key::P},
        {"P", Key::P},
        {" ", Key::Space},
        {"Tab", Key::Tab},
        {"Enter", Key::Enter},
        {"Shift", Key::Shift},
    };
    for (const auto& [name, k] : kByKey)
        if (key == name) return k;
    return std::nullopt;
}

// Keys the page saw go down and not up yet: a key let go while the page had no focus sends no keyup,
// and must not steer the ship on by itself.
std::array<bool, std::size_t(engine::Key::Count)> keysHeld{};

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    const std::string_view key = e->key;
    if (key == "Escape" || key == "GoBack") {
        if (down && !e->repeat) pending.push_back({Pending::Kind::Back});
        return EM_TRUE;
    }
    if (e->ctrlKey || e->altKey || e->metaKey) return EM_FALSE;  // the browser's own shortcuts
    const std::optional<engine::Key> k = EngineKey(*e);
    if (!k) return EM_FALSE;
    // Handled keys are the game's: no scrolling on Space or the arrows, no focus walk on Tab.
    if (down && e->repeat) return EM_TRUE;
    keysHeld[std::size_t(*k)] = down;
    pending.push_back({down ? Pending::Kind::KeyDown : Pending::Kind::KeyUp, 0, 0, int(*k)});
    return EM_TRUE;
}

void ReleaseKeys() {
    for (std::size_t i = 0; i < keysHeld.size(); ++i)
        if (keysHeld[i]) {
            keysHeld[i] = false;
            pending.push_back({Pending::Kind::KeyUp, 0, 0, int(i)});
        }
}

// The gamepads as last sampled, all together: a button is held while any pad holds it, and the stick
// is the one pushed furthest.
struct PadState {
    std::array<bool, std::size_t(engine::PadButton::Count)> buttons{};
    float x = 0, y = 0;
    bool any = false;
};
PadState padSeen;

// The standard layout's button of each engine button.
constexpr int kStandardButton[std::size_t(engine::PadButton::Count)] = {
    0,   // A
    1,   // B
    2,   // X
    3,   // Y
    9,   // Start
    8,   // Back (Select)
    12,  // DpadUp
    13,  // DpadDown
    14,  // DpadLeft
    15,  // DpadRight
    4,   // LeftShoulder
    5,   // RightShoulder
};

PadState SamplePads() {
    PadState now;
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return now;
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count; ++i) {
        EmscriptenGamepadEvent g;
        if (emscripten_get_gamepad_status(i, &g) != EMSCRIPTEN_RESULT_SUCCESS || !g.connected) continue;
        // A pad the browser cannot lay out as standard has its buttons anywhere: not guessed at.
        if (std::string_view(g.mapping) != "standard") continue;
        now.any = true;
        for (std::size_t b = 0; b < now.buttons.size(); ++b)
            if (kStandardButton[b] < g.numButtons && g.digitalButton[kStandardButton[b]])
                now.buttons[b] = true;
        if (g.numAxes >= 2) {
            const float x = float(g.axis[0]), y = float(g.axis[1]);
            if (x * x + y * y > now.x * now.x + now.y * now.y) {
                now.x = x;
                now.y = y;
            }
        }
    }
    return now;
}

void PushPads(engine::InputState& input) {
    const PadState now = SamplePads();
    if (!now.any) {
        if (padSeen.any) input.PushPadReset();  // unplugged: nothing it held stays held
        padSeen = now;
        return;
    }
    for (std::size_t b = 0; b < now.buttons.size(); ++b)
        if (now.buttons[b] != padSeen.buttons[b]) input.PushPadButton(engine::PadButton(b), now.buttons[b]);
    if (now.x != padSeen.x || !padSeen.any) input.PushPadAxis(engine::PadAxis::LeftX, now.x);
    if (now.y != padSeen.y || !padSeen.any) input.PushPadAxis(engine::PadAxis::LeftY, now.y);
    padSeen = now;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
    focusLost = true;
    ReleaseKeys();
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (e->hidden) {
        focusLost = true;
        ReleaseKeys();
    }
    return EM_FALSE;
}

constexpr const char* kCanvas = "#canvas";

// The world on the canvas and its page, for the page's own questions below.
engine::World* attached = nullptr;
const Page* attachedPage = nullptr;
std::string answer;

// CSS pixels of the canvas per drawing-buffer pixel.
float CssPerPixel() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const int width = attached ? attached->Camera().ScreenWidth() : 0;
    return width > 0 && cssW > 0 ? float(cssW / width) : 1.0f;
}

}  // namespace

// What the page's tests and tools ask the game (Module.ccall): where an active object is on the
// canvas in CSS pixels ("x y", empty when there is none), the scene, the time scale, a label's text.
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* vx_where(const char* name) {
    answer.clear();
    const engine::GameObject* o = attached ? attached->Find(name) : nullptr;
    if (!o || !o->ActiveInHierarchy()) return answer.c_str();
    const engine::Vector2 at = attached->Camera().WorldToScreenPoint(o->Position());
    const float k = CssPerPixel();
    answer = std::to_string(at.x * k) + " " + std::to_string(at.y * k);
    return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* vx_scene() {
    answer = attached ? std::string(attached->Scenes().ActiveSceneName()) : std::string();
    return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE double vx_draw_ms() {
    const engine::Renderer* r = attached ? attached->GetRenderer() : nullptr;
    const auto* art = dynamic_cast<const art::ArtRenderer*>(r);
    return art ? art->LastFrameMs() : 0.0;
}
EMSCRIPTEN_KEEPALIVE double vx_time_scale() {
    return attached ? double(attached->Time().TimeScale()) : -1.0;
}
EMSCRIPTEN_KEEPALIVE int vx_save_errors() {
    return attachedPage ? attachedPage->SaveErrors() : -1;
}
EMSCRIPTEN_KEEPALIVE const char* vx_notice() {
    answer = attachedPage ? attachedPage->LastNotice() : std::string();
    return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* vx_label(const char* name) {
    answer.clear();
    const engine::GameObject* o = attached ? attached->Find(name) : nullptr;
    if (const engine::Label* label = o ? o->GetComponent<engine::Label>() : nullptr) answer = label->Text();
    return answer.c_str();
}
}

struct Page::Parts {
    WebGlBackend gl;
    art::Glyphs text;
    std::unique_ptr<art::ArtRenderer> renderer;
    art::NoticeToast notice;
    int noticesShown = 0;
    WebAudio audio;
    std::unique_ptr<WebPlatform> platform;
    std::vector<std::string> notes;
    // The stores whose files are kept in IndexedDB, the saves each had written when a sync last
    // started, and the syncs under way with what each covers.
    std::vector<engine::PreferenceStore*> kept;
    std::vector<int> asked;
    struct Sync {
        int number;
        std::vector<int> upTo;  // SavesWritten() of each kept store as it started
    };
    std::deque<Sync> syncing;
    double sinceSync = 0;
    bool firstFrame = true;
    bool keptLogged = false;
    bool updateTold = false;
};

Page::Page() : parts_(std::make_unique<Parts>()) {}
Page::~Page() = default;

std::filesystem::path Page::SaveFolder(std::string& why) {
    why = Read(vx_saves_why);
    // A second tab reads the saves as they are: it plays from them, in memory.
    const int state = vx_saves_state();
    return state == 1 || state == 2 ? std::filesystem::path("/save") : std::filesystem::path();
}

void Page::KeepSaves(engine::PreferenceStore& store) {
    Parts& p = *parts_;
    if (std::find(p.kept.begin(), p.kept.end(), &store) != p.kept.end()) return;
    if (vx_saves_state() == 1) {
        store.ConfirmLater();  // counted done or failed when IndexedDB has answered
    } else {
        // The progress would be lost without a word: the store says so, and counts each save failed.
        const std::string why = Read(vx_saves_why);
        store.NoFile(why.empty() ? "the browser keeps no storage" : why, Read(vx_saves_notice));
    }
    p.kept.push_back(&store);
    p.asked.push_back(store.SavesWritten());
}

bool Page::SyncSaves(double realDt) {
    Parts& p = *parts_;
    // Every save of a kept store is synced, and every few seconds the other files of the folder (the
    // sounds' cache); a failure is counted by each store whose saves it covered.
    p.sinceSync += realDt;
    bool written = false;
    for (std::size_t i = 0; i < p.kept.size(); ++i) written |= p.kept[i]->SavesWritten() != p.asked[i];
    if (written || p.sinceSync > 10) {
        p.sinceSync = 0;
        if (const int number = vx_sync(); number > 0) {
            Parts::Sync sync{number, {}};
            for (std::size_t i = 0; i < p.kept.size(); ++i)
                sync.upTo.push_back(p.asked[i] = p.kept[i]->SavesWritten());
            p.syncing.push_back(std::move(sync));
        } else {
            for (std::size_t i = 0; i < p.kept.size(); ++i) p.asked[i] = p.kept[i]->SavesWritten();
        }
    }
    char why[512] = "", cause[512] = "";
    for (int upTo; (upTo = vx_take_synced(why, cause, sizeof why)) > 0;) {
        while (!p.syncing.empty() && p.syncing.front().number <= upTo) {
            const Parts::Sync& sync = p.syncing.front();
            for (std::size_t i = 0; i < p.kept.size(); ++i) {
                if (why[0] != 0)
                    p.kept[i]->SavesLost(sync.upTo[i], why, cause);
                else
                    p.kept[i]->SavesKept(sync.upTo[i]);
            }
            p.syncing.pop_front();
        }
    }
    return p.syncing.empty();
}

const std::string& Page::LastNotice() const {
    return parts_->notice.Text();
}

int Page::SaveErrors() const {
    int errors = 0;
    for (const engine::PreferenceStore* store : parts_->kept) errors += store->SaveErrors();
    return errors;
}

void Page::EachFrame(std::function<bool()> frame) {
    static std::function<bool()> current;
    current = std::move(frame);
    emscripten_set_main_loop(
        [] {
            if (!current()) emscripten_cancel_main_loop();
        },
        0, false);
}

double Page::Now() {
    return emscripten_get_now();
}

bool Page::Open(std::string& error) {
    Parts& p = *parts_;
    if (!p.gl.Open(kCanvas, error)) return false;
    std::string why;
    if (!p.text.Open(why)) p.notes.push_back(why + "; labels are not drawn");
    if (!p.audio.Open(why)) p.notes.push_back(why);
    p.renderer = std::make_unique<art::ArtRenderer>(p.gl, p.text);
    std::string saves;
    p.platform = std::make_unique<WebPlatform>(SaveFolder(saves));
    emscripten_set_touchstart_callback(kCanvas, nullptr, true, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, true, OnTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, true, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, true, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, true, OnMouse);
    emscripten_set_mouseup_callback(kCanvas, nullptr, true, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, nullptr, true, OnMouse);
    emscripten_set_wheel_callback(kCanvas, nullptr, true, OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, OnBlur);
    emscripten_set_visibilitychange_callback(nullptr, true, OnVisibility);
    return true;
}

void Page::Attach(engine::World& world, std::function<void(std::string_view)> unknownLook) {
    Parts& p = *parts_;
    p.renderer->Looks().OnUnknown(std::move(unknownLook));
    attached = &world;
    attachedPage = this;
    world.SetRenderer(p.renderer.get());
    if (p.audio.IsOpen()) world.SetAudioBackend(&p.audio);
    world.Platform().Use(*p.platform);
    KeepSaves(world.Prefs());
    world.Platform().saveStorage = p.platform.get();
}

void Page::Detach(engine::World& world) {
    if (attached == &world) {
        attached = nullptr;
        attachedPage = nullptr;
    }
    world.SetRenderer(nullptr);
    world.SetAudioBackend(nullptr);
    world.Platform().StopUsing(*parts_->platform);
    parts_->kept.clear();  // they go with the world
    parts_->asked.clear();
    parts_->syncing.clear();
    if (world.Platform().saveStorage == parts_->platform.get()) world.Platform().saveStorage = nullptr;
}

PageEvents Page::Pump(engine::World& world) {
    Parts& p = *parts_;
    int w = 0, h = 0;
    if (p.gl.OutputSize(w, h)) world.Camera().SetScreenSize(w, h);
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const float sx = cssW > 0 ? float(w / cssW) : 1.0f, sy = cssH > 0 ? float(h / cssH) : 1.0f;
    float insets[4] = {};
    vx_insets(insets);  // CSS pixels: left, top, right, bottom
    world.Camera().SetSafeInsets({insets[0] * sx, insets[1] * sy, insets[2] * sx, insets[3] * sy});
    engine::InputState& input = world.Input();
    for (const Pending& e : pending) {
        const engine::Vector2 at(e.x * sx, e.y * sy);
        switch (e.kind) {
            case Pending::Kind::Down:
                input.PushPointerDown(at);
                break;
            case Pending::Kind::Move:
                input.PushPointerMove(at);
                break;
            case Pending::Kind::Up:
                input.PushPointerUp(at);
                break;
            case Pending::Kind::TouchDown:
                input.PushTouch(e.finger, engine::TouchPhase::Began, at);
                break;
            case Pending::Kind::TouchMove:
                input.PushTouch(e.finger, engine::TouchPhase::Moved, at);
                break;
            case Pending::Kind::TouchUp:
                input.PushTouch(e.finger, engine::TouchPhase::Ended, at);
                break;
            case Pending::Kind::Back:
                input.PushBackKey();
                break;
            case Pending::Kind::Wheel:
                input.PushWheel(e.x);
                break;
            case Pending::Kind::KeyDown:
            case Pending::Kind::KeyUp:
                input.PushKey(engine::Key(e.finger), e.kind == Pending::Kind::KeyDown);
                break;
        }
    }
    pending.clear();
    PushPads(input);  // the browser has no gamepad events for buttons and sticks: they are sampled
    for (int n = vx_take_back(); n > 0; --n) input.PushBackKey();  // the phone's back gesture
    PageEvents out;
    out.focusLost = focusLost || vx_take_hidden() != 0;
    focusLost = false;
    return out;
}

void Page::AfterFrame(engine::World& world, double realDt) {
    Parts& p = *parts_;
    engine::PreferenceStore& prefs = world.Prefs();
    SyncSaves(realDt);
    if (!p.keptLogged && p.platform->SavesKept() != engine::SaveStorage::Kept::Asking) {
        p.keptLogged = true;
        const engine::SaveStorage::Kept kept = p.platform->SavesKept();
        if (kept == engine::SaveStorage::Kept::Kept)
            world.Log().Write(
                "prefs: the browser keeps this page's storage: progress is kept on this device");
        else if (kept == engine::SaveStorage::Kept::MayBeCleared)
            world.Log().Write(
                "prefs: the browser did not promise to keep this page's storage: it may clear "
                "progress when the device is short of space (adding the game to the home "
                "screen usually earns the promise)");
    }
    if (!p.updateTold && vx_update_ready()) {
        p.updateTold = true;
        world.Log().Write("web: a new version of the game is stored; it starts next time");
        p.notice.Show("Update ready: it starts next time you open the game");
    }
    if (prefs.NoticeCount() != p.noticesShown) {
        p.noticesShown = prefs.NoticeCount();
        p.notice.Show(prefs.Notice());
    }
    p.gl.Begin();
    p.notice.Draw(p.gl, p.text, realDt);
    p.gl.End();
    if (p.firstFrame) {
        p.firstFrame = false;
        vx_first_frame();
    }
}

bool Page::SavePng(const std::filesystem::path& file, std::string& error) const {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    if (!parts_->gl.ReadPixels(w, h, rgba)) {
        error = "nothing drawn yet";
        return false;
    }
    std::vector<std::uint32_t> words(std::size_t(w) * std::size_t(h));
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = 0xFF000000u | std::uint32_t(rgba[i * 4]) << 16 | std::uint32_t(rgba[i * 4 + 1]) << 8 |
                   std::uint32_t(rgba[i * 4 + 2]);
    return art::WritePngFile(words.data(), w, h, w, file.string(), error);
}

const std::vector<std::string>& Page::Notes() const {
    return parts_->notes;
}

std::string Page::Describe() const {
    int w = 0, h = 0;
    parts_->gl.OutputSize(w, h);
    char ratio[16];
    std::snprintf(ratio, sizeof ratio, "%.3g", vx_pixel_ratio());
    return std::to_string(w) + "x" + std::to_string(h) + " canvas (WebGL " +
           std::to_string(parts_->gl.Version()) + ", pixel ratio " + ratio + ")";
}

bool Page::SoundOn() const {
    return parts_->audio.IsOpen();
}

double Page::LastDrawMs() const {
    return parts_->renderer ? parts_->renderer->LastFrameMs() : 0.0;
}

}  // namespace web
