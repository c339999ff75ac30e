#pragma once
// The advertisement facade the screens call. Without an advertisement controller every operation
// does nothing.

#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

/// One per run, on an object that survives scene loads; all its operations are static.
class CSPlugin : public engine::Behaviour<CSPlugin> {
public:
    static inline engine::Singleton<CSPlugin> instance{};

    /// Shows a loaded interstitial (logs "show_ads"), or starts loading a new one.
    static void ShowInterstitialAd();
    /// Shows a loaded rewarded video (logs "show_ads"), or starts loading one.
    static void ShowRewardedAd();
    /// Logs "111", then asks the controller to show the banner.
    static void ShowBannerAd();
    /// Hides the banner once it exists.
    static void CloseBannerAd();

    void Awake() override;
};
