#pragma once
// Everything the browser gives a run, behind a header free of Emscripten: the canvas drawn through
// WebGL, touch, mouse, keys and gamepads, the back gesture, Web Audio, the saves in IndexedDB, vibration,
// the wake lock, the clipboard and the share sheet. The app wires a world to it, as it wires one to
// the desktop's window; only platform/web sees Emscripten itself.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class PreferenceStore;
class World;
}  // namespace engine

namespace web {

/// What one pump of the page's events asked for beyond input.
struct PageEvents {
    /// The page was hidden or lost focus: a battle pauses, as on a phone.
    bool focusLost = false;
};

/// The page's canvas, sound and storage, for one world.
class Page {
public:
    Page();
    ~Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    /// The folder of the saves in IndexedDB ("/save"), or empty when saves live in memory this visit
    /// (the browser keeps no storage); `why` says why they are not kept (then, or for a second tab of
    /// the game, which reads the folder and never writes it back).
    static std::filesystem::path SaveFolder(std::string& why);
    /// Calls `frame` once per animation frame until it returns false; returns at once.
    static void EachFrame(std::function<bool()> frame);
    /// Milliseconds since the page began to load.
    static double Now();

    /// Opens the canvas's WebGL (2, else 1), the fonts and the audio context. A missing font or Web
    /// Audio is not a failure (Notes says so); no WebGL is.
    bool Open(std::string& error);
    /// Wires the world to the renderer, the sound and the page's platform. Unknown look names are
    /// passed to `unknownLook` once each.
    void Attach(engine::World& world, std::function<void(std::string_view)> unknownLook);
    /// Unwires the world.
    void Detach(engine::World& world);

    /// Moves the page's events into the world's input; keeps the camera at the canvas's size and safe
    /// area.
    PageEvents Pump(engine::World& world);
    /// After a world frame: the notice toast, the wake lock, and saving what the frame saved.
    void AfterFrame(engine::World& world, double realDt);

    /// A store whose file is in the saves' folder (Attach keeps the world's own): each of its saves is
    /// counted done once IndexedDB has it, or failed when the sync fails (said once, in the log and,
    /// for the world's store, the notice), play going on in memory. Where this page keeps no saves,
    /// the store runs in memory, says so and counts every save failed. `store` outlives the page's use.
    void KeepSaves(engine::PreferenceStore& store);
    /// Starts a sync of what the kept stores wrote, and counts what the ended syncs covered; never
    /// waits. True when no sync is under way.
    bool SyncSaves(double realDt = 0);
    /// Failed saves of the kept stores so far.
    int SaveErrors() const;
    /// The notice shown last ("" when none was).
    const std::string& LastNotice() const;
    /// Writes what is drawn now as a PNG.
    bool SavePng(const std::filesystem::path& file, std::string& error) const;

    /// What the page lacks, one line each.
    const std::vector<std::string>& Notes() const;
    /// "1081x2402 canvas (WebGL 2)".
    std::string Describe() const;
    bool SoundOn() const;
    double LastDrawMs() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace web
