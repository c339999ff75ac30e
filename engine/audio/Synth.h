#pragma once
// Small deterministic synthesiser. The game ships no sound files: every effect and music loop is
// rendered from these parts, so the same sample rate always gives the same samples.
//
// A synthesiser made with a RecipeTrace renders nothing: every call only adds itself and its
// arguments to the trace's fingerprint and gives back silence (an empty signal). Running a clip's
// recipe that way costs next to nothing and names exactly what the clip is made of, so a cache of
// rendered clips can tell a clip that changed from one that did not. Everything that shapes samples
// goes through a Synth call for that reason; change how a call renders and raise kVersion.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Fnv1a.h"

namespace engine {

/// Mono float samples, nominally in [-1, 1].
using Signal = std::vector<float>;

/// Oscillator waveforms.
enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// Attack-decay-sustain-release envelope: linear attack, decay and release fall fast then ease out.
struct Adsr {
    float attack = 0.002f;  ///< seconds from 0 to full level
    float decay = 0.1f;     ///< seconds from full level down to the sustain level
    float sustain = 1.0f;   ///< level held while the gate is open, in [0, 1]
    float release = 0.05f;  ///< seconds from the level at gate close down to 0

    /// Level at `t` seconds while the gate is open.
    float Held(float t) const {
        if (t < attack) return t / attack;
        if (t < attack + decay) {
            const float u = 1.0f - (t - attack) / decay;
            return sustain + (1.0f - sustain) * u * u;
        }
        return sustain;
    }
    /// Level at `t` seconds of a note whose gate is held for `gate` seconds.
    float Level(float t, float gate) const {
        if (t < 0.0f) return 0.0f;
        if (t < gate) return Held(t);
        if (t >= gate + release) return 0.0f;
        const float u = 1.0f - (t - gate) / release;
        return Held(gate) * u * u;
    }
};

/// A corner of a pitch glide: the frequency reached at a time.
struct PitchPoint {
    float time = 0.0f;  ///< seconds from the start of the sound
    float freq = 0.0f;  ///< Hz
};

/// One oscillator voice: waveform, pitch path, envelope and colour. All times are seconds.
struct Tone {
    Wave wave = Wave::Sine;         ///< oscillator shape
    float freq = 440.0f;            ///< start pitch in Hz; for noise the rate of new values (0 = white)
    float freqEnd = 0.0f;           ///< pitch at the end of the sweep; 0 keeps `freq`
    float sweepTime = 0.0f;         ///< length of the exponential sweep; 0 = the whole sound
    std::vector<PitchPoint> glide;  ///< if set, replaces the sweep by an exponential slide through these
    float stepTime = 0.0f;          ///< period of stair-step pitch jumps; 0 = none
    float stepRatio = 1.0f;         ///< pitch factor applied at each jump
    int stepCount = 0;              ///< number of jumps; 0 = unlimited
    float vibratoHz = 0.0f;         ///< vibrato rate
    float vibratoDepth = 0.0f;      ///< vibrato depth in semitones
    float vibratoDelay = 0.0f;      ///< vibrato fades in over this long
    float tremoloHz = 0.0f;         ///< amplitude wobble rate
    float tremoloDepth = 0.0f;      ///< amplitude wobble depth in [0, 1]
    float duty = 0.5f;              ///< square pulse width at the start
    float dutyEnd = -1.0f;          ///< pulse width at the end; negative keeps `duty`
    float phase = 0.0f;             ///< start phase in cycles
    float gate = 0.1f;              ///< time the note is held; the release follows
    Adsr env;                       ///< amplitude envelope
    float gain = 1.0f;              ///< output level
    float lowPass = 0.0f;           ///< one-pole low-pass cutoff in Hz at the start; 0 = off
    float lowPassEnd = 0.0f;        ///< cutoff at the end; 0 keeps `lowPass`
    float highPass = 0.0f;          ///< one-pole high-pass cutoff in Hz; 0 = off
    std::uint32_t seed = 1;         ///< noise seed
};

/// A note of a sequence. Steps are the sequencer's time unit.
struct Note {
    int pitch = 60;         ///< MIDI note number (69 = A4 = 440 Hz)
    int step = 0;           ///< start step
    int length = 1;         ///< length in steps
    float velocity = 1.0f;  ///< level factor
};

/// Order in which an arpeggio walks the tones of a chord.
enum class ArpOrder { Up, Down, UpDown };

/// An instrument and what it plays.
struct Voice {
    std::vector<Tone> layers;   ///< summed per note; pitched voices map each layer's 440 Hz onto the note
    std::vector<Note> notes;    ///< what to play
    float gain = 1.0f;          ///< voice level
    bool pitched = true;        ///< false for drums: layers play as written, note pitch and length ignored
    float legato = 0.9f;        ///< fraction of a note's length the gate stays open
    float echoSteps = 0.0f;     ///< echo delay in steps; 0 = no echo
    float echoFeedback = 0.0f;  ///< level of each repeat relative to the previous
    int echoTaps = 3;           ///< number of repeats
};

/// A piece of music: voices on a step grid at a tempo.
struct Track {
    float bpm = 120.0f;         ///< beats per minute
    int stepsPerBeat = 4;       ///< grid resolution
    int lengthSteps = 64;       ///< loop length in steps
    float swing = 0.0f;         ///< delay of every odd step, as a fraction of a step
    float drive = 1.0f;         ///< soft-clip drive on the mix
    float peak = 0.8f;          ///< peak level of the finished mix
    std::vector<Voice> voices;  ///< instruments
};

/// What a recipe asks of a synthesiser, gathered without rendering (see the top of this file).
struct RecipeTrace {
    Fnv1a hash;       ///< every call and its arguments, in order
    double work = 0;  ///< about how many samples rendering the calls would compute
};

/// Renders tones, sequences and effects at one sample rate.
class Synth {
public:
    /// Raise when a change to the rendering makes the same calls give other samples: rendered clips
    /// kept from an older version are then made again.
    static constexpr std::uint32_t kVersion = 1;

