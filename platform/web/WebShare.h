#pragma once
// The share in a browser: the page's share sheet (the Web Share API) with the text and the capture
// as a file, where the browser offers one for both; elsewhere the text goes to the clipboard (with
// the desktop stand-in's log line and notice) and the capture is downloaded.

#include <filesystem>
#include <string>

#include "engine/platform/ShareBridge.h"

namespace engine {
class Log;
}

namespace web {

class WebShare final : public engine::ShareBridge {
public:
    /// `fallback` captures the screen and puts the text on the clipboard; `log` gets a line per share.
    WebShare(engine::ShareBridge& fallback, engine::Log& log) : fallback_(fallback), log_(log) {}

    void StartActivity(const engine::Intent& intent) override;
    bool CaptureScreen(const std::filesystem::path& file, std::string& error) override {
        return fallback_.CaptureScreen(file, error);
    }

private:
    engine::ShareBridge& fallback_;
    engine::Log& log_;
};

}  // namespace web
