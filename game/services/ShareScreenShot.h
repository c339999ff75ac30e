#pragma once
// The share button: the player's best score in a fixed text, the store link and a capture of the
// screen, sent to other apps through the platform's share sheet.

#include <string>

#include "engine/core/ClassField.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

/// A share button's handler; belongs to its scene.
class ShareScreenShot : public engine::Behaviour<ShareScreenShot> {
public:
    /// The first share component created (set only while empty).
    static inline engine::ClassField<engine::Ref<ShareScreenShot>> instance{};

    bool isProcessing = false;
    std::string ScreenshotName = "screenshot.png";
    std::string shareScore;
    std::string subject = "Torvane-Vexmoor";
    std::string AndroidUrl;

    /// The text sent with the image.
    static std::string ShareText(const std::string& score, const std::string& url);

    void Awake() override;
    /// The share button: takes the best score now; starts a share unless one is running.
    void ButtonShare();

private:
    engine::Routine ShareSequence();
};
