#pragma once
// Sound data shared by every source that plays it. Clips are made by the game at start-up.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A mono clip of 16-bit samples.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;

    /// Length in seconds.
    float Duration() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f; }
};

/// Clips are immutable once made and shared by reference; an empty ref plays nothing.
using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
