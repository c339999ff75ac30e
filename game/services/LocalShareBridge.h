#pragma once
// The share sheet on a desktop: the screen is written as a real PNG where the intent's stream
// points, the share text goes to the clipboard and the log, and a short notice says it was copied.
// The capture comes from whoever draws (none in a headless run: the share then logs that no
// screenshot was written).

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/ShareBridge.h"
#include "engine/scene/Component.h"

namespace engine {
class World;
class Platform;
class Log;
}  // namespace engine

/// The desktop share bridge.
class LocalShareBridge : public engine::ShareBridge {
public:
    /// Writes the frame last drawn to a PNG file; false with an error when it cannot.
    using Capture = std::function<bool(const std::filesystem::path&, std::string&)>;

    /// Text goes to `platform`'s clipboard; `log` (may be null) gets a line per share.
    LocalShareBridge(engine::Platform& platform, engine::Log* log, Capture capture = {});

    void StartActivity(const engine::Intent& intent) override;
    bool CaptureScreen(const std::filesystem::path& file, std::string& error) override;

    /// Main thread, before each world frame: shows the notice of a share sent since.
    void Frame(engine::World& world);

    /// Every intent started, in order.
    const std::vector<engine::Intent>& Sent() const { return sent_; }

private:
    engine::Platform& platform_;
    engine::Log* log_;
    Capture capture_;
    std::vector<engine::Intent> sent_;
    bool noticeDue_ = false;
};

/// The "copied" notice: shows for a moment of real time, then goes.
class ShareNotice : public engine::Behaviour<ShareNotice> {
public:
    float secondsLeft = 2.0f;
    void Update() override;
};
