#pragma once
// Owns the game's three advertisements (banner, interstitial, rewarded video), builds every
// request, handles every network event and hands a rewarded-video payout to the main thread.
//
// Threads: event handlers run on the network's thread. They only log, reload (the two closed
// handlers) and queue the payout on the MainThreadDispatcher. `interstitial` is replaced by the
// interstitial's closed handler while the main thread may be reading it to show or check it, so it
// is held under a mutex; the main thread copies the pointer under the lock and works on the copy.
//
// A rewarded video that fails to load is loaded again after a back-off (2 s, doubling to 64 s, on
// real time), from the main thread: every screen asks whether a video is ready before it shows one,
// so no show ever starts the next load, and one failure would otherwise leave every video reward
// switched off for the rest of the run.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/platform/AdNetwork.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

namespace engine {
class World;
}

/// The advertisement controller: one per run, on an object that survives scene loads.
class AdmobController : public engine::Behaviour<AdmobController> {
public:
    static inline engine::Singleton<AdmobController> instance{};
    /// The live controller, or null.
    static AdmobController* Instance() { return instance.Get(); }

    std::shared_ptr<engine::BannerView> bannerView;
    std::shared_ptr<engine::RewardBasedVideoAd> rewardBasedVideo;

    AdmobController() = default;
    ~AdmobController() override;
    // Advertisement objects belong to the controller that created them; a copy starts without.
    AdmobController(const AdmobController& o)
        : Behaviour(o), payRewards(o.payRewards), endRewardRequests(o.endRewardRequests) {}
    AdmobController& operator=(const AdmobController& o) {
        Behaviour::operator=(o);
        payRewards = o.payRewards;
        endRewardRequests = o.endRewardRequests;
        return *this;
    }

    /// Pays a rewarded video out to the screens waiting for it, on the main thread: set by the
    /// builder that makes the controller (the screens are above the services); none drops it.
    void (*payRewards)(engine::World&) = nullptr;
    /// Lowers every screen's request when a rewarded video closes (after its payout, if it paid),
    /// so a request lives for one showing; set by the same builder.
    void (*endRewardRequests)() = nullptr;

    /// A new request, for every load alike.
    static engine::AdRequest CreateAdRequest();

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void ShowBanner();
    /// True when a loaded interstitial was shown. `video` is ignored.
    bool ShowInterstitial(int video);
    /// True when a loaded rewarded video was shown. `video` is ignored.
    bool ShowRewardBasedVideo(int video);
    /// True when a rewarded video is loaded. `video` is ignored.
    bool CheckRewardBasedVideo(int video);
    /// CheckRewardBasedVideo of the live controller; false without one.
    static bool RewardedVideoLoaded() {
        AdmobController* ads = Instance();
        return ads && ads->CheckRewardBasedVideo(0);
    }
    /// The current interstitial (any thread).
    std::shared_ptr<engine::InterstitialAd> Interstitial() const;

    void Awake() override;
    void Start() override;
    /// Retries a failed rewarded-video load once its back-off has passed.
    void Update() override;

    /// Seconds before the first retry of a failed video load, and the longest wait between two.
    static constexpr double kFirstRetrySeconds = 2.0;
    static constexpr double kLongestRetrySeconds = 64.0;

    // Banner events.
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    // Interstitial events.
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    // Rewarded-video events.
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const engine::AdReward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

private:
    bool IsLive() const { return Instance() == this; }
    void Write(const std::string& line) const;
    void PayOut();
    void VideoClosed();

    engine::AdNetwork* network_ = nullptr;
    // One shared job, made once and queued for every payout.
    std::function<void()> payOut_ = [this] { PayOut(); };
    std::function<void()> closed_ = [this] { VideoClosed(); };
    // Set by the failed-load handler (any thread), taken by Update.
    std::atomic<bool> videoLoadFailed_{false};
    std::atomic<bool> videoLoaded_{false};
    // Main thread: when the next retry is due (real time), and the wait after it.
    double videoRetryAt_ = -1;
    double videoRetryWait_ = kFirstRetrySeconds;
    mutable std::mutex interstitialLock_;
    std::shared_ptr<engine::InterstitialAd> interstitial;
    // The banner is requested once; a failed load is reported again, once, when it is first asked for.
    bool bannerFailed_ = false;
    bool bannerFailureShown_ = false;
    std::string bannerFailure_;
    std::mutex bannerLock_;
};
