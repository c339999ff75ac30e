/*
 * Shows a full-screen advertisement with a countdown and builds the banner strip. Show assembles
 * the card and wires its buttons; Update then counts down and reports to the LocalAdNetwork, which
 * hears VideoWatched when a video runs out and OverlayClosed when the overlay ends. An
 * interstitial closes itself at zero, while a finished video waits for the player. The game clock
 * is held for as long as the overlay is enabled.
 */
#include "game/services/AdOverlay.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "game/services/LocalAdNetwork.h"
#include "game/services/OverlayParts.h"

using namespace overlay;

AdOverlay& AdOverlay::Show(engine::World& world, LocalAdNetwork& network, int adId, bool video,
                           double seconds) {
    constexpr float w = 2 * engine::Camera::kHalfWidth, h = 2 * engine::Camera::kHalfHeight;
    world.BeginBuild();
    engine::GameObject& root = Canvas(world, "AdOverlay", /*modal=*/true);
    Shade(world, root);
    Panel(world, root, "AdCard", {0, 0.4f, 0}, {w - 1.0f, 6.5f}, kCard, 0.3f);
    Text(world, root, "AdTitle", {0, 2.7f, 0}, video ? "REWARDED VIDEO" : "ADVERTISEMENT", 0.3f,
         ui::palette::Gold);
    auto& caption = Text(world, root, "AdCaption", {0, 0.9f, 0}, "VEXMOOR DELUXE", 0.36f, ui::palette::Text);
    auto& count = Text(world, root, "AdCountdown", {0, -0.6f, 0}, "", 0.6f, ui::palette::Gold);
    Text(world, root, "AdSponsor", {0, -2.0f, 0}, "a local advertisement", 0.22f, ui::palette::Text);

    engine::Label* closeLabel = nullptr;
    auto& button =
        Button(world, root, "AdClose", {w / 2 - 1.0f, h / 2 - 0.8f, 0}, {1.6f, 0.7f}, "CLOSE", &closeLabel);

    auto& ad = root.AddComponent<AdOverlay>();
    // Kept as a plain pointer and used without a null check in Update and OnClick_Close, so the
    // network must outlive the overlay.
    ad.network = &network;
    ad.adId = adId;
    ad.video = video;
    ad.secondsLeft = float(seconds);
    ad.countdown = engine::Ref<engine::Label>(&count);
    ad.caption = engine::Ref<engine::Label>(&caption);
    ad.closeCaption = engine::Ref<engine::Label>(closeLabel);
    button.AddListener(ad, &AdOverlay::OnClick_Close);
    root.GetComponent<engine::Canvas>()->AddBackListener(ad, &AdOverlay::OnBack);
    // The countdown label was created empty; this fills it before the first update, and needs the
    // label references and secondsLeft set above.
    ad.Refresh();
    world.EndBuild();
    return ad;
}

engine::GameObject& AdOverlay::BuildBanner(engine::World& world, LocalAdNetwork& network) {
    constexpr float w = 2 * engine::Camera::kHalfWidth;
    world.BeginBuild();
    engine::GameObject& root = Canvas(world, "AdBanner");
    // 0.45 is half the strip's height of 0.9, which rests the strip on the bottom edge of the
    // view.
    root.SetLocalPosition({0, -engine::Camera::kHalfHeight + 0.45f, 0});
    auto& strip = Panel(world, root, "AdBannerStrip", {0, 0, 0}, {w, 0.9f}, kStrip, 0);
    Text(world, strip.Object(), "AdBannerText", {0, 0, 0}, "VEXMOOR DELUXE - PLAY NOW", 0.24f,
         ui::palette::Gold);
    auto& tap = strip.Object().AddComponent<AdBannerStrip>();
    tap.network = &network;
    auto& button = strip.Object().AddComponent<engine::Button>();
    button.size = {w, 0.9f};
    button.AddListener(tap, &AdBannerStrip::OnClick_Banner);
    // The banner is handed back hidden; showing it is up to the caller.
    root.SetActive(false);
    world.EndBuild();
    return root;
}

void AdOverlay::OnEnable() {
    // holding_ pairs each Hold with one Release, so a repeated enable or disable cannot unbalance
    // the clock.
    if (!holding_) Time().Hold();
    holding_ = true;
}

void AdOverlay::OnDisable() {
    if (holding_) Time().Release();
    holding_ = false;
}

void AdOverlay::Update() {
    if (closed_) return;
    // Unscaled time, because the overlay itself holds the clock. The floor at 0 absorbs a last
    // frame longer than the time left.
    if (secondsLeft > 0) secondsLeft = std::max(0.0f, secondsLeft - Time().UnscaledDeltaTime());
    if (secondsLeft <= 0) {
        if (!video) {  // an interstitial ends by itself
            OnClick_Close();
            return;
        }
        // Update keeps coming here while a finished video stays open; watched_ lets the reward be
        // reported once only.
        if (!watched_) {
            watched_ = true;
            network->VideoWatched(adId);
        }
    }
    Refresh();
}

void AdOverlay::Refresh() {
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time is over.
    const int whole = int(std::ceil(secondsLeft));
    if (video && watched_) {
        if (caption) caption->SetText("REWARD EARNED!");
        if (countdown) countdown->SetText("");
    } else if (countdown) {
        countdown->SetText(whole);
    }
    // SKIP closes the overlay through the same OnClick_Close, but with VideoWatched never
    // reported.
    if (closeCaption) closeCaption->SetText(video && !watched_ ? "SKIP" : "CLOSE");
}

void AdOverlay::OnClick_Close() {
    if (closed_) return;
    // Set before the network is told, so a second close does nothing and Update stays idle until
    // the object is gone.
    closed_ = true;
    network->OverlayClosed(adId);
    GetWorld().Destroy(Object());
}

void AdOverlay::OnBack() {
    // As a phone's back key on a real advertisement: it closes one that may be closed now, and never
    // skips a video still playing (that would throw its reward away by accident).
    if (!video || watched_) OnClick_Close();
}

void AdBannerStrip::OnClick_Banner() {
    if (network) network->BannerTapped();
}
