/*
 * Forwards the screens' advertisement calls to the live controller, looked up anew on each call,
 * so no pointer to it is kept.
 */
#include "game/services/CSPlugin.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/services/AdmobController.h"

void CSPlugin::Awake() {
    instance.KeepFirst(*this);
}

void CSPlugin::ShowInterstitialAd() {
    AdmobController* ads = AdmobController::Instance();
    if (!ads) return;
    // When nothing is loaded this call shows nothing; it only starts a load that a later call can
    // show.
    if (ads->ShowInterstitial(0))
        ads->Log().Write("show_ads");
    else
        ads->RequestInterstitial();
}

void CSPlugin::ShowRewardedAd() {
    AdmobController* ads = AdmobController::Instance();
    if (!ads) return;
    if (ads->ShowRewardBasedVideo(0))
        ads->Log().Write("show_ads");
    else
        ads->RequestRewardBasedVideo();
}

void CSPlugin::ShowBannerAd() {
    AdmobController* ads = AdmobController::Instance();
    if (!ads) return;
    ads->Log().Write("111");
    ads->ShowBanner();
}

void CSPlugin::CloseBannerAd() {
    AdmobController* ads = AdmobController::Instance();
    // bannerView is null until the controller has requested its banner.
    if (ads && ads->bannerView) ads->bannerView->Hide();
}
