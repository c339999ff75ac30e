#pragma once
// Sound data shared by every source that plays it. The game makes its clips (it ships no sound files).

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A mono clip of 16-bit samples. A stand-in names a clip that was never made (a run nobody hears
/// plays its clips by name only): it has no samples and, its length unknown, no end: it plays until
/// it is stopped.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
    bool standIn = false;

    /// Length in seconds (unbounded for a stand-in).
    float Duration() const {
        if (standIn) return std::numeric_limits<float>::infinity();
        return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f;
    }
};

/// Clips are immutable once made and shared by reference; an empty ref plays nothing.
using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
