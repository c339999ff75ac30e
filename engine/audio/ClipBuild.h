#pragma once
// Makes a set of clips from their recipes in the background: clips a cache file already holds (under
// the same key) are read back, the others are rendered on worker threads, and a cache that was
// missing, stale or damaged is written anew for the next start.
//
// A clip's key is the fingerprint of its recipe (a run through a tracing Synth, which renders
// nothing), its name, the sample rate and Synth::kVersion: change any parameter of a clip and only
// that clip is made again. Each clip is rendered whole by one thread from nothing but its recipe,
// so the samples are the same whatever the number of threads.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace engine {

/// How one clip is made: its name and the function that renders it.
struct ClipRecipe {
    std::string name;
    std::function<Signal(const Synth&)> make;
};

/// One build of a set of clips; see above.
class ClipBuild {
public:
    struct Options {
        int sampleRate = 22050;
        /// Where rendered clips are kept between runs; empty: no cache.
        std::filesystem::path cacheFile;
        /// Worker threads; 0: one per hardware thread, at most kMaxThreads.
        int threads = 0;
    };
    /// What the build came to, once done.
    struct Report {
        int fromCache = 0;  ///< clips read back from the cache
        int rendered = 0;   ///< clips synthesised
        bool cacheWritten = false;
        std::string cacheNote;  ///< why the cache was not used or not written ("" when it was)
        double milliseconds = 0;
    };
    static constexpr int kMaxThreads = 8;

    /// Starts at once, on a thread of its own.
    ClipBuild(std::vector<ClipRecipe> recipes, Options options);
    /// Stops handing out work, waits for the clips being rendered, and writes no cache.
    ~ClipBuild();
    ClipBuild(const ClipBuild&) = delete;
    ClipBuild& operator=(const ClipBuild&) = delete;

    /// The key a recipe's clip is kept under at `sampleRate`.
    static std::uint64_t KeyOf(const ClipRecipe& recipe, int sampleRate);

    /// How far it is, 0 to 1, by the estimated work of the clips done.
    float Progress() const;
    /// True once every clip is there.
    bool Done() const { return done_.load(std::memory_order_acquire); }
    /// Waits until done; the clips in the recipes' order.
    const std::vector<ClipRef>& Clips();
    /// Waits until done; what the build came to.
    const Report& Result();

private:
    void Run();
    void RenderFrom(const std::vector<std::size_t>& order, std::atomic<std::size_t>& next);
    void Wait();

    std::vector<ClipRecipe> recipes_;
    Options options_;
    std::vector<ClipRef> clips_;       // slot i written once, by whoever makes clip i
    std::vector<std::uint64_t> keys_;  // written before any worker starts
    std::vector<std::uint64_t> work_;  // estimated samples per clip
    std::atomic<std::uint64_t> workDone_{0};
    std::atomic<std::uint64_t> workTotal_{0};
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    Report report_;
    std::mutex mutex_;
    std::condition_variable finished_;
    std::thread thread_;
};

}  // namespace engine
