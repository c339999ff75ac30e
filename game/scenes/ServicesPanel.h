#pragma once
// A developer's column of buttons that reach every platform service, shown over any scene when a
// run asks for it (--services-panel), so each service can be tried end to end in the window and
// from input scripts, also where no screen of the game offers it yet (the share):
// "ButtonFreeCoins" (a rewarded video for the free-coin screen), "ButtonInterstitial", "ButtonBanner"
// (shows or hides the banner), "ButtonLeaderboard" and "ButtonShare".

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

/// Adds the panel (and the share and free-coin components it uses); it survives scene loads.
void AddServicesPanel(engine::World& world);
