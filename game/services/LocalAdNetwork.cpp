/*
 * Plays the part of an ad network inside the game: loads finish after a set delay, showings appear
 * as overlays, and results come back as events. Calls on the handles change a shared Core under
 * state_ and may post a timed task; the task runs on the network's thread, or on the caller's if
 * there is none, and Raise calls the handlers under delivery_. World objects are touched only in
 * Present, which Frame calls, so Show merely queues. In lock-step mode time moves only with Frame,
 * and a post from outside a handler waits until due tasks are done.
 */
#include "game/services/LocalAdNetwork.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/core/ClassField.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/services/AdOverlay.h"

namespace {
// Every world starts afresh (ClassFields::ResetAll); counting the starts tells the network that the
// objects it showed belong to a world that is gone.
std::atomic<std::uint64_t> worldStarts{1};
const bool countWorldStarts = (engine::ClassFields::Register([] { worldStarts.fetch_add(1); }), true);
}  // namespace

struct LocalAdNetwork::Core {
    int id = 0;
    Kind kind = Kind::Banner;
    std::string unit;
    // Under state_.
    bool loaded = false;
    bool showing = false;
    bool visible = false;  // banner: asked to be shown
    // Goes up with each Load so that an older pending task can tell it is outdated. Two quick
    // loads take 1 and 2; the first task finds 2 and ends without an event.
    std::uint64_t loadSerial = 0;
    // Under delivery_.
    engine::AdEvents events;
};

// A thin handle: it keeps the Core alive but holds the network by reference, so the network must
// outlive it. The other two handle types follow the same rule.
class LocalAdNetwork::Banner : public engine::BannerView {
public:
    Banner(LocalAdNetwork& n, std::shared_ptr<Core> c) : net_(n), core_(std::move(c)) {}
    void SetEvents(engine::AdEvents events) override { net_.SetEvents(*core_, std::move(events)); }
    bool IsLoaded() const override { return net_.IsLoaded(*core_); }
    void Show() override { net_.Show(core_); }
    void Hide() override { net_.Hide(core_); }
    void LoadAd(const engine::AdRequest& request) override { net_.Load(core_, request, core_->unit); }

private:
    LocalAdNetwork& net_;
    std::shared_ptr<Core> core_;
};

class LocalAdNetwork::Interstitial : public engine::InterstitialAd {
public:
    Interstitial(LocalAdNetwork& n, std::shared_ptr<Core> c) : net_(n), core_(std::move(c)) {}
    void SetEvents(engine::AdEvents events) override { net_.SetEvents(*core_, std::move(events)); }
    bool IsLoaded() const override { return net_.IsLoaded(*core_); }
    void Show() override { net_.Show(core_); }
    void LoadAd(const engine::AdRequest& request) override { net_.Load(core_, request, core_->unit); }

private:
    LocalAdNetwork& net_;
    std::shared_ptr<Core> core_;
};

class LocalAdNetwork::Video : public engine::RewardBasedVideoAd {
public:
    Video(LocalAdNetwork& n, std::shared_ptr<Core> c) : net_(n), core_(std::move(c)) {}
    void SetEvents(engine::AdEvents events) override { net_.SetEvents(*core_, std::move(events)); }
    bool IsLoaded() const override { return net_.IsLoaded(*core_); }
    void Show() override { net_.Show(core_); }
    void LoadAd(const engine::AdRequest& request, std::string_view unitId) override {
        net_.Load(core_, request, unitId);
    }

private:
    LocalAdNetwork& net_;
    std::shared_ptr<Core> core_;
};

LocalAdNetwork::LocalAdNetwork(LocalAdSettings settings) : settings_(std::move(settings)) {
    try {
        if (settings_.ownThread) thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread to be had (a page without workers): tasks run on the caller's thread as they fall
        // due, in the same order, so a lock-step run reaches the same state.
    }
}

