/*
 * Loads, shows and reloads a banner, an interstitial and a rewarded video through the platform's
 * ad network. Start requests all three and attaches handlers that log each event; closing an
 * interstitial or a video then requests its successor. A video's reward and its end reach the game
 * as two jobs on the main-thread dispatcher. Handlers may run on another thread, so what they
 * share with the main thread goes through two mutexes or two atomic flags, which Update turns into
 * timed video retries. Without a network in Start nothing is requested and nothing can be shown.
 */
#include "game/services/AdmobController.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/services/ConfigController.h"
#include "game/services/MainThreadDispatcher.h"

namespace {
// The reward's amount as the log shows it: a whole amount without a fraction ("10"), others as the
// shortest text that reads back the same.
std::string AmountText(double amount) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, amount);
    return ec == std::errc{} ? std::string(buf, end) : std::string("?");
}
}  // namespace

// Each load gets a request built here, so the child-directed flag and the test devices cannot be
// left out of one of them.
engine::AdRequest AdmobController::CreateAdRequest() {
    engine::AdRequest request;
    request.testDevices.push_back("SIMULATOR");
    request.testDevices.push_back("0123456789ABCDEF0123456789ABCDEF");
    request.keywords.push_back("game");
    request.tagForChildDirectedTreatment = true;
    request.extras.emplace_back("color_bg", "9B30FF");
    return request;
}

void AdmobController::Awake() {
    instance.KeepFirst(*this);
}

void AdmobController::Start() {
    if (!IsLive()) return;  // a second copy, destroyed at the end of this frame
    network_ = Platform().adNetwork;
    if (!network_) return;
    RequestBanner();
    RequestInterstitial();
    rewardBasedVideo = network_->RewardBasedVideo();
    engine::AdEvents events;
    events.loaded = [this] { HandleRewardBasedVideoLoaded(); };
    events.failedToLoad = [this](const std::string& m) { HandleRewardBasedVideoFailedToLoad(m); };
    events.opening = [this] { HandleRewardBasedVideoOpened(); };
    events.started = [this] { HandleRewardBasedVideoStarted(); };
    events.rewarded = [this](const engine::AdReward& r) { HandleRewardBasedVideoRewarded(r); };
    events.closed = [this] { HandleRewardBasedVideoClosed(); };
    events.leftApplication = [this] { HandleRewardBasedVideoLeftApplication(); };
    // Handlers are attached before the first load, because the result can arrive on the network's
    // thread, or even inside the load call, before the next line runs.
    rewardBasedVideo->SetEvents(std::move(events));
    RequestRewardBasedVideo();
}

AdmobController::~AdmobController() {
    // No handler may run on a controller that is gone: clearing waits for one in progress. (A
    // world being torn down deletes its components without OnDestroy, so this is the place.)
    if (bannerView) bannerView->SetEvents({});
    if (auto ad = Interstitial()) ad->SetEvents({});
    if (rewardBasedVideo) rewardBasedVideo->SetEvents({});
}

void AdmobController::Write(const std::string& line) const {
    Log().Write(line);
}

void AdmobController::RequestBanner() {
    if (!network_) return;
    const std::string unit = Trimmed(ConfigController::Config().admob.androidBanner);
    bannerView = network_->CreateBannerView(unit, engine::AdSize::SmartBanner, engine::AdPosition::Bottom);
    engine::AdEvents events;
    events.loaded = [this] { HandleAdLoaded(); };
    events.failedToLoad = [this](const std::string& m) { HandleAdFailedToLoad(m); };
    events.opening = [this] { HandleAdOpened(); };
    events.closed = [this] { HandleAdClosed(); };
    events.leftApplication = [this] { HandleAdLeftApplication(); };
    bannerView->SetEvents(std::move(events));
    bannerView->LoadAd(CreateAdRequest());
}

void AdmobController::RequestInterstitial() {
    if (!network_) return;
    const std::string unit = Trimmed(ConfigController::Config().admob.androidInterstitial);
    std::shared_ptr<engine::InterstitialAd> ad = network_->CreateInterstitial(unit);
    engine::AdEvents events;
    events.loaded = [this] { HandleInterstitialLoaded(); };
    events.failedToLoad = [this](const std::string& m) { HandleInterstitialFailedToLoad(m); };
    events.opening = [this] { HandleInterstitialOpened(); };
    events.closed = [this] { HandleInterstitialClosed(); };
    events.leftApplication = [this] { HandleInterstitialLeftApplication(); };
    ad->SetEvents(std::move(events));
    std::shared_ptr<engine::InterstitialAd> previous;
    {
        // The lock covers the swap alone. SetEvents on the old object can wait for a running
        // handler, and a closed handler takes this same lock, so calling it inside the block could
        // deadlock.
        std::lock_guard hold(interstitialLock_);
        previous = std::exchange(interstitial, ad);
    }
    // The previous object is no longer used; a load of it still under way reports to no one.
    if (previous) previous->SetEvents({});
    ad->LoadAd(CreateAdRequest());
}

// One video object is reused by every load, so its handlers stay attached and the unit is passed
// each time. Start, the closed handler and the retry in Update all come through here.
void AdmobController::RequestRewardBasedVideo() {
    if (!network_ || !rewardBasedVideo) return;
    rewardBasedVideo->LoadAd(CreateAdRequest(), Trimmed(ConfigController::Config().admob.androidRewarded));
}

