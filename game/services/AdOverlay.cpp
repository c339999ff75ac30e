#include "game/services/AdOverlay.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/services/LocalAdNetwork.h"

namespace {
// Far above every screen of the game.
constexpr int kOverlayOrder = 1000;
constexpr engine::Color kShade{0.02f, 0.02f, 0.06f, 0.96f};
constexpr engine::Color kCard{0.16f, 0.11f, 0.32f, 1};
constexpr engine::Color kText{1.0f, 0.97f, 0.88f, 1};
constexpr engine::Color kGold{1.0f, 0.82f, 0.25f, 1};
constexpr engine::Color kFace{0.18f, 0.5f, 0.95f, 1};
constexpr engine::Color kStrip{0.1f, 0.1f, 0.12f, 0.95f};

engine::Image& Panel(engine::World& world, engine::GameObject& parent, std::string_view name,
                     engine::Vector3 at, engine::Vector2 size, engine::Color color, float corner) {
    engine::GameObject& o = world.CreateObject(name, &parent);
    o.SetLocalPosition(at);
    auto& image = o.AddComponent<engine::Image>();
    image.size = size;
    image.color = color;
    image.cornerRadius = corner;
    image.sortingOrder = kOverlayOrder;
    return image;
}

engine::Label& Text(engine::World& world, engine::GameObject& parent, std::string_view name,
                    engine::Vector3 at, std::string_view text, float size, engine::Color color) {
    engine::GameObject& o = world.CreateObject(name, &parent);
    o.SetLocalPosition(at);
    auto& label = o.AddComponent<engine::Label>();
    label.SetText(text);
    label.fontSize = size;
    label.color = color;
    label.bold = true;
    label.sortingOrder = kOverlayOrder + 1;
    return label;
}

engine::GameObject& Canvas(engine::World& world, std::string_view name) {
    engine::GameObject& root = world.CreateObject(name);
    root.AddComponent<engine::Canvas>().sortingOrder = kOverlayOrder;
    root.DontDestroyOnLoad();  // an advertisement outlasts the scene change it may precede
    return root;
}
}  // namespace

AdOverlay& AdOverlay::Show(engine::World& world, LocalAdNetwork& network, int adId, bool video,
                           double seconds) {
    constexpr float w = 2 * engine::Camera::kHalfWidth, h = 2 * engine::Camera::kHalfHeight;
    world.BeginBuild();
    engine::GameObject& root = Canvas(world, "AdOverlay");
    // The shade is a button without handlers: every press lands on the advertisement, none below it.
    Panel(world, root, "AdShade", {0, 0, 0}, {w + 2, h + 2}, kShade, 0);
    root.Children().back()->AddComponent<engine::Button>().size = {w + 2, h + 2};
    Panel(world, root, "AdCard", {0, 0.4f, 0}, {w - 1.0f, 6.5f}, kCard, 0.3f);
    Text(world, root, "AdTitle", {0, 2.7f, 0}, video ? "REWARDED VIDEO" : "ADVERTISEMENT", 0.3f, kGold);
    auto& caption = Text(world, root, "AdCaption", {0, 0.9f, 0}, "VEXMOOR DELUXE", 0.45f, kText);
    auto& count = Text(world, root, "AdCountdown", {0, -0.6f, 0}, "", 0.6f, kGold);
    Text(world, root, "AdSponsor", {0, -2.0f, 0}, "a local advertisement", 0.22f, kText);

    auto& close = Panel(world, root, "AdClose", {w / 2 - 1.0f, h / 2 - 0.8f, 0}, {1.6f, 0.7f}, kFace, 0.2f);
    close.sortingOrder = kOverlayOrder + 2;
    auto& closeLabel = Text(world, close.Object(), "Caption", {0, 0, 0}, "CLOSE", 0.28f, kText);
    closeLabel.sortingOrder = kOverlayOrder + 3;
    auto& button = close.Object().AddComponent<engine::Button>();
    button.size = {1.6f, 0.7f};

    auto& overlay = root.AddComponent<AdOverlay>();
    overlay.network = &network;
    overlay.adId = adId;
    overlay.video = video;
    overlay.secondsLeft = float(seconds);
    overlay.countdown = engine::Ref<engine::Label>(&count);
    overlay.caption = engine::Ref<engine::Label>(&caption);
    overlay.closeCaption = engine::Ref<engine::Label>(&closeLabel);
    button.AddListener(overlay, &AdOverlay::OnClick_Close);
    overlay.Refresh();
    world.EndBuild();
    return overlay;
}

engine::GameObject& AdOverlay::BuildBanner(engine::World& world, LocalAdNetwork& network) {
    constexpr float w = 2 * engine::Camera::kHalfWidth;
    world.BeginBuild();
    engine::GameObject& root = Canvas(world, "AdBanner");
    root.SetLocalPosition({0, -engine::Camera::kHalfHeight + 0.45f, 0});
    auto& strip = Panel(world, root, "AdBannerStrip", {0, 0, 0}, {w, 0.9f}, kStrip, 0);
    Text(world, strip.Object(), "AdBannerText", {0, 0, 0}, "VEXMOOR DELUXE - PLAY NOW", 0.24f, kGold);
    auto& tap = strip.Object().AddComponent<AdBannerStrip>();
    tap.network = &network;
    auto& button = strip.Object().AddComponent<engine::Button>();
    button.size = {w, 0.9f};
    button.AddListener(tap, &AdBannerStrip::OnClick_Banner);
    root.SetActive(false);
    world.EndBuild();
    return root;
}

void AdOverlay::Update() {
    if (closed_) return;
    if (secondsLeft > 0) secondsLeft = std::max(0.0f, secondsLeft - Time().UnscaledDeltaTime());
    if (secondsLeft <= 0) {
        if (!video) {  // an interstitial ends by itself
            OnClick_Close();
            return;
        }
        if (!watched_) {
            watched_ = true;
            network->VideoWatched(adId);
        }
    }
    Refresh();
}

void AdOverlay::Refresh() {
    const int whole = int(std::ceil(secondsLeft));
    if (video && watched_) {
        if (caption) caption->SetText("REWARD EARNED!");
        if (countdown) countdown->SetText("");
    } else if (countdown) {
        countdown->SetText(whole);
    }
    if (closeCaption) closeCaption->SetText(video && !watched_ ? "SKIP" : "CLOSE");
}

void AdOverlay::OnClick_Close() {
    if (closed_) return;
    closed_ = true;
    network->OverlayClosed(adId);
    GetWorld().Destroy(Object());
}

void AdBannerStrip::OnClick_Banner() {
    if (network) network->BannerTapped();
}
