/*
 * Builds sounds as float signals and converts them to 16-bit clips. Render turns one Tone into
 * samples through oscillator, filters and envelope; RenderTrack places rendered notes on a
 * timeline and adds echo, drive and a final level; the note helpers near the end produce the lists
 * it plays. A Synth made with a RecipeTrace hashes the arguments of its rendering and processing
 * calls instead of making sound, so such a method must add every argument that shapes its result
 * before it returns. The trace sees parameters, not algorithms: when the same parameters come to
 * sound different, Synth::kVersion has to change, or cached clips keep the old sound.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
// Turns a power of e into a power of 2, e^x = 2^(x * log2 e), so that FastExp2 can serve the
// filter formulas.
constexpr float kLog2e = 1.44269504088896340736f;

// Start-up renders millions of samples: a table sine and a polynomial exp2 keep that cheap, and both give the
// same bits on every run.
constexpr int kSineSize = 4096;

// One entry more than kSineSize lets interpolation read table[i + 1] in the last interval. The
// static is initialised once even when several render threads arrive together.
const std::array<float, kSineSize + 1>& SineTable() {
    static const std::array<float, kSineSize + 1> table = [] {
        std::array<float, kSineSize + 1> t{};
        for (int i = 0; i <= kSineSize; ++i)
            t[i] = float(std::sin(double(i) * 6.283185307179586 / kSineSize));
        return t;
    }();
    return table;
}

// Sine of a phase in cycles, phase in [0, 1).
inline float SinCycles(const std::array<float, kSineSize + 1>& table, float phase) {
    const float x = phase * float(kSineSize);
    int i = int(x);
    // Frac can round a tiny negative input up to exactly 1. Then x is 4096, i becomes 4095 and f
    // becomes 1, which reads the last entry correctly.
    if (i >= kSineSize) i = kSineSize - 1;
    if (i < 0) i = 0;
    const float f = x - float(i);
    return table[i] + (table[i + 1] - table[i]) * f;
}

// 2^x to about 1e-7 relative, for pitch and filter curves.
inline float FastExp2(float x) {
    // Keeps the exponent computed below between 27 and 227, well inside the range of normal
    // floats.
    x = std::clamp(x, -100.0f, 100.0f);
    const float fl = std::floor(x);
    const float f = x - fl;
    // Taylor series of 2^f = e^(f ln2) on [0, 1), then the integer part goes straight into the exponent bits.
    const float y = f * 0.69314718f;
    const float p =
        1.0f + y * (1.0f + y * (0.5f + y * (1.0f / 6.0f +
                                            y * (1.0f / 24.0f + y * (1.0f / 120.0f + y * (1.0f / 720.0f))))));
    // For x = 3.5, p is 2^0.5 = 1.4142 and the exponent field is 130, which stands for 8, so the
    // result is 11.314.
    return p * std::bit_cast<float>(std::uint32_t(int(fl) + 127) << 23);
}

inline float Frac(float x) {
    return x - std::floor(x);
}

// Softens the jump of a square or saw edge so high notes do not alias into noise.
inline float PolyBlep(float t, float dt) {
    // t is the phase since an upward jump and dt the phase per sample. Only the samples within dt
    // of the jump are corrected, from +1 just before it to -1 right after; callers subtract the
    // value for a downward jump.
    if (t < dt) {
        const float x = t / dt;
        return x + x - x * x - 1.0f;
    }
    if (t > 1.0f - dt) {
        const float x = (t - 1.0f) / dt;
        return x * x + x + x + 1.0f;
    }
    return 0.0f;
}

struct NoiseRng {
    std::uint32_t state;
    explicit NoiseRng(std::uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {
        // Zero would stay zero through every xor and shift below, so it is replaced.
        if (state == 0) state = 0x6D2B79F5u;
    }
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The top 24 bits fit a float exactly, which gives values from -1 up to just under 1.
        return float(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
};

// Step factor a of y += a * (x - y), which is 1 - e^(-2 pi fc / rate). At 22050 Hz a cutoff of
// 1000 Hz gives about 0.248. Cutoffs are held between 1 Hz and just under half the rate.
inline float OnePoleLowCoeff(float cutoff, float sampleRate) {
    const float c = std::clamp(cutoff, 1.0f, sampleRate * 0.49f);
    return 1.0f - FastExp2(-kTwoPi * c / sampleRate * kLog2e);
}

// Pole of a one-pole high-pass y = (1 + p) / 2 * (x - x1) + p * y1: unity gain at the top of the band.
inline float OnePoleHighPole(float cutoff, float sampleRate) {
    const float c = std::clamp(cutoff, 1.0f, sampleRate * 0.49f);
    return FastExp2(-kTwoPi * c / sampleRate * kLog2e);
}

void AddScaled(float* out, const float* in, size_t n, float gain) {
    for (size_t i = 0; i < n; ++i) out[i] += in[i] * gain;
}

// With wrap, dst is a loop of fixed length and whatever runs past its end goes on at its start.
// Without wrap, dst grows to hold the source.
void MixAt(Signal& dst, const Signal& src, long offset, float gain, bool wrap) {
    if (src.empty()) return;
    if (wrap) {
        const long n = long(dst.size());
        if (n == 0) return;
        // The double remainder makes negative offsets count back from the end. In a loop of 100,
        // offset -30 gives 70; a source of 50 then fills 70 to 99 and goes on at 0 to 19.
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
    // Outside a loop there is nothing before the start, so an early source is moved to 0 whole
    // rather than cut.
    if (offset < 0) offset = 0;
    const size_t end = size_t(offset) + src.size();
    if (end > dst.size()) dst.resize(end, 0.0f);
    AddScaled(dst.data() + offset, src.data(), src.size(), gain);
}

// Every field of a tone, so that any change to a tone changes a recipe's fingerprint.
void TraceTone(Fnv1a& h, const Tone& t) {
    h.Add(int(t.wave)).Add(t.freq).Add(t.freqEnd).Add(t.sweepTime).Add(std::uint64_t(t.glide.size()));
    for (const PitchPoint& p : t.glide) h.Add(p.time).Add(p.freq);
    h.Add(t.stepTime).Add(t.stepRatio).Add(t.stepCount);
    h.Add(t.vibratoHz).Add(t.vibratoDepth).Add(t.vibratoDelay).Add(t.tremoloHz).Add(t.tremoloDepth);
    h.Add(t.duty).Add(t.dutyEnd).Add(t.phase).Add(t.gate);
    h.Add(t.env.attack).Add(t.env.decay).Add(t.env.sustain).Add(t.env.release);
    h.Add(t.gain).Add(t.lowPass).Add(t.lowPassEnd).Add(t.highPass).Add(t.seed);
}

// Each list is preceded by its size. Without the sizes, moving an item from one list to the next
// could feed the hash the same run of values and leave the key unchanged.
void TraceTrack(Fnv1a& h, const Track& track, bool loop) {
    h.Add(track.bpm).Add(track.stepsPerBeat).Add(track.lengthSteps).Add(track.swing);
    h.Add(track.drive).Add(track.peak).Add(loop).Add(std::uint64_t(track.voices.size()));
    for (const Voice& v : track.voices) {
        h.Add(std::uint64_t(v.layers.size()));
        for (const Tone& t : v.layers) TraceTone(h, t);
        h.Add(std::uint64_t(v.notes.size()));
        for (const Note& n : v.notes) h.Add(n.pitch).Add(n.step).Add(n.length).Add(n.velocity);
        h.Add(v.gain).Add(v.pitched).Add(v.legato).Add(v.echoSteps).Add(v.echoFeedback).Add(v.echoTaps);
    }
}

}  // namespace

Synth::Synth(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 22050) {}

// The trace is borrowed, so it must outlive this Synth.
Synth::Synth(int sampleRate, RecipeTrace& trace) : Synth(sampleRate) {
    trace_ = &trace;
}

int Synth::Samples(float seconds) const {
    // Written as a negated test so that NaN also gives 0.
    if (!(seconds > 0.0f)) return 0;
    return int(std::lround(double(seconds) * sampleRate_));
}

Signal Synth::Render(const Tone& tone) const {
    const float duration = tone.gate + tone.env.release;
    const int n = Samples(duration);
    // Adds the sample count as the work estimate and leaves before any buffer is allocated.
    if (trace_) {
        TraceTone(trace_->hash.Add("Render"), tone);
        trace_->work += double(std::max(n, 0));
        return {};
    }
    Signal out(size_t(std::max(n, 0)), 0.0f);
    if (n <= 0) return out;

    const auto& table = SineTable();
    const float sr = float(sampleRate_);
    const float invSr = 1.0f / sr;

    // Pitch is a base frequency times 2^octaves, so sweeps, stair steps and vibrato simply add. Pitch, pulse
    // width and the filter sweep move at a control rate of kBlock samples; the oscillator runs per sample.
    constexpr int kBlock = 8;
    const bool useGlide = !tone.glide.empty();
    size_t seg = 0;
    float segOct = 0.0f;
    // Octaves from glide point k to the next. If either frequency is not positive there is no
    // ratio to take, so the pitch holds until the next point and jumps there.
    const auto segmentOctaves = [&tone](size_t k) {
        if (k + 1 >= tone.glide.size()) return 0.0f;
        const PitchPoint& a = tone.glide[k];
        const PitchPoint& b = tone.glide[k + 1];
        return (a.freq > 0.0f && b.freq > 0.0f) ? std::log2(b.freq / a.freq) : 0.0f;
    };
    if (useGlide) segOct = segmentOctaves(0);
    // Sweeping in octaves makes the pitch move evenly to the ear: from 150 to 45 Hz is -1.74
    // octaves, so halfway through it stands at 82 Hz, not at 97.5.
    const float sweepOct =
        (tone.freqEnd > 0.0f && tone.freq > 0.0f) ? std::log2(tone.freqEnd / tone.freq) : 0.0f;
    const float sweepTime = tone.sweepTime > 0.0f ? tone.sweepTime : duration;
    const float stepOct = tone.stepRatio > 0.0f ? std::log2(tone.stepRatio) : 0.0f;
    const bool steps = tone.stepTime > 0.0f && stepOct != 0.0f;
    // The depth is given in semitones, twelve to the octave.
    const float vibOct = tone.vibratoHz > 0.0f ? tone.vibratoDepth / 12.0f : 0.0f;
    const float dutyEnd = tone.dutyEnd >= 0.0f ? tone.dutyEnd : tone.duty;
    const bool lowPass = tone.lowPass > 0.0f;
    const float lpOct =
        (lowPass && tone.lowPassEnd > 0.0f) ? std::log2(tone.lowPassEnd / tone.lowPass) : 0.0f;
    float lpA = lowPass ? OnePoleLowCoeff(tone.lowPass, sr) : 0.0f;
    const bool highPass = tone.highPass > 0.0f;
    const float hpP = highPass ? OnePoleHighPole(tone.highPass, sr) : 0.0f;
    const float hpB = 0.5f * (1.0f + hpP);
    const bool tremolo = tone.tremoloHz > 0.0f && tone.tremoloDepth > 0.0f;

    // Pitched noise glides from one random value to the next, so two are drawn ahead.
    NoiseRng rng(tone.seed);
    float noiseCur = rng.Next();
    float noiseNext = rng.Next();

    float phase = Frac(tone.phase);
    float vibPhase = 0.0f;
    float tremPhase = 0.0f;
    float lp = 0.0f;
    float hpY = 0.0f;
    float hpX = 0.0f;

    for (int blockStart = 0; blockStart < n; blockStart += kBlock) {
        const float t0 = float(blockStart) * invSr;
        const float u0 = t0 / duration;

        float base;
        float oct = 0.0f;
        // Glide points replace freq, freqEnd and sweepTime altogether. Before the first point its
        // frequency holds, and after the last one that frequency stays.
        if (useGlide) {
            // A loop rather than a single test, because one block can pass several closely set
            // points.
            while (seg + 1 < tone.glide.size() && t0 >= tone.glide[seg + 1].time)
                segOct = segmentOctaves(++seg);
            const PitchPoint& a = tone.glide[seg];
            base = a.freq;
            if (seg + 1 < tone.glide.size() && t0 > a.time) {
                const float span = tone.glide[seg + 1].time - a.time;
                if (span > 0.0f) oct += segOct * ((t0 - a.time) / span);
            }
        } else {
            base = tone.freq;
            if (sweepOct != 0.0f) oct += sweepOct * std::min(t0 / sweepTime, 1.0f);
        }
        if (steps) {
            // Each step multiplies the pitch once more: with stepTime 0.05 and stepRatio 1.5, t0 =
            // 0.12 gives k = 2 and 2.25 times the pitch. A stepCount of 0 leaves the stairs
            // unbounded.
            int k = int(t0 / tone.stepTime);
            if (tone.stepCount > 0) k = std::min(k, tone.stepCount);
            oct += stepOct * float(k);
        }
        if (vibOct != 0.0f) {
            // vibratoDelay is a fade-in: the depth grows from zero over that time instead of
            // setting in after it.
            const float fade = tone.vibratoDelay > 0.0f ? std::min(t0 / tone.vibratoDelay, 1.0f) : 1.0f;
            oct += vibOct * fade * SinCycles(table, vibPhase);
            vibPhase = Frac(vibPhase + tone.vibratoHz * invSr * float(kBlock));
        }
        const float freq = oct != 0.0f ? base * FastExp2(oct) : base;
        // The cap below half a cycle per sample means the phase wraps at most once per sample, so
        // the single subtraction after the oscillator is enough.
        const float dt = std::min(std::max(freq, 0.0f) * invSr, 0.49f);
        const float d = std::clamp(tone.duty + (dutyEnd - tone.duty) * u0, 0.02f, 0.98f);
        // A pulse that is high for d of its cycle averages 2d - 1. For d = 0.25 that is -0.5: the
        // levels 1 and -1 become 1.5 and -0.5, and the scale of 2/3 makes them 1 and -1/3, which
        // average to zero.
        const float pulseDc = 2.0f * d - 1.0f;
        const float pulseScale = 1.0f / (2.0f * std::max(d, 1.0f - d));
        if (lpOct != 0.0f) lpA = OnePoleLowCoeff(tone.lowPass * FastExp2(lpOct * u0), sr);

        const int blockEnd = std::min(blockStart + kBlock, n);
        for (int i = blockStart; i < blockEnd; ++i) {
            float v;
            switch (tone.wave) {
                case Wave::Sine:
                    v = SinCycles(table, phase);
                    break;
                case Wave::Square:
                    v = phase < d ? 1.0f : -1.0f;
                    // The wave jumps up at phase 0 and down at phase d. The second term shifts the
                    // phase so that d lands on 0, and subtracts because that jump goes down.
                    if (dt > 0.0f) {
                        v += PolyBlep(phase, dt);
                        v -= PolyBlep(Frac(phase + 1.0f - d), dt);
                    }
                    // A narrow pulse carries DC: remove it so layers sum cleanly, and rescale into [-1, 1].
                    v = (v - pulseDc) * pulseScale;
                    break;
                case Wave::Saw:
                    v = 2.0f * phase - 1.0f;
                    // The saw drops from 1 to -1 as the phase wraps, so its correction is
                    // subtracted.
                    if (dt > 0.0f) v -= PolyBlep(phase, dt);
                    break;
                case Wave::Triangle:
                    // Starts at 0, peaks at phase 0.25 and bottoms out at 0.75. It has no jumps,
                    // hence no edge correction.
                    v = phase < 0.25f ? 4.0f * phase
                                      : (phase < 0.75f ? 2.0f - 4.0f * phase : 4.0f * phase - 4.0f);
                    break;
                case Wave::Noise:
                default:
                    // A frequency of 0 draws a new value for every sample, which is plain white
                    // noise. Above 0 a new value comes once per cycle with straight lines between,
                    // so lower frequencies sound duller.
                    v = freq <= 0.0f ? rng.Next() : noiseCur + (noiseNext - noiseCur) * phase;
                    break;
            }
            phase += dt;
            if (phase >= 1.0f) {
                phase -= 1.0f;
                if (tone.wave == Wave::Noise) {
                    noiseCur = noiseNext;
                    noiseNext = rng.Next();
                }
            }
            if (lowPass) {
                lp += lpA * (v - lp);
                v = lp;
            }
            if (highPass) {
                hpY = hpB * (v - hpX) + hpP * hpY;
                hpX = v;
                v = hpY;
            }
            float amp = tone.env.Level(float(i) * invSr, tone.gate);
            if (tremolo) {
                // Moves the level between 1 - depth and 1. With a depth of 0.4 it starts at 0.8
                // and swings between 0.6 and 1.
                amp *= 1.0f - tone.tremoloDepth * (0.5f + 0.5f * SinCycles(table, tremPhase));
                tremPhase = Frac(tremPhase + tone.tremoloHz * invSr);
            }
            out[size_t(i)] = v * amp * tone.gain;
        }
    }
    return out;
}

Signal Synth::Render(const std::vector<Tone>& layers) const {
    // Each layer's own Render call adds its tone to the hash; the signals it returns while tracing
    // are empty, so MixAt below does nothing with them.
    if (trace_) trace_->hash.Add("Layers").Add(std::uint64_t(layers.size()));
    Signal out;
    for (const Tone& layer : layers) MixAt(out, Render(layer), 0, 1.0f, false);
    return out;
}

void Synth::Mix(Signal& dst, const Signal& src, float atSeconds, float gain, bool wrap) const {
    if (trace_) {
        // The signals are not hashed, since they are empty while tracing. What made them has been
        // recorded by the calls that came before.
        trace_->hash.Add("Mix").Add(atSeconds).Add(gain).Add(wrap);
        return;
    }
    // Samples returns 0 for negative times, so the sign is handled here. A negative time lands
    // before the loop's end with wrap, and at the start without it.
    const long offset = atSeconds >= 0.0f ? long(Samples(atSeconds)) : -long(Samples(-atSeconds));
    MixAt(dst, src, offset, gain, wrap);
}

void Synth::LowPass(Signal& s, float cutoffHz, bool wrap) const {
    if (trace_) {
        trace_->hash.Add("LowPass").Add(cutoffHz).Add(wrap);
        return;
    }
    if (s.empty()) return;
    const float a = OnePoleLowCoeff(cutoffHz, float(sampleRate_));
    float y = 0.0f;
    // A first pass over the loop only warms up the filter state. The second then starts as if the
    // loop had already been playing, so no click appears where the end meets the start.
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
    const float b = 0.5f * (1.0f + p);
    float y = 0.0f;
    float prev = 0.0f;
    // Warms up both state variables for the loop seam, as in LowPass.
    if (wrap) {
        for (float x : s) {
            y = b * (x - prev) + p * y;
            prev = x;
        }
    }
    for (float& x : s) {
        // The input is kept because x is overwritten with the output, while the next step needs
        // the unfiltered value.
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
    // The taps repeat this copy, not the growing result, so echoes do not echo each other. With
    // feedback 0.5 the taps come at 0.5, 0.25 and 0.125, one delay apart.
    const Signal dry = s;
    // Makes room for the last tap in one go. A loop keeps its length and lets the taps fold back
    // onto its start.
    if (!wrap) s.resize(s.size() + size_t(d) * size_t(taps), 0.0f);
    float g = feedback;
    for (int k = 1; k <= taps; ++k) {
        MixAt(s, dry, long(k) * d, g, wrap);
        g *= feedback;
    }
}

float Synth::StepSeconds(const Track& track) {
    const float bpm = track.bpm > 0.0f ? track.bpm : 120.0f;
    const int spb = track.stepsPerBeat > 0 ? track.stepsPerBeat : 4;
    // 120 beats a minute with 4 steps per beat gives 0.125 seconds.
    return 60.0f / (bpm * float(spb));
}

float Synth::LoopFrequency(float hz, float seconds) {
    if (!(seconds > 0.0f)) return hz;
    // Rounds to a whole number of cycles, at least one, so that a steady tone meets itself at the
    // loop point: 100.3 Hz over 2 seconds is 200.6 cycles, taken as 201, which gives 100.5 Hz.
    const float cycles = std::max(1.0f, std::round(hz * seconds));
    return cycles / seconds;
}

Signal Synth::RenderTrack(const Track& track, bool loop) const {
    const double stepSamples = double(StepSeconds(track)) * sampleRate_;
    const float stepSeconds = StepSeconds(track);
    if (trace_) {
        TraceTrack(trace_->hash.Add("Track"), track, loop);
        // Each note mixes its layers' length (gate and release) into the track.
        for (const Voice& v : track.voices)
            for (const Note& n : v.notes) {
                float release = 0.0f;
                for (const Tone& t : v.layers) release = std::max(release, t.env.release);
                trace_->work += double(std::max(n.length, 1)) * stepSamples + double(Samples(release));
            }
        return {};
    }
    // A loop's length comes from lengthSteps alone and notes that run over wrap around. Otherwise
    // the track starts empty and grows with each note mixed in.
    const size_t length = loop ? size_t(std::lround(stepSamples * std::max(track.lengthSteps, 0))) : 0;
    Signal master(length, 0.0f);
    if (loop && length == 0) return master;

    for (const Voice& voice : track.voices) {
        const bool echo = voice.echoSteps > 0.0f && voice.echoFeedback > 0.0f && voice.echoTaps > 0;
        // A voice with echo is mixed apart first, so that its echo repeats no other voice.
        Signal own;
        if (echo) own.assign(length, 0.0f);
        Signal& target = echo ? own : master;

        // Music repeats itself: each distinct (pitch, length) is rendered once and mixed wherever it plays.
        std::map<std::pair<int, int>, Signal> cache;
        for (const Note& note : voice.notes) {
            // Unpitched voices share one key: pitch and length of their notes are ignored, and the
            // layers sound just as written, with their own gate.
            const std::pair<int, int> key =
                voice.pitched ? std::make_pair(note.pitch, note.length) : std::make_pair(0, 0);
            auto it = cache.find(key);
            if (it == cache.end()) {
                std::vector<Tone> layers = voice.layers;
                if (voice.pitched) {
                    // Layers are written as if for A at 440 Hz and scaled to the note: pitch 57
                    // gives a ratio of 0.5. Scaling leaves a freqEnd of 0 at 0, so a missing sweep
                    // stays missing, and white noise stays white.
                    const float ratio = MidiToHz(float(note.pitch)) / 440.0f;
                    const float gate = float(std::max(note.length, 1)) * stepSeconds * voice.legato;
                    for (Tone& layer : layers) {
                        layer.freq *= ratio;
                        layer.freqEnd *= ratio;
                        for (PitchPoint& p : layer.glide) p.freq *= ratio;
                        layer.gate = gate;
                    }
                }
                it = cache.emplace(key, Render(layers)).first;
            }
            // Odd steps come late by a fraction of a step. The abs is needed because the remainder
            // of a negative odd step is -1.
            const double swing = (std::abs(note.step) % 2 == 1) ? double(track.swing) : 0.0;
            // Rounded from the position on the timeline, not summed note by note, so rounding
            // errors do not build up. With 2756.25 samples per step and a swing of 0.2, step 3
            // starts at 8820.
            const long offset = long(std::lround((double(note.step) + swing) * stepSamples));
            MixAt(target, it->second, offset, voice.gain * note.velocity, loop);
        }
        if (echo) {
            Echo(own, voice.echoSteps * stepSeconds, voice.echoFeedback, voice.echoTaps, loop);
            MixAt(master, own, 0, 1.0f, loop);
        }
    }
    // Drive changes the level, so normalising has to come last for the track to end at its peak
    // setting.
    if (track.drive > 0.0f) SoftClip(master, track.drive);
    Normalize(master, track.peak);
    return master;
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
        // The clamp is needed because the fraction goes on rising past 1 beyond 3. An input of 1
        // gives 28/36 = 0.778, and 3 gives 108/108 = 1.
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
    // Silence is left as it is, which avoids a division by zero.
    if (p > 0.0f) Gain(s, peak / p);
}

float Synth::Peak(const Signal& s) {
    float p = 0.0f;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

float Synth::Rms(const Signal& s) {
    if (s.empty()) return 0.0f;
    double sum = 0.0;
    for (float x : s) sum += double(x) * double(x);
    return float(std::sqrt(sum / double(s.size())));
}

void Synth::TrimTail(Signal& s, float threshold) const {
    if (trace_) {
        trace_->hash.Add("TrimTail").Add(threshold);
        return;
    }
    // Only the end is cut, and a sample exactly at the threshold stays. A signal that is quieter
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
    // The ramp starts at 1 and stops one step short of 0: four samples are scaled by 1, 0.75, 0.5
    // and 0.25. A fade longer than the signal covers all of it.
    for (size_t i = 0; i < n; ++i) s[start + i] *= float(n - i) / float(n);
}

ClipRef Synth::MakeClip(std::string name, const Signal& s) const {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate_;
    clip->samples.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // Both signs scale by 32767, so -1 becomes -32767 and a wave keeps its symmetry. The next
        // line rounds to the nearest integer the same way on both sides of zero.
        const float v = std::clamp(s[i], -1.0f, 1.0f) * 32767.0f;
        clip->samples[i] = std::int16_t(v >= 0.0f ? int(v + 0.5f) : -int(0.5f - v));
    }
    return clip;
}

float Synth::MidiToHz(float note) {
    // Note 69 is 440 Hz and each 12 notes double it, so 81 is 880 Hz.
    return 440.0f * float(std::exp2((double(note) - 69.0) / 12.0));
}

namespace {

// One note name or number, e.g. "C#4", "Bb2", "60". Returns false when unreadable.
bool ParsePitch(std::string_view s, int& pitch) {
    if (s.empty()) return false;
    if (s[0] >= '0' && s[0] <= '9') {
        int v = 0;
        for (char c : s) {
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
            // Tested after each digit, so a long run of digits is refused before v can overflow.
            if (v > 127) return false;
        }
        pitch = v;
        return true;
    }
    // Semitones above C, because octave numbers change at C and not at A.
    static constexpr int kClass[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = char(s[0] & ~0x20);
    if (letter < 'A' || letter > 'G') return false;
    int p = kClass[letter - 'A'];
    // The first letter is already taken, so a b from here on is a flat: "bb3" is B flat. Signs add
    // up, and two sharps raise the note by two semitones.
    size_t i = 1;
    while (i < s.size() && (s[i] == '#' || s[i] == 'b')) p += s[i++] == '#' ? 1 : -1;
    bool negative = false;
    if (i < s.size() && s[i] == '-') {
        negative = true;
        ++i;
    }
    if (i >= s.size()) return false;
    int octave = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        octave = octave * 10 + (s[i] - '0');
        if (octave > 9) return false;
    }
    if (negative) octave = -octave;
    // C4 is 12 * 5 + 0 = 60 and Bb2 is 36 + 10 = 46. The range is checked last because signs can
    // push a note past either end; pitch is written even when the result is false.
    pitch = 12 * (octave + 1) + p;
    return pitch >= 0 && pitch <= 127;
}

}  // namespace

std::vector<Note> Synth::Notes(std::string_view text, int startStep) {
    std::vector<Note> notes;
    int step = startStep;
    // A length stays in force until another is given: "C4:2 E4 G4:1" puts notes at steps 0, 2 and
    // 4 with lengths 2, 2 and 1. Anything unreadable makes the whole result empty, not a partial
    // tune.
    int length = 1;
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n')) ++pos;
        if (pos >= text.size()) break;
        size_t end = pos;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\n') ++end;
        std::string_view token = text.substr(pos, end - pos);
        pos = end;
        if (token == "|") continue;

        const size_t colon = token.find(':');
        std::string_view body = token.substr(0, colon);
        if (colon != std::string_view::npos) {
            std::string_view len = token.substr(colon + 1);
            if (len.empty()) return {};
            int v = 0;
            for (char c : len) {
                if (c < '0' || c > '9') return {};
                v = v * 10 + (c - '0');
                if (v > 100000) return {};
            }
            if (v <= 0) return {};
            length = v;
        }
        // A rest moves on by the current length and can set a new one itself, as in "-:4".
        if (body == "-" || body == ".") {
            step += length;
            continue;
        }
        size_t start = 0;
        // The <= lets an empty piece after a trailing plus reach ParsePitch, which refuses it, so
        // "C4+" is an error and not a single note.
        while (start <= body.size()) {
            size_t plus = body.find('+', start);
            if (plus == std::string_view::npos) plus = body.size();
            int pitch = 0;
            if (!ParsePitch(body.substr(start, plus - start), pitch)) return {};
            notes.push_back(Note{pitch, step, length, 1.0f});
            start = plus + 1;
        }
        step += length;
    }
    return notes;
}

std::vector<Note> Synth::Beat(std::string_view pattern, int startStep) {
    std::vector<Note> notes;
    int step = startStep;
    for (char c : pattern) {
        float velocity;
        switch (c) {
            case ' ':
            case '|':
                // Spaces and bars are only for the eye and take no time. Every other accepted
                // character is one step, so "X.x." sounds at steps 0 and 2.
                continue;
            case '.':
            case '-':
                ++step;
                continue;
            case 'X':
                velocity = 1.0f;
                break;
            case 'x':
                velocity = 0.75f;
                break;
            case 'o':
                velocity = 0.45f;
                break;
            default:
                return {};
        }
        notes.push_back(Note{0, step, 1, velocity});
        ++step;
    }
    return notes;
}

std::vector<Note> Synth::Arpeggio(const std::vector<Note>& chords, int rate, ArpOrder order, int octaves) {
    std::vector<Note> out;
    if (rate <= 0 || chords.empty()) return out;
    octaves = std::max(octaves, 1);
    std::vector<Note> sorted = chords;
    // The sort is stable, so among notes on one step the one listed first stays first and gives
    // its velocity to the arpeggio.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Note& a, const Note& b) { return a.step < b.step; });
    std::vector<int> seq;
    for (size_t i = 0; i < sorted.size();) {
        size_t j = i;
        int length = 0;
        std::vector<int> tones;
        // Notes that share a step form one chord, which lasts as long as its longest note.
        while (j < sorted.size() && sorted[j].step == sorted[i].step) {
            tones.push_back(sorted[j].pitch);
            length = std::max(length, sorted[j].length);
            ++j;
        }
        std::sort(tones.begin(), tones.end());
        seq.clear();
        for (int o = 0; o < octaves; ++o)
            for (int p : tones) seq.push_back(p + 12 * o);
        if (order == ArpOrder::Down) std::reverse(seq.begin(), seq.end());
        // Goes back down without repeating either end, so the cycle joins up: 60, 64, 67 becomes
        // 60, 64, 67, 64. With one or two tones there is nothing in between to add.
        if (order == ArpOrder::UpDown && seq.size() > 2)
            for (size_t k = seq.size() - 2; k >= 1; --k) {
                const int p = seq[k];
                seq.push_back(p);
            }
        // The pattern starts over with each chord, and its last note is cut to fit: length 5 at
        // rate 2 gives notes of 2, 2 and 1 steps.
        for (int s = 0, k = 0; s < length; s += rate, ++k)
            out.push_back(Note{seq[size_t(k) % seq.size()], sorted[i].step + s, std::min(rate, length - s),
                               sorted[i].velocity});
        i = j;
    }
    return out;
}

// Works on its own copy, so the caller's list stays as it was. Pitches are not held to 0..127.
std::vector<Note> Synth::Shift(std::vector<Note> notes, int semitones, int steps) {
    for (Note& n : notes) {
        n.pitch += semitones;
        n.step += steps;
    }
    return notes;
}

// The steps of `more` are kept as they are, so shift them first to play them later. The two lists
// must be different objects, because insert may not take its range from the vector it grows.
void Synth::Append(std::vector<Note>& notes, const std::vector<Note>& more) {
    notes.insert(notes.end(), more.begin(), more.end());
}

std::vector<Tone> Synth::Kick(float punch) {
    // A sine falling quickly from 150 to 45 Hz gives the thump, and a few milliseconds of
    // high-passed noise give the attack. punch scales both, so their balance stays the same.
    Tone body;
    body.wave = Wave::Sine;
    body.freq = 150.0f;
    body.freqEnd = 45.0f;
    body.sweepTime = 0.09f;
    body.gate = 0.3f;
    body.env = Adsr{0.001f, 0.3f, 0.0f, 0.02f};
    body.gain = punch;
    Tone click;
    click.wave = Wave::Noise;
    click.freq = 0.0f;
    click.highPass = 2000.0f;
    click.gate = 0.005f;
    click.env = Adsr{0.0005f, 0.0045f, 0.0f, 0.003f};
    click.gain = 0.3f * punch;
    click.seed = 3;
    return {body, click};
}

std::vector<Tone> Synth::Snare(std::uint32_t seed) {
    Tone noise;
    noise.wave = Wave::Noise;
    noise.freq = 0.0f;
    noise.highPass = 1200.0f;
    // Together with the high-pass this keeps the noise roughly between 1200 and 9000 Hz, while the
    // short falling triangle below adds the drum's tone.
    noise.lowPass = 9000.0f;
    noise.gate = 0.16f;
    noise.env = Adsr{0.001f, 0.16f, 0.0f, 0.03f};
    noise.gain = 0.7f;
    noise.seed = seed;
    Tone body;
    body.wave = Wave::Triangle;
    body.freq = 220.0f;
    body.freqEnd = 160.0f;
    body.sweepTime = 0.05f;
    body.gate = 0.09f;
    body.env = Adsr{0.001f, 0.09f, 0.0f, 0.02f};
    body.gain = 0.5f;
    return {noise, body};
}

std::vector<Tone> Synth::Hat(bool open, std::uint32_t seed) {
    Tone hat;
    hat.wave = Wave::Noise;
    hat.freq = 0.0f;
    hat.highPass = 7000.0f;
    hat.gate = open ? 0.28f : 0.045f;
    // The decay follows the gate, so an open hat rings longer without an envelope of its own.
    hat.env = Adsr{0.001f, hat.gate, 0.0f, 0.02f};
    hat.gain = open ? 0.3f : 0.35f;
    hat.seed = seed;
    return {hat};
}

}  // namespace engine