void AdmobController::ShowBanner() {
    // Logged before the null check, and "333" after it: a log with only the first means the banner
    // had not been requested.
    Write("222");
    if (!bannerView) return;
    Write("333");
    {
        // The banner is never requested again after a failed load; say so once, where it is missed.
        std::lock_guard hold(bannerLock_);
        if (bannerFailed_ && !bannerFailureShown_) {
            bannerFailureShown_ = true;
            Write("Banner not shown: its one load failed (" + bannerFailure_ +
                  "); it is not requested again");
        }
    }
    bannerView->Show();
}

std::shared_ptr<engine::InterstitialAd> AdmobController::Interstitial() const {
    std::lock_guard hold(interstitialLock_);
    return interstitial;
}

// Works on its own shared pointer, which keeps the ad alive between the check and Show even if a
// closed handler swaps in a new one. False means nothing was shown.
bool AdmobController::ShowInterstitial(int /*video*/) {
    std::shared_ptr<engine::InterstitialAd> ad = Interstitial();
    if (!ad || !ad->IsLoaded()) return false;
    ad->Show();
    return true;
}

bool AdmobController::ShowRewardBasedVideo(int /*video*/) {
    if (!rewardBasedVideo || !rewardBasedVideo->IsLoaded()) return false;
    rewardBasedVideo->Show();
    return true;
}

bool AdmobController::CheckRewardBasedVideo(int /*video*/) {
    return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

void AdmobController::HandleAdLoaded() {
    Write("HandleAdLoaded event received.");
}
void AdmobController::HandleAdFailedToLoad(const std::string& message) {
    {
        // ShowBanner reads these on the main thread; the lock makes the flag and its message
        // change together.
        std::lock_guard hold(bannerLock_);
        bannerFailed_ = true;
        bannerFailure_ = message;
    }
    Write("HandleFailedToReceiveAd event received with message: " + message);
}
void AdmobController::HandleAdOpened() {
    Write("HandleAdOpened event received");
}
void AdmobController::HandleAdClosed() {
    Write("HandleAdClosed event received");
}
void AdmobController::HandleAdLeftApplication() {
    Write("HandleAdLeftApplication event received");
}

void AdmobController::HandleInterstitialLoaded() {
    Write("HandleInterstitialLoaded event received.");
}
// No retry is timed here, unlike for the video: the failed ad stays in place with nothing loaded
// until another request replaces it.
void AdmobController::HandleInterstitialFailedToLoad(const std::string& message) {
    Write("HandleInterstitialFailedToLoad event received with message: " + message);
}
void AdmobController::HandleInterstitialOpened() {
    Write("HandleInterstitialOpened event received");
}
void AdmobController::HandleInterstitialClosed() {
    Write("HandleInterstitialClosed event received");
    // The finished ad's own handler is still running here while RequestInterstitial clears that
    // ad's handlers; this needs a network that calls a copy of them, as LocalAdNetwork::Raise
    // does.
    RequestInterstitial();
}
void AdmobController::HandleInterstitialLeftApplication() {
    Write("HandleInterstitialLeftApplication event received");
}

void AdmobController::HandleRewardBasedVideoLoaded() {
    videoLoaded_ = true;
    Write("HandleRewardBasedVideoLoaded event received");
}
void AdmobController::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    // Only a flag is set, because the retry times belong to the main thread; Update picks it up on
    // its next run.
    videoLoadFailed_ = true;
    Write("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdmobController::Update() {
    if (!IsLive()) return;
    if (videoLoaded_.exchange(false)) {  // the buttons are back: the next failure waits briefly again
        videoRetryWait_ = kFirstRetrySeconds;
        videoRetryAt_ = -1;
    }
    const double now = Time().RealTime();
    // The wait used is the one before doubling. A first failure seen at 10 s sets the retry for 12
    // s and the next wait to 4 s; further failures wait 4, 8, 16, 32 and then 64 s each time,
    // until a load succeeds.
    if (videoLoadFailed_.exchange(false)) {
        videoRetryAt_ = now + videoRetryWait_;
        videoRetryWait_ = std::min(videoRetryWait_ * 2, kLongestRetrySeconds);
    }
    if (videoRetryAt_ >= 0 && now >= videoRetryAt_) {
        // Cleared before the request, so one failure leads to one retry; another is timed only
        // when that load fails too. A negative time means no retry is pending.
        videoRetryAt_ = -1;
        RequestRewardBasedVideo();
    }
}
void AdmobController::HandleRewardBasedVideoOpened() {
    Write("HandleRewardBasedVideoOpened event received");
}
void AdmobController::HandleRewardBasedVideoStarted() {
    Write("HandleRewardBasedVideoStarted event received");
}

void AdmobController::HandleRewardBasedVideoRewarded(const engine::AdReward& reward) {
    Write("HandleRewardBasedVideoRewarded event received for " + AmountText(reward.amount) + " " +
          reward.type);
    // The payout touches screens, so it runs on the main thread; without a dispatcher it is dropped.
    if (MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance()) dispatcher->AddJob(payOut_);
}

void AdmobController::HandleRewardBasedVideoClosed() {
    RequestRewardBasedVideo();
    Write("HandleRewardBasedVideoClosed event received");
    // After the payout's job, if the video paid: the requests the video answered end with it.
    if (MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance()) dispatcher->AddJob(closed_);
}

void AdmobController::HandleRewardBasedVideoLeftApplication() {
    Write("HandleRewardBasedVideoLeftApplication event received");
}

// Runs as a dispatcher job, so the world passed is the controller's world at that moment, not when
// the reward was earned.
void AdmobController::PayOut() {
    if (payRewards) payRewards(GetWorld());
}

void AdmobController::VideoClosed() {
    if (endRewardRequests) endRewardRequests();
}
