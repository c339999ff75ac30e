#pragma once
// Until the home screen is built, its placeholder carries a row of buttons that reach every
// platform service, so each can be tried end to end in the window and from input scripts:
// "ButtonFreeCoins" (a rewarded video for the free-coin screen), "ButtonInterstitial", "ButtonBanner"
// (shows or hides the banner), "ButtonLeaderboard" and "ButtonShare". The home screen's own buttons
// replace it.

#include "engine/scene/Component.h"

namespace engine {
class World;
}

/// The services' buttons.
class ServicesPanel : public engine::Behaviour<ServicesPanel> {
public:
    void OnClick_FreeCoins();
    void OnClick_Interstitial();
    void OnClick_Banner();
    void OnClick_Leaderboard();
    void OnClick_Share();

private:
    bool bannerShown_ = false;
};

/// Adds the panel (and the share and free-coin components it uses) to the scene being built.
void AddServicesPanel(engine::World& world);
