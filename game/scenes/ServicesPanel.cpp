/*
 * Builds a column of five buttons on a canvas of its own and forwards each press to a platform
 * service. AddServicesPanel creates the canvas, the panel and the components the handlers rely on,
 * then binds one ServicesPanel method to each button from a table. The handlers go through the
 * services' static entry points or instances; the panel's own state is just whether it last showed
 * the banner.
 */
#include "game/scenes/ServicesPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/rewards/FreeCoinRewardUI.h"
#include "game/services/AdmobController.h"
#include "game/services/CSPlugin.h"
#include "game/services/LeaderboardController.h"
#include "game/services/OverlayParts.h"
#include "game/services/ShareScreenShot.h"

void ServicesPanel::OnClick_FreeCoins() {
    // As the free-coin button asks: only with a video ready, the flag raised for its payout.
    AdmobController* ads = AdmobController::Instance();
    // Leaving here keeps isFreeAd down, so no free-coin request is left pending for a video that
    // was not ready.
    if (!ads || !ads->CheckRewardBasedVideo(0)) return;
    CSPlugin::ShowRewardedAd();
    FreeCoinRewardUI::isFreeAd = 1;
}

void ServicesPanel::OnClick_Interstitial() {
    CSPlugin::ShowInterstitialAd();
}

void ServicesPanel::OnClick_Banner() {
    // Flipped before the test, so the first press shows the banner and the second closes it. The
    // flag follows this panel's presses and does not ask the service.
    bannerShown_ = !bannerShown_;
    if (bannerShown_)
        CSPlugin::ShowBannerAd();
    else
        CSPlugin::CloseBannerAd();
}

void ServicesPanel::OnClick_Leaderboard() {
    // Without a live controller the press does nothing.
    if (LeaderboardController* lb = LeaderboardController::Instance()) lb->ShowLeaderBoard();
}

void ServicesPanel::OnClick_Share() {
    if (ShareScreenShot* share = ShareScreenShot::instance.Get().Get()) share->ButtonShare();
}

void AddServicesPanel(engine::World& world) {
    world.BeginBuild();
    engine::GameObject& canvas = world.CreateObject("ServicesCanvas");
    canvas.AddComponent<engine::Canvas>().sortingOrder = 500;  // over the screens, under the services' own
    // The share and free-coin components sit on this same object, so they outlive a scene change
    // together with the buttons.
    canvas.DontDestroyOnLoad();
    auto& panel = canvas.AddComponent<ServicesPanel>();
    canvas.AddComponent<ShareScreenShot>();
    canvas.AddComponent<FreeCoinRewardUI>();
    struct Entry {
        const char* name;
        const char* caption;
        void (ServicesPanel::*click)();
    };
    // A new button needs only a row here and a handler; rows run from top to bottom in this order.
    const Entry entries[] = {
        {"ButtonFreeCoins", "FREE COINS VIDEO", &ServicesPanel::OnClick_FreeCoins},
        {"ButtonInterstitial", "ADVERTISEMENT", &ServicesPanel::OnClick_Interstitial},
        {"ButtonBanner", "BANNER ON / OFF", &ServicesPanel::OnClick_Banner},
        {"ButtonLeaderboard", "LEADERBOARDS", &ServicesPanel::OnClick_Leaderboard},
        {"ButtonShare", "SHARE", &ServicesPanel::OnClick_Share},
    };
    // With a step of 0.8 the five buttons land at 4.4, 3.6, 2.8, 2.0 and 1.2; each is 0.7 high,
    // which leaves a gap of 0.1.
    float y = 4.4f;  // over the title, clear of the menus' buttons
    for (const Entry& e : entries) {
        engine::Button& button = overlay::Button(world, canvas, e.name, {0, y, 0}, {3.6f, 0.7f}, e.caption);
        // Below the services' own overlays, like any screen of the game.
        button.Object().GetComponent<engine::Image>()->sortingOrder = 10;
        // One above the face's 10, or the caption could be hidden behind it.
        button.Object().GetComponentInChildren<engine::Label>()->sortingOrder = 11;
        button.AddListener(panel, e.click);
        y -= 0.8f;
    }
    world.EndBuild();
}