LocalAdNetwork::~LocalAdNetwork() {
    {
        std::lock_guard hold(state_);
        // Set under the lock so the thread cannot miss it between its check and its wait. The join
        // lets the task in progress finish; those still queued are dropped.
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

// Takes state_ itself, so callers must not hold it. Ids count upward from one ad to the next, and
// entries of ads that are gone are swept out on the way.
std::shared_ptr<LocalAdNetwork::Core> LocalAdNetwork::NewCore(Kind kind, std::string_view unit) {
    auto core = std::make_shared<Core>();
    core->kind = kind;
    core->unit = std::string(unit);
    std::lock_guard hold(state_);
    core->id = nextId_++;
    std::erase_if(cores_, [](const std::weak_ptr<Core>& c) { return c.expired(); });
    cores_.push_back(core);
    return core;
}

std::shared_ptr<engine::BannerView> LocalAdNetwork::CreateBannerView(std::string_view unitId, engine::AdSize,
                                                                     engine::AdPosition) {
    auto core = NewCore(Kind::Banner, unitId);
    {
        std::lock_guard hold(state_);
        banner_ = core;
    }
    return std::make_shared<Banner>(*this, core);
}

std::shared_ptr<engine::InterstitialAd> LocalAdNetwork::CreateInterstitial(std::string_view unitId) {
    return std::make_shared<Interstitial>(*this, NewCore(Kind::Interstitial, unitId));
}

std::shared_ptr<engine::RewardBasedVideoAd> LocalAdNetwork::RewardBasedVideo() {
    {
        std::lock_guard hold(state_);
        if (video_) return std::make_shared<Video>(*this, video_);
    }
    // Made outside the lock because NewCore takes it. Another thread may have stored a video
    // meanwhile, hence the second check; the core that loses is simply dropped.
    auto core = NewCore(Kind::Video, {});
    std::lock_guard hold(state_);
    if (!video_) video_ = core;
    return std::make_shared<Video>(*this, video_);
}

bool LocalAdNetwork::IsReady(std::string_view placement) const {
    if (placement != "rewardedVideo") return false;
    std::lock_guard hold(state_);
    return video_ && video_->loaded && !video_->showing;
}

bool LocalAdNetwork::IsLoaded(const Core& core) const {
    std::lock_guard hold(state_);
    return core.loaded;
}

// Taking delivery_ makes this wait for a handler running on another thread, so once it returns the
// old handlers are not called again. AdmobController's destructor depends on that.
void LocalAdNetwork::SetEvents(Core& core, engine::AdEvents events) {
    std::lock_guard hold(delivery_);
    core.events = std::move(events);
}

void LocalAdNetwork::Silence() {
    std::lock_guard hold(delivery_);
    silenced_ = true;
}

void LocalAdNetwork::Raise(Core& core, const std::function<void(engine::AdEvents&)>& call) {
    std::lock_guard hold(delivery_);
    if (silenced_) return;
    // A copy, so a handler that replaces its own ad's handlers does not destroy itself mid-call.
    engine::AdEvents events = core.events;
    call(events);
}

void LocalAdNetwork::Load(const std::shared_ptr<Core>& core, const engine::AdRequest& request,
                          std::string_view unit) {
    std::uint64_t serial;
    bool fill;
    {
        std::lock_guard hold(state_);
        core->unit = std::string(unit);
        core->loaded = false;
        serial = ++core->loadSerial;
        ++counts_.loads;
        // The count covers loads of all ads together, and the outcome is decided here, not when
        // the task falls due. With failFirstLoads at 2, loads 1 and 2 fail and load 3 fills, as 3
        // > 2, provided fill is on.
        fill = settings_.fill && counts_.loads > settings_.failFirstLoads;
        lastRequest_ = request;
        units_.push_back(core->unit);
    }
    Post(settings_.loadDelay, [this, core, serial, fill] {
        {
            std::lock_guard hold(state_);
            if (core->loadSerial != serial) return;  // a newer load of the same ad decides
            core->loaded = fill;
        }
        if (fill)
            Raise(*core, [](engine::AdEvents& e) {
                if (e.loaded) e.loaded();
            });
        else
            Raise(*core, [this](engine::AdEvents& e) {
                if (e.failedToLoad) e.failedToLoad(settings_.failMessage);
            });
    });
}

void LocalAdNetwork::Show(const std::shared_ptr<Core>& core) {
    {
        std::lock_guard hold(state_);
        if (core->kind == Kind::Banner) {
            // A banner only notes the wish; Present draws it once it is also loaded, so Show may
            // come before the load ends.
            core->visible = true;
            return;
        }
        if (!core->loaded || core->showing) return;
        core->loaded = false;  // one load, one showing
        core->showing = true;
        toPresent_.push_back(core);
        ++(core->kind == Kind::Video ? counts_.rewardedShown : counts_.interstitialsShown);
    }
    Post(0, [this, core] {
        Raise(*core, [&](engine::AdEvents& e) {
            if (e.opening) e.opening();
            if (core->kind == Kind::Video && e.started) e.started();
        });
    });
}

void LocalAdNetwork::Hide(const std::shared_ptr<Core>& core) {
    std::lock_guard hold(state_);
    core->visible = false;
}

std::shared_ptr<LocalAdNetwork::Core> LocalAdNetwork::Find(int adId) const {
    std::lock_guard hold(state_);
    for (const auto& weak : cores_)
        if (auto core = weak.lock(); core && core->id == adId) return core;
    return nullptr;
}

// Must come before OverlayClosed for the same showing, so the reward event is queued ahead of the
// closed one; AdmobController relies on that order to pay out before it ends the screens'
// requests.
void LocalAdNetwork::VideoWatched(int adId) {
    std::shared_ptr<Core> core = Find(adId);
    if (!core || core->kind != Kind::Video) return;
    {
        std::lock_guard hold(state_);
        ++counts_.rewardsPaid;
    }
    Post(0, [this, core] {
        Raise(*core, [this](engine::AdEvents& e) {
            if (e.rewarded) e.rewarded(settings_.reward);
        });
    });
}

void LocalAdNetwork::OverlayClosed(int adId) {
    std::shared_ptr<Core> core = Find(adId);
    if (!core) return;
    {
        std::lock_guard hold(state_);
        // A second close of the same showing stops here, so each showing raises closed once.
        if (!core->showing) return;
        core->showing = false;
    }
    Post(0, [this, core] {
        Raise(*core, [](engine::AdEvents& e) {
            if (e.closed) e.closed();
        });
    });
}

void LocalAdNetwork::BannerTapped() {
    std::shared_ptr<Core> core;
    {
        std::lock_guard hold(state_);
        core = banner_;
    }
    if (!core) return;
    Post(0, [this, core] {
        Raise(*core, [](engine::AdEvents& e) {
            if (e.opening) e.opening();
            if (e.leftApplication) e.leftApplication();
        });
    });
}

LocalAdNetwork::Counts LocalAdNetwork::GetCounts() const {
    std::lock_guard hold(state_);
    return counts_;
}

engine::AdRequest LocalAdNetwork::LastRequest() const {
    std::lock_guard hold(state_);
    return lastRequest_;
}

std::vector<std::string> LocalAdNetwork::LoadedUnits() const {
    std::lock_guard hold(state_);
    return units_;
}

double LocalAdNetwork::NowLocked() const {
    if (settings_.lockStep) return virtualNow_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

// Must be called without state_. In lock-step mode a task with no delay has run by the time this
// returns, unless a handler made the call. With a load delay of 0.5 at time 3.0 the task is due at
// 3.5, so frames of 0.25 run it on the second.
void LocalAdNetwork::Post(double delay, std::function<void()> run) {
    {
        std::lock_guard hold(state_);
        tasks_.push_back({NowLocked() + delay, order_++, std::move(run)});
    }
    wake_.notify_all();
    if (settings_.lockStep) WaitIdle();
}

bool LocalAdNetwork::IdleLocked() const {
    // A running task is already out of the queue, so an empty queue alone does not mean idle.
    if (busy_) return false;
    const double now = NowLocked();
    return std::none_of(tasks_.begin(), tasks_.end(), [now](const Task& t) { return t.due <= now; });
}

void LocalAdNetwork::WaitIdle() {
    if (!thread_.joinable()) return RunDueHere();
    if (OnNetworkThread()) return;  // a handler's own call: the thread is busy with it
    std::unique_lock hold(state_);
    // A handler may be running while this waits, so the caller must not hold a lock that a handler
    // takes. stop_ ends the wait during shutdown.
    idle_.wait(hold, [this] { return IdleLocked() || stop_; });
}

// Earliest due first, ties in order of posting, so events posted at one lock-step instant keep
// their order. Returns the end iterator for an empty queue.
std::vector<LocalAdNetwork::Task>::iterator LocalAdNetwork::NextTaskLocked() {
    return std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
}

void LocalAdNetwork::RunTaskLocked(std::unique_lock<std::mutex>& hold, std::vector<Task>::iterator next) {
    // The task leaves the queue before the lock is released: while it runs, others may add tasks,
    // which can move the vector's storage and invalidate the iterator.
    std::function<void()> run = std::move(next->run);
    tasks_.erase(next);
    busy_ = true;
    hold.unlock();
    run();
    hold.lock();
    busy_ = false;
}

void LocalAdNetwork::Run() {
    std::unique_lock hold(state_);
    while (!stop_) {
        const auto next = NextTaskLocked();
        if (next != tasks_.end() && next->due <= NowLocked()) {
            RunTaskLocked(hold, next);
            continue;
        }
        idle_.notify_all();
        // Lock-step time does not pass by itself, so a timed wait would serve nothing; Frame wakes
        // the thread after moving the time on.
        if (next != tasks_.end() && !settings_.lockStep)
            wake_.wait_until(hold, started_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>(next->due)));
        else
            wake_.wait(hold);
    }
    idle_.notify_all();
}

void LocalAdNetwork::RunDueHere() {
    if (runningHere_) return;  // a handler's own call: the loop below is busy with it
    runningHere_ = true;
    std::unique_lock hold(state_);
    for (;;) {
        // Looked up afresh each round, since a task can post more that are due at once.
        const auto next = NextTaskLocked();
        if (next == tasks_.end() || next->due > NowLocked()) break;
        RunTaskLocked(hold, next);
    }
    runningHere_ = false;
}

void LocalAdNetwork::Frame(engine::World& world, double realDt) {
    if (!settings_.lockStep && !thread_.joinable()) RunDueHere();
    if (settings_.lockStep) {
        bool due;
        {
            std::lock_guard hold(state_);
            virtualNow_ += realDt;
            due = !IdleLocked();
        }
        // Most frames nothing falls due: waking the thread only to find it idle costs a round trip.
        if (due) {
            wake_.notify_all();
            WaitIdle();
        }
    }
    Present(world);
}

void LocalAdNetwork::Present(engine::World& world) {
    const std::uint64_t current = worldStarts.load();
    if (presentedWorld_ != current) {  // objects of an earlier world are gone with it
        presentedWorld_ = current;
        bannerStrip_ = nullptr;
    }
    std::vector<std::shared_ptr<Core>> shows;
    bool bannerUp = false;
    {
        std::lock_guard hold(state_);
        // The swap empties the list under the lock, so each queued showing gets one overlay. The
        // overlays are built after the block, when state_ is free again for calls back into the
        // network.
        shows.swap(toPresent_);
        bannerUp = banner_ && banner_->visible && banner_->loaded;
        counts_.bannerShown = bannerUp;
    }
    for (const auto& core : shows) {
        const bool video = core->kind == Kind::Video;
        AdOverlay::Show(world, *this, core->id, video,
                        video ? settings_.videoSeconds : settings_.interstitialSeconds);
    }
    engine::GameObject* strip = bannerStrip_.Get();
    if (bannerUp && !strip) strip = &AdOverlay::BuildBanner(world, *this);
    if (strip) {
        bannerStrip_ = strip;
        // A hidden strip is switched off and kept for the next showing, not built again.
        strip->SetActive(bannerUp);
    }
}
