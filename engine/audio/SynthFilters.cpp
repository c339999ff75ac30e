// The filters and effects of Synth.h on a rendered signal: low- and high-pass, echo, gain, soft
// clipping, normalising, trimming and fading out.

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthDsp.h"

namespace engine {

using namespace synth;

void Synth::LowPass(Signal& s, float cutoffHz, bool wrap) const {
    if (trace_) {
        trace_->hash.Add("LowPass").Add(cutoffHz).Add(wrap);
        return;
    }
    if (s.empty()) return;
    const float a = OnePoleLowCoeff(cutoffHz, float(sampleRate_));
    float y = 0.0f;
    // A first pass over the still unfiltered loop writes nothing and only brings `y` to the state
    // at the loop's end. The second pass starts from there, so the first sample follows on from
    // the last without a click.
    if (wrap)
        for (float x : s) y += a * (x - y);
    for (float& x : s) {
        y += a * (x - y);
        x = y;
    }
}

void Synth::HighPass(Signal& s, float cutoffHz, bool wrap) const {
    if (trace_) {
        trace_->hash.Add("HighPass").Add(cutoffHz).Add(wrap);
        return;
    }
    if (s.empty()) return;
    const float p = OnePoleHighPole(cutoffHz, float(sampleRate_));
    // Input flipping between +1 and -1 changes by 2 a sample, and 2b / (1 + p) is 1, so the
    // highest frequencies keep their level.
    const float b = 0.5f * (1.0f + p);
    float y = 0.0f;
    float prev = 0.0f;
    if (wrap) {
        // The warm-up carries `prev` over as well, which makes the loop's last input the neighbour
        // of its first.
        for (float x : s) {
            y = b * (x - prev) + p * y;
            prev = x;
        }
    }
    for (float& x : s) {
        // `x` is overwritten with the output below, while the next difference needs the unfiltered
        // input.
        const float in = x;
        y = b * (in - prev) + p * y;
        prev = in;
        x = y;
    }
}

void Synth::Echo(Signal& s, float delaySeconds, float feedback, int taps, bool wrap) const {
    if (trace_) {
        trace_->hash.Add("Echo").Add(delaySeconds).Add(feedback).Add(taps).Add(wrap);
        return;
    }
    const int d = Samples(delaySeconds);
    if (d <= 0 || taps <= 0 || s.empty()) return;
    // Each repeat is mixed from this copy, so no tap picks up an earlier one: feedback 0.5 with 3
    // taps gives levels 0.5, 0.25 and 0.125 at d, 2d and 3d.
    const Signal dry = s;
    if (!wrap) s.resize(s.size() + size_t(d) * size_t(taps), 0.0f);
    float g = feedback;
    for (int k = 1; k <= taps; ++k) {
        MixAt(s, dry, long(k) * d, g, wrap);
        g *= feedback;
    }
}

void Synth::Gain(Signal& s, float gain) const {
    if (trace_) {
        trace_->hash.Add("Gain").Add(gain);
        return;
    }
    for (float& x : s) x *= gain;
}

void Synth::SoftClip(Signal& s, float drive) const {
    if (trace_) {
        trace_->hash.Add("SoftClip").Add(drive);
        return;
    }
    // Rational fit of tanh: smooth, monotonic, exactly +-1 at +-3.
    for (float& x : s) {
        // Past 3 the fraction would climb above 1 (about 1.08 at y = 6), so the input is held
        // there.
        const float y = std::clamp(x * drive, -3.0f, 3.0f);
        x = y * (27.0f + y * y) / (27.0f + 9.0f * y * y);
    }
}

void Synth::Normalize(Signal& s, float peak) const {
    if (trace_) {
        trace_->hash.Add("Normalize").Add(peak);
        return;
    }
    const float p = Peak(s);
    // A loudest sample of 0.5 and a `peak` of 0.8 give a gain of 1.6. The test keeps silence from
    // dividing by zero.
    if (p > 0.0f) Gain(s, peak / p);
}

float Synth::Peak(const Signal& s) {
    float p = 0.0f;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

float Synth::Rms(const Signal& s) {
    if (s.empty()) return 0.0f;
    // Summed in double, since a float total would lose small squares over a long signal.
    double sum = 0.0;
    for (float x : s) sum += double(x) * double(x);
    return float(std::sqrt(sum / double(s.size())));
}

void Synth::TrimTail(Signal& s, float threshold) const {
    if (trace_) {
        trace_->hash.Add("TrimTail").Add(threshold);
        return;
    }
    // Stops at the first sample from the end that reaches the threshold; a signal quieter than it
    // throughout becomes empty.
    size_t end = s.size();
    while (end > 0 && std::fabs(s[end - 1]) < threshold) --end;
    s.resize(end);
}

void Synth::FadeOut(Signal& s, float seconds) const {
    if (trace_) {
        trace_->hash.Add("FadeOut").Add(seconds);
        return;
    }
    const size_t n = std::min(size_t(Samples(seconds)), s.size());
    if (n == 0) return;
    const size_t start = s.size() - n;
    // For n = 4 the factors are 1, 0.75, 0.5 and 0.25, so the fade starts without a jump.
    for (size_t i = 0; i < n; ++i) s[start + i] *= float(n - i) / float(n);
}

}  // namespace engine