    /// A synthesiser at `sampleRate` samples per second (a non-positive rate falls back to 22050).
    explicit Synth(int sampleRate);
    /// A synthesiser that renders nothing and writes every call into `trace` instead.
    Synth(int sampleRate, RecipeTrace& trace);

    /// Samples per second.
    int SampleRate() const { return sampleRate_; }
    /// Number of samples in `seconds`, rounded.
    int Samples(float seconds) const;

    /// Renders one tone: its gate plus its release.
    Signal Render(const Tone& tone) const;
    /// Renders several tones starting together, summed.
    Signal Render(const std::vector<Tone>& layers) const;

    /// Adds `src` times `gain` into `dst` from `atSeconds`; grows `dst`, or wraps around it when `wrap`.
    void Mix(Signal& dst, const Signal& src, float atSeconds, float gain = 1.0f, bool wrap = false) const;
    /// One-pole low-pass; `wrap` starts from the state the loop's end leaves so a loop stays seamless.
    void LowPass(Signal& s, float cutoffHz, bool wrap = false) const;
    /// One-pole high-pass; `wrap` as for LowPass.
    void HighPass(Signal& s, float cutoffHz, bool wrap = false) const;
    /// Feed-forward echo of `taps` repeats; grows the signal for the tail unless `wrap`.
    void Echo(Signal& s, float delaySeconds, float feedback, int taps, bool wrap = false) const;
    /// Renders a track; a loop has exactly the track's length with every overhanging tail wrapped to the
    /// start.
    Signal RenderTrack(const Track& track, bool loop) const;
    /// Length of one step of `track` in seconds.
    static float StepSeconds(const Track& track);
    /// Nearest frequency that fits a whole number of cycles in `seconds` (for seamless drones).
    static float LoopFrequency(float hz, float seconds);

    /// Multiplies every sample by `gain`.
    void Gain(Signal& s, float gain) const;
    /// Smooth saturation: `drive` scales the input, the output stays within (-1, 1).
    void SoftClip(Signal& s, float drive = 1.0f) const;
    /// Scales so the largest magnitude equals `peak`; a silent signal is left alone.
    void Normalize(Signal& s, float peak) const;
    /// Largest magnitude.
    static float Peak(const Signal& s);
    /// Root mean square.
    static float Rms(const Signal& s);
    /// Drops the trailing samples quieter than `threshold`.
    void TrimTail(Signal& s, float threshold) const;
    /// Linear fade to zero over the last `seconds`.
    void FadeOut(Signal& s, float seconds) const;
    /// Quantises to 16 bits and wraps the result as a named clip.
    ClipRef MakeClip(std::string name, const Signal& s) const;

    /// Frequency in Hz of a MIDI note number.
    static float MidiToHz(float note);
    /// Parses "C5:2 E5 G5+B5:4 -:2 72": note names or numbers, '+' stacks a chord, '-' rests, ':n' sets the
    /// length in steps (kept for later tokens). An unreadable token gives an empty sequence.
    static std::vector<Note> Notes(std::string_view text, int startStep = 0);
    /// Parses a drum line "X.x.o...": X loud, x normal, o ghost, '.' or '-' rest; spaces and '|' are ignored.
    static std::vector<Note> Beat(std::string_view pattern, int startStep = 0);
    /// Breaks each chord (notes sharing a start step) into a run of `rate`-step notes over its length.
    static std::vector<Note> Arpeggio(const std::vector<Note>& chords, int rate,
                                      ArpOrder order = ArpOrder::Up, int octaves = 1);
    /// Shifts every note by `semitones` and `steps`.
    static std::vector<Note> Shift(std::vector<Note> notes, int semitones, int steps = 0);
    /// Appends `more` to `notes`.
    static void Append(std::vector<Note>& notes, const std::vector<Note>& more);

    /// Bass drum: a falling sine thump with a noise click.
    static std::vector<Tone> Kick(float punch = 1.0f);
    /// Snare: bright noise over a short tonal body.
    static std::vector<Tone> Snare(std::uint32_t seed = 7);
    /// Hi-hat from high-passed noise; `open` rings longer.
    static std::vector<Tone> Hat(bool open = false, std::uint32_t seed = 11);

private:
    int sampleRate_;
    RecipeTrace* trace_ = nullptr;  // set: record the calls, render nothing
};

}  // namespace engine
