/*
 * Handles a share by copying its text to the clipboard, logging it and showing a short notice.
 * StartActivity only sets a flag for the notice; Frame builds it in the world, and ShareNotice
 * removes it when its time is up. CaptureScreen hands the file to the capture function given at
 * construction.
 */
#include "game/services/LocalShareBridge.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/services/OverlayParts.h"

LocalShareBridge::LocalShareBridge(engine::Platform& platform, engine::Log* log, Capture capture)
    : platform_(platform), log_(log), capture_(std::move(capture)) {}

bool LocalShareBridge::CaptureScreen(const std::filesystem::path& file, std::string& error) {
    // Without a capture function the call fails with a message and no file is written.
    if (!capture_) {
        error = "nothing is drawn in this run";
        return false;
    }
    if (!capture_(file, error)) return false;
    if (log_) log_->Write("Share: screenshot " + file.string());
    return true;
}

void LocalShareBridge::StartActivity(const engine::Intent& intent) {
    sent_.push_back(intent);
    // An intent that wraps another, as a chooser does, carries the share inside: text, stream and
    // subject are read from the target, while sent_ keeps the intent as it was given.
    const engine::Intent& share = intent.Target() ? *intent.Target() : intent;
    const std::string text = share.Text(engine::Intent::EXTRA_TEXT);
    platform_.Clipboard().SetClipboardText(text);
    if (log_)
        log_->Write("Share: " + share.UriExtra(engine::Intent::EXTRA_STREAM).text + " \"" + text + "\" (" +
                    share.Text(engine::Intent::EXTRA_SUBJECT) + ")");
    // A flag, not a count: several shares before the next Frame bring up one notice.
    noticeDue_ = true;
}

void LocalShareBridge::Frame(engine::World& world) {
    if (!noticeDue_) return;
    noticeDue_ = false;
    // A notice still up is replaced, so the new one starts with its full time and two never
    // overlap.
    if (engine::GameObject* old = world.Find("ShareNotice")) world.DestroyImmediate(*old);
    world.BeginBuild();
    engine::GameObject& root = overlay::Canvas(world, "ShareNotice");
    root.SetLocalPosition({0, engine::Camera::kHalfHeight - 1.6f, 0});
    overlay::Panel(world, root, "ShareNoticePanel", {0, 0, 0}, {5.6f, 0.8f}, overlay::kCard, 0.3f);
    overlay::Text(world, root, "ShareNoticeText", {0, 0, 0}, "SHARE TEXT COPIED", 0.28f, ui::palette::Gold);
    // Sits on the root, so the component's Destroy takes the panel and text along.
    root.AddComponent<ShareNotice>();
    world.EndBuild();
}

void ShareNotice::Update() {
    // Unscaled time, so the notice still goes away when game time is slowed or stopped.
    secondsLeft -= Time().UnscaledDeltaTime();
    if (secondsLeft <= 0) Destroy(Object());
}
