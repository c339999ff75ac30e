/*
 * Turns a list of recipes into finished clips on a background thread. Run first traces each recipe
 * for a key and a work estimate, then fills slots from the cache file, and shares the slots still
 * empty among render threads through one atomic counter. When the cache file did not hold exactly
 * this set, the whole set is saved again. Callers poll Progress or block in Clips and Result;
 * nothing writes clips_ or report_ after done_ is set, so the references those two return can be
 * read without a lock.
 */
#include "engine/audio/ClipBuild.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <unordered_map>

#include "engine/audio/ClipCache.h"
#include "engine/core/StartupTimeline.h"

namespace engine {
namespace {

struct Traced {
    std::uint64_t key;
    std::uint64_t work;
};

// The recipe's own code really runs here, but each signal it gets back is empty. A recipe that
// branches on sample values would be fingerprinted along the empty path only.
Traced Trace(const ClipRecipe& recipe, int sampleRate) {
    RecipeTrace trace;
    const Synth tracer(sampleRate, trace);
    if (recipe.make) recipe.make(tracer);
    Fnv1a key;
    key.Add(Synth::kVersion).Add(tracer.SampleRate()).Add(recipe.name).Add(trace.hash.Value());
    // A recipe that renders nothing still counts as one unit of work, so the total is zero only
    // when there are no recipes.
    return {key.Value(), std::max<std::uint64_t>(1, std::uint64_t(trace.work))};
}

}  // namespace

// clips_ is sized from the member recipes_, not from the moved-from parameter, which relies on
// recipes_ being declared first. With all slots in place beforehand, threads can fill them without
// the vector ever moving.
ClipBuild::ClipBuild(std::vector<ClipRecipe> recipes, Options options)
    : recipes_(std::move(recipes)), options_(std::move(options)), clips_(recipes_.size()) {
    try {
        thread_ = std::thread(&ClipBuild::Run, this);
    } catch (const std::system_error&) {
        Run();  // no thread to be had: build here and now
    }
}

ClipBuild::~ClipBuild() {
    stop_.store(true);
    // The thread is not joinable when the constructor had to build inline.
    if (thread_.joinable()) thread_.join();
}

std::uint64_t ClipBuild::KeyOf(const ClipRecipe& recipe, int sampleRate) {
    return Trace(recipe, sampleRate).key;
}

float ClipBuild::Progress() const {
    // Asked first because an empty recipe list finishes with a total of 0, which would otherwise
    // read as no progress.
    if (Done()) return 1.0f;
    const std::uint64_t total = workTotal_.load();
    if (total == 0) return 0.0f;
    return std::min(1.0f, float(double(workDone_.load()) / double(total)));
}

void ClipBuild::Wait() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return Done(); });
}

const std::vector<ClipRef>& ClipBuild::Clips() {
    Wait();
    return clips_;
}

const ClipBuild::Report& ClipBuild::Result() {
    Wait();
    return report_;
}

void ClipBuild::RenderFrom(const std::vector<std::size_t>& order, std::atomic<std::size_t>& next) {
    const Synth synth(options_.sampleRate);
    while (!stop_.load()) {
        // Each index goes to exactly one thread. The counter may run past the end: with 3 clips
        // and 2 threads it stops at 5, as each thread draws one index too many before it returns.
        const std::size_t at = next.fetch_add(1);
        if (at >= order.size()) return;
        const std::size_t i = order[at];
        const ClipRecipe& recipe = recipes_[i];
        clips_[i] = synth.MakeClip(recipe.name, recipe.make ? recipe.make(synth) : Signal{});
        workDone_.fetch_add(work_[i]);
    }
}

void ClipBuild::Run() {
    const auto started = std::chrono::steady_clock::now();
    std::uint64_t total = 0;
    for (const ClipRecipe& recipe : recipes_) {
        const Traced t = Trace(recipe, options_.sampleRate);
        keys_.push_back(t.key);
        work_.push_back(t.work);
        total += t.work;
    }
    // Published only once complete, so Progress reads 0 while recipes are being traced instead of
    // dividing by a partial sum.
    workTotal_.store(total);

    // Clips kept by an earlier run count only under the very key asked for.
    const ClipCache cache(options_.cacheFile);
    std::size_t kept = 0;
    if (options_.cacheFile.empty()) {
        report_.cacheNote = "no cache folder";
    } else {
        std::vector<KeptClip> found = cache.Load(report_.cacheNote);
        kept = found.size();
        std::unordered_map<std::uint64_t, ClipRef> byKey;
        for (KeptClip& k : found) byKey.emplace(k.key, std::move(k.clip));
        for (std::size_t i = 0; i < recipes_.size(); ++i) {
            auto it = byKey.find(keys_[i]);
            // Name and rate are compared as well, in case two different clips share a 64-bit key.
            // The rate is taken from a Synth because Synth replaces a rate of 0 or less with its
            // default.
            if (it == byKey.end() || it->second->name != recipes_[i].name ||
                it->second->sampleRate != Synth(options_.sampleRate).SampleRate())
                continue;
            clips_[i] = it->second;
            ++report_.fromCache;
            workDone_.fetch_add(work_[i]);
        }
    }

    // The longest clips first, so no thread is left with a long one at the end.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < recipes_.size(); ++i)
        if (!clips_[i]) order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [this](std::size_t a, std::size_t b) { return work_[a] > work_[b]; });
    int threads = options_.threads > 0 ? options_.threads : int(std::thread::hardware_concurrency());
    threads = std::clamp(threads, 1, kMaxThreads);
    // No more threads than clips to render, but at least one: 8 allowed threads and 3 clips give
    // 3.
    threads = std::min<int>(threads, int(std::max<std::size_t>(order.size(), 1)));
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    // Counts from 1 because this thread renders too, in the RenderFrom call below.
    for (int t = 1; t < threads; ++t) {
        try {
            workers.emplace_back(&ClipBuild::RenderFrom, this, std::cref(order), std::ref(next));
        } catch (const std::system_error&) {
            break;  // fewer helpers: the rest is rendered by those there are
        }
    }
    RenderFrom(order, next);
    // The workers hold references to order and next, which live on this stack, so they must end
    // before Run goes on. Joining also makes their clips visible here.
    for (std::thread& w : workers) w.join();
    report_.rendered = int(order.size());

    // A cache that held anything else than exactly these clips is written anew.
    if (!stop_.load() && !options_.cacheFile.empty() && (!order.empty() || kept != recipes_.size())) {
        // With stop_ unset every slot is filled, which Encode needs because it dereferences each
        // clip. The count test catches leftovers: a file of 5 clips serving 4 recipes leaves
        // nothing to render, yet is rewritten without the fifth.
        std::vector<KeptClip> keep;
        for (std::size_t i = 0; i < recipes_.size(); ++i) keep.push_back({keys_[i], clips_[i]});
        std::string why;
        report_.cacheWritten = cache.Save(keep, why);
        if (!report_.cacheWritten) report_.cacheNote = why;
    }
    report_.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (StartupTimeline::Enabled())
        StartupTimeline::Mark("sounds made: " + std::to_string(report_.fromCache) + " from the cache, " +
                              std::to_string(report_.rendered) + " synthesised");
    {
        // Setting the flag under the mutex keeps it from falling between a waiter's check of Done
        // and its going to sleep; the notification would then be missed and Wait would not return.
        std::lock_guard lock(mutex_);
        done_.store(true, std::memory_order_release);
    }
    finished_.notify_all();
}

}  // namespace engine
