#pragma once
// An advertising network, in the shape of a mobile advertising SDK: a banner view, interstitials
// (a new object for every load) and the one shared rewarded-video object, each loading from a
// request and raising events.
//
// Threads: a network may raise any event on a thread of its own, also while the main thread is in
// a call on the same advertisement. Handlers must be safe to run there; whatever touches scene
// objects has to be moved to the main thread (the game's MainThreadDispatcher). Every call on the
// interfaces below may be made from any thread, from inside a handler too.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// What an advertisement load asks for; built anew for every load.
struct AdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    /// The request is tagged for child-directed treatment.
    bool tagForChildDirectedTreatment = false;
    /// Extra key/value pairs passed to the network, in the order given.
    std::vector<std::pair<std::string, std::string>> extras;
};

/// What a viewer earned by watching a rewarded video.
struct AdReward {
    std::string type;
    double amount = 0;
};

/// Banner sizes (only the full-width one is used).
enum class AdSize { SmartBanner };
/// Where a banner sits.
enum class AdPosition { Top, Bottom };

/// Handlers of one advertisement's events; an empty one is not called.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    /// Rewarded videos only: playback began.
    std::function<void()> started;
    /// Rewarded videos only: the viewer earned the reward (watched to the end).
    std::function<void(const AdReward&)> rewarded;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

/// One advertisement object of the network.
class Ad {
public:
    virtual ~Ad() = default;
    /// Replaces the handlers. Returns once no handler of the old set is running (except on the
    /// network's thread itself, inside a handler), so clearing them before the owner goes away is safe.
    virtual void SetEvents(AdEvents events) = 0;
    /// True when the advertisement can be shown now.
    virtual bool IsLoaded() const = 0;
    /// Shows it (a banner: shows the banner view); nothing when it cannot be shown.
    virtual void Show() = 0;
};

/// A banner view: loads, shows and hides one banner.
class BannerView : public Ad {
public:
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Hide() = 0;
};

/// A full-screen advertisement; one object serves one load and one showing.
class InterstitialAd : public Ad {
public:
    virtual void LoadAd(const AdRequest& request) = 0;
};

/// The network's single rewarded-video object, loaded again for every showing.
class RewardBasedVideoAd : public Ad {
public:
    virtual void LoadAd(const AdRequest& request, std::string_view unitId) = 0;
};

/// The advertising network.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual std::shared_ptr<BannerView> CreateBannerView(std::string_view unitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(std::string_view unitId) = 0;
    /// The one shared rewarded-video object; the same object on every call.
    virtual std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() = 0;
};

/// The engine's own video-advertisement service; the game only asks whether a placement is ready.
class VideoAdService {
public:
    virtual ~VideoAdService() = default;
    /// True when the placement (the game asks for "rewardedVideo") could show a video now.
    virtual bool IsReady(std::string_view placement) const = 0;
};

}  // namespace engine
