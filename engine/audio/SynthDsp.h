#pragma once
// What Synth.cpp's voices and SynthFilters.cpp's filters share: the exp2 that both curves use and the
// one-pole coefficients, and mixing one signal into another. Inside the synthesiser only.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/audio/Synth.h"

namespace engine::synth {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kLog2e = 1.44269504088896340736f;

// 2^x to about 1e-7 relative, for pitch and filter curves.
inline float FastExp2(float x) {
    x = std::clamp(x, -100.0f, 100.0f);
    const float fl = std::floor(x);
    const float f = x - fl;
    // Taylor series of 2^f = e^(f ln2) on [0, 1), then the integer part goes straight into the exponent bits.
    const float y = f * 0.69314718f;
    const float p =
        1.0f + y * (1.0f + y * (0.5f + y * (1.0f / 6.0f +
                                            y * (1.0f / 24.0f + y * (1.0f / 120.0f + y * (1.0f / 720.0f))))));
    return p * std::bit_cast<float>(std::uint32_t(int(fl) + 127) << 23);
}

inline float OnePoleLowCoeff(float cutoff, float sampleRate) {
    const float c = std::clamp(cutoff, 1.0f, sampleRate * 0.49f);
    return 1.0f - FastExp2(-kTwoPi * c / sampleRate * kLog2e);
}

// Pole of a one-pole high-pass y = (1 + p) / 2 * (x - x1) + p * y1: unity gain at the top of the band.
inline float OnePoleHighPole(float cutoff, float sampleRate) {
    const float c = std::clamp(cutoff, 1.0f, sampleRate * 0.49f);
    return FastExp2(-kTwoPi * c / sampleRate * kLog2e);
}

inline void AddScaled(float* out, const float* in, size_t n, float gain) {
    for (size_t i = 0; i < n; ++i) out[i] += in[i] * gain;
}

inline void MixAt(Signal& dst, const Signal& src, long offset, float gain, bool wrap) {
    if (src.empty()) return;
    if (wrap) {
        const long n = long(dst.size());
        if (n == 0) return;
        size_t at = size_t(((offset % n) + n) % n);
        size_t done = 0;
        while (done < src.size()) {
            const size_t chunk = std::min(src.size() - done, size_t(n) - at);
            AddScaled(dst.data() + at, src.data() + done, chunk, gain);
            done += chunk;
            at = 0;
        }
        return;
    }
    if (offset < 0) offset = 0;
    const size_t end = size_t(offset) + src.size();
    if (end > dst.size()) dst.resize(end, 0.0f);
    AddScaled(dst.data() + offset, src.data(), src.size(), gain);
}

}  // namespace engine::synth
