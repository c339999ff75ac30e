#pragma once
// Our own advertising network, standing in for a mobile advertising SDK.
//
// It has a thread of its own, like a real SDK: loads complete there after a delay (or fail with a
// message, as configured) and every event is raised there. A shown interstitial or rewarded video
// is a full-screen overlay in the world (AdOverlay) that takes the input, counts down and has a
// close button; a video earns its reward only when watched to the end, and an interstitial closes
// by itself at its end. A shown banner is a strip at the bottom of the view.
//
// Clocks: in real time (the window), or in lock-step with the frames (headless runs and tests):
// then time moves only in Frame, and every call from the main thread returns once the network's
// thread is idle, so runs stay deterministic while the events are still raised on that thread.
// Where no thread can be started (a page without workers), the same tasks run on the main thread
// as they fall due, in the same order.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AdNetwork.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class World;
}

/// How the local network behaves.
struct LocalAdSettings {
    /// Loads succeed; otherwise each fails with `failMessage`.
    bool fill = true;
    std::string failMessage = "No fill";
    /// The first this many loads (of any kind, in order) fail even when the network fills: a
    /// network that comes back.
    int failFirstLoads = 0;
    /// Seconds from a load to its outcome.
    double loadDelay = 1.0;
    /// Time moves only in Frame (deterministic); otherwise it is real time.
    bool lockStep = false;
    /// Raise the events on a thread of the network's own; without one (or when none can be started)
    /// they are raised on the main thread, in Frame and in the calls that wait for the network.
    bool ownThread = true;
    /// Length of an interstitial and of a rewarded video, in real seconds.
    double interstitialSeconds = 5.0;
    double videoSeconds = 10.0;
    /// What a rewarded video pays (the screens decide what the player gets).
    engine::AdReward reward{"coins", 10};
};

/// The local advertising network.
class LocalAdNetwork : public engine::AdNetwork, public engine::VideoAdService {
public:
    explicit LocalAdNetwork(LocalAdSettings settings = {});
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    std::shared_ptr<engine::BannerView> CreateBannerView(std::string_view unitId, engine::AdSize size,
                                                         engine::AdPosition position) override;
    std::shared_ptr<engine::InterstitialAd> CreateInterstitial(std::string_view unitId) override;
    std::shared_ptr<engine::RewardBasedVideoAd> RewardBasedVideo() override;
    /// "rewardedVideo" is ready when the rewarded video is loaded; other placements never are.
    bool IsReady(std::string_view placement) const override;

    /// Main thread, before each world frame: moves a lock-step clock on by `realDt` and waits for
    /// the thread, then shows what was asked to be shown in `world` (overlays, the banner strip).
    void Frame(engine::World& world, double realDt);
    /// Returns once nothing is due on the network's thread (in real time: due now).
    void WaitIdle();
    /// Raises no event from now on (returns once none is running). Called before the world whose
    /// objects the handlers reach is torn down.
    void Silence();

    /// What the network has shown and paid.
    struct Counts {
        int interstitialsShown = 0;
        int rewardedShown = 0;
        int rewardsPaid = 0;
        bool bannerShown = false;
        int loads = 0;
    };
    Counts GetCounts() const;
    const LocalAdSettings& Settings() const { return settings_; }
    /// The request of the last load of each kind (for tests: what the game asked for).
    engine::AdRequest LastRequest() const;
    /// The unit identifier of every load so far, in order.
    std::vector<std::string> LoadedUnits() const;

    // The overlay's side (main thread).
    /// The video of `adId` was watched to the end: its reward is earned.
    void VideoWatched(int adId);
    /// The overlay of `adId` was closed (by the viewer, or at the end of an interstitial).
    void OverlayClosed(int adId);
    /// The banner strip was tapped: the banner opens and the viewer leaves the application.
    void BannerTapped();

private:
    enum class Kind { Banner, Interstitial, Video };
    struct Core;
    class Banner;
    class Interstitial;
    class Video;
    friend class Banner;
    friend class Interstitial;
    friend class Video;

    struct Task {
        double due;
        std::uint64_t order;
        std::function<void()> run;
    };

    std::shared_ptr<Core> NewCore(Kind kind, std::string_view unit);
    void Load(const std::shared_ptr<Core>& core, const engine::AdRequest& request, std::string_view unit);
    void Show(const std::shared_ptr<Core>& core);
    void Hide(const std::shared_ptr<Core>& core);
    bool IsLoaded(const Core& core) const;
    void SetEvents(Core& core, engine::AdEvents events);
    std::shared_ptr<Core> Find(int adId) const;
    /// Runs `run` on the network's thread after `delay` seconds of the network's clock.
    void Post(double delay, std::function<void()> run);
    /// Calls one handler of `core` (on the network's thread).
    void Raise(Core& core, const std::function<void(engine::AdEvents&)>& call);
    double NowLocked() const;
    bool OnNetworkThread() const { return std::this_thread::get_id() == thread_.get_id(); }
    bool IdleLocked() const;
    /// The task to run next (earliest due; equal times in the order posted), or the end.
    std::vector<Task>::iterator NextTaskLocked();
    /// Takes `next` off the list and runs it with the lock released meanwhile.
    void RunTaskLocked(std::unique_lock<std::mutex>& hold, std::vector<Task>::iterator next);
    void Run();
    /// Without a thread of its own: runs the tasks due now on the calling thread.
    void RunDueHere();
    void Present(engine::World& world);

    LocalAdSettings settings_;
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();

    mutable std::mutex state_;  // everything below except the handlers
    std::condition_variable wake_, idle_;
    std::vector<Task> tasks_;
    std::uint64_t order_ = 0;
    double virtualNow_ = 0;
    bool busy_ = false;
    bool stop_ = false;
    int nextId_ = 1;
    std::vector<std::weak_ptr<Core>> cores_;
    std::shared_ptr<Core> banner_, video_;
    std::vector<std::shared_ptr<Core>> toPresent_;
    Counts counts_;
    engine::AdRequest lastRequest_;
    std::vector<std::string> units_;

    // Held while a handler runs; replacing handlers takes it, so none runs on a gone owner.
    std::recursive_mutex delivery_;
    bool silenced_ = false;  // under delivery_

    // Main thread only: what is shown in which world.
    std::uint64_t presentedWorld_ = 0;
    engine::ObjectRef bannerStrip_;

    std::thread thread_;  // not joinable when none could be started
    bool runningHere_ = false;
};
