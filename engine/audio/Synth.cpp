/*
 * Renders tones, layered sounds and whole tracks into float signals, and turns a finished signal
 * into a 16-bit clip. RenderTrack renders each distinct note of a voice through the layered
 * Render, which calls the single-tone Render per layer, then mixes the results into place. With a
 * RecipeTrace attached, the rendering and mixing calls hash their parameters instead, and the
 * renders return empty signals while adding up estimated work. A new parameter that affects the
 * sound must therefore also go into the trace, or a changed recipe keeps its old fingerprint.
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

#include "engine/audio/SynthDsp.h"

namespace engine {
namespace {

using namespace synth;

// Start-up renders millions of samples: a table sine and a polynomial exp2 keep that cheap, and both give the
// same bits on every run.
constexpr int kSineSize = 4096;

// Built on first use; the language guarantees one initialisation even when several threads arrive
// together. The extra last entry lets interpolation read the neighbour of index 4095 without
// wrapping.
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
    // A phase that rounds up to 1 gives x = 4096; index 4095 with f = 1 then yields the last entry
    // instead of reading past the table.
    if (i >= kSineSize) i = kSineSize - 1;
    if (i < 0) i = 0;
    const float f = x - float(i);
    return table[i] + (table[i + 1] - table[i]) * f;
}

inline float Frac(float x) {
    return x - std::floor(x);
}

// Softens the jump of a square or saw edge so high notes do not alias into noise.
inline float PolyBlep(float t, float dt) {
    // `t` is the phase since the edge and `dt` the phase step per sample, so the correction
    // reaches one sample to either side: -1 at the edge, -0.25 half a sample later, 0 after a full
    // one. Callers must pass dt above 0, as it divides.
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
        // The xorshift steps below map zero to zero, so a zero state would repeat one value
        // forever.
        if (state == 0) state = 0x6D2B79F5u;
    }
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The top 24 bits fit a float exactly, giving values from -1 up to just below 1.
        return float(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
};

// Every field of a tone, so that any change to a tone changes a recipe's fingerprint.
void TraceTone(Fnv1a& h, const Tone& t) {
    // The hash depends on the order of the fields, so reordering them changes fingerprints too.
    // The number of glide points goes in before the points, which keeps the list's end distinct
    // from the fields after it.
    h.Add(int(t.wave)).Add(t.freq).Add(t.freqEnd).Add(t.sweepTime).Add(std::uint64_t(t.glide.size()));
    for (const PitchPoint& p : t.glide) h.Add(p.time).Add(p.freq);
    h.Add(t.stepTime).Add(t.stepRatio).Add(t.stepCount);
    h.Add(t.vibratoHz).Add(t.vibratoDepth).Add(t.vibratoDelay).Add(t.tremoloHz).Add(t.tremoloDepth);
    h.Add(t.duty).Add(t.dutyEnd).Add(t.phase).Add(t.gate);
    h.Add(t.env.attack).Add(t.env.decay).Add(t.env.sustain).Add(t.env.release);
    h.Add(t.gain).Add(t.lowPass).Add(t.lowPassEnd).Add(t.highPass).Add(t.seed);
}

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

// Only the address is kept, so the trace must outlive this Synth.
Synth::Synth(int sampleRate, RecipeTrace& trace) : Synth(sampleRate) {
    trace_ = &trace;
}

int Synth::Samples(float seconds) const {
    // Written as a negation so that NaN gives 0 as well as zero and negative times.
    if (!(seconds > 0.0f)) return 0;
    return int(std::lround(double(seconds) * sampleRate_));
}

Signal Synth::Render(const Tone& tone) const {
    const float duration = tone.gate + tone.env.release;
    const int n = Samples(duration);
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
    // Octaves from glide point k to the next: 220 to 880 Hz gives 2. The last point, or a
    // frequency that is not positive, gives 0, which holds the pitch and keeps log2 off invalid
    // input.
    const auto segmentOctaves = [&tone](size_t k) {
        if (k + 1 >= tone.glide.size()) return 0.0f;
        const PitchPoint& a = tone.glide[k];
        const PitchPoint& b = tone.glide[k + 1];
        return (a.freq > 0.0f && b.freq > 0.0f) ? std::log2(b.freq / a.freq) : 0.0f;
    };
    if (useGlide) segOct = segmentOctaves(0);
    const float sweepOct =
        (tone.freqEnd > 0.0f && tone.freq > 0.0f) ? std::log2(tone.freqEnd / tone.freq) : 0.0f;
    // Without a sweep time of its own the sweep spans the whole tone, release included.
    const float sweepTime = tone.sweepTime > 0.0f ? tone.sweepTime : duration;
    const float stepOct = tone.stepRatio > 0.0f ? std::log2(tone.stepRatio) : 0.0f;
    const bool steps = tone.stepTime > 0.0f && stepOct != 0.0f;
    // The depth is in semitones, twelve to the octave.
    const float vibOct = tone.vibratoHz > 0.0f ? tone.vibratoDepth / 12.0f : 0.0f;
    const float dutyEnd = tone.dutyEnd >= 0.0f ? tone.dutyEnd : tone.duty;
    const bool lowPass = tone.lowPass > 0.0f;
    const float lpOct =
        (lowPass && tone.lowPassEnd > 0.0f) ? std::log2(tone.lowPassEnd / tone.lowPass) : 0.0f;
    float lpA = lowPass ? OnePoleLowCoeff(tone.lowPass, sr) : 0.0f;
    const bool highPass = tone.highPass > 0.0f;
    const float hpP = highPass ? OnePoleHighPole(tone.highPass, sr) : 0.0f;
    // This gain makes the high-pass filter let the highest frequencies through at their full
    // level.
    const float hpB = 0.5f * (1.0f + hpP);
    const bool tremolo = tone.tremoloHz > 0.0f && tone.tremoloDepth > 0.0f;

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
        if (useGlide) {
            // A loop rather than a test, since several glide points can fall within one block. The
            // segment only moves forward, so points must be in time order; after the last one its
            // frequency holds.
            while (seg + 1 < tone.glide.size() && t0 >= tone.glide[seg + 1].time)
                segOct = segmentOctaves(++seg);
            const PitchPoint& a = tone.glide[seg];
            base = a.freq;
            if (seg + 1 < tone.glide.size() && t0 > a.time) {
                // Halfway from 220 to 440 Hz this adds half an octave, about 311 Hz, so the glide
                // is even in pitch rather than in Hz.
                const float span = tone.glide[seg + 1].time - a.time;
                if (span > 0.0f) oct += segOct * ((t0 - a.time) / span);
            }
        } else {
            base = tone.freq;
            if (sweepOct != 0.0f) oct += sweepOct * std::min(t0 / sweepTime, 1.0f);
        }
        if (steps) {
            // With a stepTime of 0.1 and a ratio of 2, t0 = 0.25 gives k = 2, two octaves up. A
            // stepCount of 0 or less leaves the stairs unlimited.
            int k = int(t0 / tone.stepTime);
            if (tone.stepCount > 0) k = std::min(k, tone.stepCount);
            oct += stepOct * float(k);
        }
        if (vibOct != 0.0f) {
            const float fade = tone.vibratoDelay > 0.0f ? std::min(t0 / tone.vibratoDelay, 1.0f) : 1.0f;
            oct += vibOct * fade * SinCycles(table, vibPhase);
            // Vibrato is read once per block, so its phase advances by a whole block; tremolo
            // below advances per sample.
            vibPhase = Frac(vibPhase + tone.vibratoHz * invSr * float(kBlock));
        }
        const float freq = oct != 0.0f ? base * FastExp2(oct) : base;
        // The cap keeps the pitch below half the sample rate, and lets a single subtraction wrap
        // the phase.
        const float dt = std::min(std::max(freq, 0.0f) * invSr, 0.49f);
        const float d = std::clamp(tone.duty + (dutyEnd - tone.duty) * u0, 0.02f, 0.98f);
        // At d = 0.25 the pulse's mean is -0.5 and the scale 2/3, so the levels 1 and -1 become 1
        // and -1/3, which average to zero over a cycle.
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
                    if (dt > 0.0f) {
                        v += PolyBlep(phase, dt);
                        // Shifting the phase by 1 - d puts the falling edge at 0, where PolyBlep
                        // expects it; the sign is reversed because this edge falls.
                        v -= PolyBlep(Frac(phase + 1.0f - d), dt);
                    }
                    // A narrow pulse carries DC: remove it so layers sum cleanly, and rescale into [-1, 1].
                    v = (v - pulseDc) * pulseScale;
                    break;
                case Wave::Saw:
                    v = 2.0f * phase - 1.0f;
                    if (dt > 0.0f) v -= PolyBlep(phase, dt);
                    break;
                case Wave::Triangle:
                    v = phase < 0.25f ? 4.0f * phase
                                      : (phase < 0.75f ? 2.0f - 4.0f * phase : 4.0f * phase - 4.0f);
                    break;
                case Wave::Noise:
                default:
                    // A positive frequency sets how often a new random value is reached, with
                    // straight lines between: 2205 Hz at a rate of 22050 takes ten samples per
                    // value. Otherwise each sample is a fresh one.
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
                // The input must be kept before `v` takes the output, because the filter works on
                // the difference between successive inputs.
                hpX = v;
                v = hpY;
            }
            float amp = tone.env.Level(float(i) * invSr, tone.gate);
            if (tremolo) {
                // Tremolo only lowers the level: a depth of 0.4 swings between 0.6 and 1.
                amp *= 1.0f - tone.tremoloDepth * (0.5f + 0.5f * SinCycles(table, tremPhase));
                tremPhase = Frac(tremPhase + tone.tremoloHz * invSr);
            }
            out[size_t(i)] = v * amp * tone.gain;
        }
    }
    return out;
}

Signal Synth::Render(const std::vector<Tone>& layers) const {
    // Hashes the grouping; the Render calls below add the tones themselves.
    if (trace_) trace_->hash.Add("Layers").Add(std::uint64_t(layers.size()));
    Signal out;
    for (const Tone& layer : layers) MixAt(out, Render(layer), 0, 1.0f, false);
    return out;
}

void Synth::Mix(Signal& dst, const Signal& src, float atSeconds, float gain, bool wrap) const {
    if (trace_) {
        // Signals rendered under a trace are empty and their recipe is already hashed, so just the
        // placement is added here.
        trace_->hash.Add("Mix").Add(atSeconds).Add(gain).Add(wrap);
        return;
    }
    // Samples returns 0 for negative times, so the magnitude is converted and the sign put back:
    // -0.5 s at 22050 becomes -11025.
    const long offset = atSeconds >= 0.0f ? long(Samples(atSeconds)) : -long(Samples(-atSeconds));
    MixAt(dst, src, offset, gain, wrap);
}

float Synth::StepSeconds(const Track& track) {
    const float bpm = track.bpm > 0.0f ? track.bpm : 120.0f;
    const int spb = track.stepsPerBeat > 0 ? track.stepsPerBeat : 4;
    // At 120 bpm with 4 steps per beat a step lasts 0.125 s.
    return 60.0f / (bpm * float(spb));
}

float Synth::LoopFrequency(float hz, float seconds) {
    if (!(seconds > 0.0f)) return hz;
    // Rounds to whole cycles, at least one, so the wave meets itself where the loop joins: 100.3
    // Hz over 2 s is 200.6 cycles, becomes 201, and returns 100.5 Hz.
    const float cycles = std::max(1.0f, std::round(hz * seconds));
    return cycles / seconds;
}

Signal Synth::RenderTrack(const Track& track, bool loop) const {
    // Kept fractional and rounded only at each note's offset, so rounding errors do not add up
    // along the track.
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
    // A loop has its full length from the start, so tails can wrap to its beginning; a one-shot
    // starts empty and gets its length from what is mixed in.
    const size_t length = loop ? size_t(std::lround(stepSamples * std::max(track.lengthSteps, 0))) : 0;
    Signal master(length, 0.0f);
    if (loop && length == 0) return master;

    for (const Voice& voice : track.voices) {
        const bool echo = voice.echoSteps > 0.0f && voice.echoFeedback > 0.0f && voice.echoTaps > 0;
        Signal own;
        // An echoing voice needs a buffer of its own, or the echo would also repeat the voices
        // already in the master.
        if (echo) own.assign(length, 0.0f);
        Signal& target = echo ? own : master;

        // Music repeats itself: each distinct (pitch, length) is rendered once and mixed wherever it plays.
        std::map<std::pair<int, int>, Signal> cache;
        for (const Note& note : voice.notes) {
            // Notes of an unpitched voice share one key, since their pitch and length do not alter
            // the sound. The cache lives per voice because the key does not say which layers were
            // rendered.
            const std::pair<int, int> key =
                voice.pitched ? std::make_pair(note.pitch, note.length) : std::make_pair(0, 0);
            auto it = cache.find(key);
            if (it == cache.end()) {
                std::vector<Tone> layers = voice.layers;
                if (voice.pitched) {
                    // Layers are written as if for A at 440 Hz, note 69: note 81 doubles their
                    // frequencies, glide points included, while filter cutoffs stay as they are.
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
            // Swing delays odd steps by a fraction of a step. The abs is needed because -1 % 2 is
            // -1 in C++.
            const double swing = (std::abs(note.step) % 2 == 1) ? double(track.swing) : 0.0;
            // With 2756.25 samples per step and a swing of 0.2, step 3 starts at 3.2 steps, sample
            // 8820.
            const long offset = long(std::lround((double(note.step) + swing) * stepSamples));
            MixAt(target, it->second, offset, voice.gain * note.velocity, loop);
        }
        if (echo) {
            Echo(own, voice.echoSteps * stepSeconds, voice.echoFeedback, voice.echoTaps, loop);
            MixAt(master, own, 0, 1.0f, loop);
        }
    }
    // The drive comes first, since clipping changes the level that Normalize then sets.
    if (track.drive > 0.0f) SoftClip(master, track.drive);
    Normalize(master, track.peak);
    return master;
}

ClipRef Synth::MakeClip(std::string name, const Signal& s) const {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate_;
    clip->samples.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // Scaling by 32767 on both sides keeps the range symmetric, so -32768 does not occur.
        const float v = std::clamp(s[i], -1.0f, 1.0f) * 32767.0f;
        // The cast cuts towards zero, so half is added to the magnitude to round to nearest: -2.7
        // becomes -3.
        clip->samples[i] = std::int16_t(v >= 0.0f ? int(v + 0.5f) : -int(0.5f - v));
    }
    return clip;
}

float Synth::MidiToHz(float note) {
    // Equal temperament around note 69: twelve notes down, note 57, gives 220 Hz.
    return 440.0f * float(std::exp2((double(note) - 69.0) / 12.0));
}

}  // namespace engine
