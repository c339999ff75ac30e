/*
 * Sends the player's best score to other apps as text with a capture of the screen. ButtonShare
 * reads the score and starts ShareSequence, a coroutine that captures the frame, waits a second
 * and then opens the chooser. The two share isProcessing, which keeps a second sequence from
 * starting, and shareScore, which is read after the wait.
 */
#include "game/services/ShareScreenShot.h"

#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ShareBridge.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/battle/Names.h"
#include "game/sound/FXSound.h"

void ShareScreenShot::Awake() {
    if (!instance.Get()) instance = engine::Ref<ShareScreenShot>(this);
}

std::string ShareScreenShot::ShareText(const std::string& score, const std::string& url) {
    return "Join this exciting battle with me right now,my friends|Torvane-Vexmoor- |My Best Score| " +
           score + " | download " + url;
}

void ShareScreenShot::ButtonShare() {
    // The camera sound is made current on the effects source; the sheet itself plays nothing.
    if (FXSound* fx = FXSound::THIS.Get()) {
        if (engine::AudioSource* source = fx->fxSound.Get()) source->clip = fx->Camera;
    }
    // Stored before the isProcessing check, so a press during the one-second wait still updates
    // the text about to go out.
    shareScore = std::to_string(Prefs().GetInt(Keys::BestScoreAll, 0));
    if (!isProcessing) StartRoutine(ShareSequence());
}

engine::Routine ShareScreenShot::ShareSequence() {
    // Stays set across both waits, until the chooser has been requested.
    isProcessing = true;
    co_await engine::EndOfFrame();
    const std::filesystem::path folder = Platform().PersistentDataPath();
    const std::string path = (folder / ScreenshotName).string();
    engine::ShareBridge* bridge = Platform().shareBridge;
    // The shared stream names this file, so the frame just drawn is written there first.
    if (bridge && !bridge->InEditor()) {
        // A failed capture is logged and does not end the sequence. Without a bridge, or in the
        // editor, it just waits and clears the flag.
        std::string error;
        if (folder.empty() || !bridge->CaptureScreen(path, error))
            Log().Write("Share: no screenshot written (" + (folder.empty() ? "no data folder" : error) + ")");
    }
    co_await engine::Seconds(1.0f);
    if (bridge && !bridge->InEditor()) {
        engine::Intent intent;
        intent.setAction(engine::Intent::ACTION_SEND);
        engine::Uri uri = bridge->ParseUri("file://" + path);
        intent.putExtra(engine::Intent::EXTRA_STREAM, uri);
        intent.setType("image/png");
        intent.putExtra(engine::Intent::EXTRA_TEXT, ShareText(shareScore, AndroidUrl));
        intent.putExtra(engine::Intent::EXTRA_SUBJECT, subject);
        engine::Intent chooser = engine::Intent::createChooser(intent, "YO! I Love This Game!");
        bridge->StartActivity(chooser);
    }
    isProcessing = false;
}
