#pragma once
// What the local advertising network shows in the world: a full-screen advertisement over
// everything (a modal canvas: it has every press and the back key to itself, counts down, and has a
// close button) and the banner strip at the bottom of the view. Named objects, so scripts and checks can press and read them:
//   "AdOverlay" (the root), "AdTitle", "AdCountdown", "AdClose" (the close button), "AdBanner".

#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine
class LocalAdNetwork;

/// A shown interstitial or rewarded video.
class AdOverlay : public engine::Behaviour<AdOverlay> {
public:
    LocalAdNetwork* network = nullptr;
    int adId = 0;
    bool video = false;
    /// Real seconds until the end (ads play on whatever the game's time scale is).
    float secondsLeft = 0;
    engine::Ref<engine::Label> countdown;
    engine::Ref<engine::Label> caption;
    engine::Ref<engine::Label> closeCaption;

    /// Shows an overlay for `adId` above everything in `world`.
    static AdOverlay& Show(engine::World& world, LocalAdNetwork& network, int adId, bool video,
                           double seconds);
    /// The banner strip (inactive; the network shows and hides it).
    static engine::GameObject& BuildBanner(engine::World& world, LocalAdNetwork& network);

    /// While shown, the game under it stands still (a hold on the world's clock), as on a phone,
    /// where the game stops while an advertisement's own screen covers it.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// The close button: a video closed before its end pays nothing.
    void OnClick_Close();
    /// The back key: closes an interstitial, or a video once watched; does nothing while a video plays.
    void OnBack();

private:
    void Refresh();
    bool watched_ = false;
    bool closed_ = false;
    bool holding_ = false;
};

/// The banner strip's tap handler.
class AdBannerStrip : public engine::Behaviour<AdBannerStrip> {
public:
    LocalAdNetwork* network = nullptr;
    void OnClick_Banner();
};
