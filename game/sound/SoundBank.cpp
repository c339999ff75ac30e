/*
 * Synthesises the game's effects and music from code and sorts the finished clips into a
 * SoundBank. Small builders make tones, voices and tracks; the recipe functions render them
 * through a Synth, and SoundRecipes pairs each function with a name. Names are the link between
 * the two ends: SoundBank::From looks clips up by the field names in VEXMOOR_EFFECT_CLIPS and by
 * kTracks, so a recipe and its field must be spelled alike. A ClipBuild runs the recipes later, so
 * they keep no shared mutable state.
 */
#include "game/sound/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/audio/ClipBuild.h"
#include "engine/audio/Synth.h"

using engine::Adsr;
using engine::ArpOrder;
using engine::ClipRef;
using engine::Note;
using engine::PitchPoint;
using engine::Signal;
using engine::Synth;
using engine::Tone;
using engine::Track;
using engine::Voice;
using engine::Wave;

namespace {

// ---------------------------------------------------------------------------------------------------------------
// Building blocks

// A struck sound: quick attack, falls to silence over `decay`.
Tone Perc(Wave wave, float hz, float decay, float gain, float attack = 0.001f) {
    Tone t;
    t.wave = wave;
    t.freq = hz;
    // The gate spans attack and decay together, so the tone is let go just as its envelope reaches
    // the zero sustain. A decay of 0.045 s with the default attack gives a gate of 0.046 s.
    t.gate = attack + decay;
    t.env = Adsr{attack, decay, 0.0f, 0.01f};
    t.gain = gain;
    return t;
}

// A held sound with its own envelope.
Tone Held(Wave wave, float hz, float gate, Adsr env, float gain) {
    Tone t;
    t.wave = wave;
    t.freq = hz;
    t.gate = gate;
    t.env = env;
    t.gain = gain;
    return t;
}

// The With helpers take a Tone by value and return the changed copy, so calls nest and the
// caller's tone stays as it was. Leaving out sweepTime sets it back to 0.
Tone WithSweep(Tone t, float freqEnd, float sweepTime = 0.0f) {
    t.freqEnd = freqEnd;
    t.sweepTime = sweepTime;
    return t;
}

// Writes all three filter fields, so a second call replaces the first one completely and an
// omitted cutoff goes back to 0. To change a single cutoff on a finished tone, assign the field,
// as ChickenDie does with squeak.lowPass.
Tone WithFilter(Tone t, float lowPass, float highPass = 0.0f, float lowPassEnd = 0.0f) {
    t.lowPass = lowPass;
    t.highPass = highPass;
    t.lowPassEnd = lowPassEnd;
    return t;
}

Tone WithSeed(Tone t, std::uint32_t seed) {
    t.seed = seed;
    return t;
}

// One-shots: drop the silent tail, avoid an end click, and sit at a chosen loudness.
Signal Finish(const Synth& synth, Signal s, float peak) {
    // The order matters: the fade has to land on the end that trimming leaves, and normalising
    // comes last so that the final peak is the requested one. Loops must not come through here,
    // since trimming would change their length and fading would open a gap at the seam.
    synth.TrimTail(s, 2e-4f);
    synth.FadeOut(s, 0.004f);
    synth.Normalize(s, peak);
    return s;
}

// An explosion: falling rumble, a bright crack on top and a sub thump underneath.
Signal Explosion(const Synth& synth, float length, float rumbleHz, float thumpHz, std::uint32_t seed) {
    // Only the rumble and the thump scale with length; the crack keeps its 0.14 s decay. For a
    // length of 1.4 the rumble decays over 1.4 s and the thump over 0.63 s.
    Tone rumble = Perc(Wave::Noise, rumbleHz, length, 1.0f, 0.003f);
    rumble = WithFilter(WithSweep(rumble, 90.0f), 5000.0f, 0.0f, 350.0f);
    rumble.seed = seed;
    Tone crack = WithFilter(Perc(Wave::Noise, 0.0f, 0.14f, 0.5f), 0.0f, 1500.0f);
    // One call uses up two seeds, seed and seed + 1, so that crack and rumble are different noise.
    // BossDie's first variant therefore spaces its blasts' seeds by two.
    crack.seed = seed + 1;
    const Tone thump = WithSweep(Perc(Wave::Sine, thumpHz, length * 0.45f, 0.9f, 0.002f), 32.0f);
    Signal s = synth.Render(std::vector<Tone>{rumble, crack, thump});
    // The three gains add up to 2.4, so the layers can exceed full scale together. The soft clip
    // rounds those peaks; callers set the final loudness afterwards.
    synth.SoftClip(s, 2.0f);
    return s;
}

// Small bright crackles scattered over [from, to) seconds, for debris.
void Debris(const Synth& synth, Signal& s, int count, float from, float to, float gain, std::uint32_t seed) {
    // A small linear congruential generator, local to the call. Its unsigned arithmetic wraps by
    // definition, so one seed gives the same scatter on every run and no state is shared between
    // threads.
    std::uint32_t h = seed * 747796405u + 2891336453u;
    for (int i = 0; i < count; ++i) {
        h = h * 1664525u + 1013904223u;
        // The shift leaves 24 bits, which a float holds exactly, and dividing by 2^24 puts u in
        // [0, 1).
        const float u = float(h >> 8) / 16777216.0f;
        // Each crackle falls at a random point of its own slot, so they neither bunch up nor tick
        // evenly. With 6 crackles from 0.04 to 0.4 s a slot is 0.06 s wide; i = 2 and u = 0.5 give
        // 0.19 s.
        const float at = from + (to - from) * (float(i) + u) / float(count);
        // The same u also stretches the decay, from 12 ms up to 32 ms. The gain sinks with i: the
        // last of six plays at about 0.58 of the first one's.
        Tone pop =
            WithFilter(Perc(Wave::Noise, 0.0f, 0.012f + 0.02f * u, gain * (1.0f - 0.5f * float(i) / count)),
                       0.0f, 2500.0f);
        pop.seed = seed + std::uint32_t(i) * 13u;
        synth.Mix(s, synth.Render(pop), at);
    }
}

// Evenly spaced copies around a loop: the shots' tails wrap to the start, so the loop has no seam.
Signal ShotLoop(const Synth& synth, const std::vector<Signal>& shots, float period, int count) {
    // The buffer is made exactly count periods long before anything is mixed in, 0.48 s for eight
    // shots 0.06 s apart, and what runs over the end wraps. shots must not be empty, because its
    // size is the divisor below. With two alternating shots count has to be even, or the same shot
    // plays twice in a row across the seam.
    Signal loop(size_t(synth.Samples(period * float(count))), 0.0f);
    for (int i = 0; i < count; ++i)
        synth.Mix(loop, shots[size_t(i) % shots.size()], period * float(i), 1.0f, true);
    return loop;
}

// ---------------------------------------------------------------------------------------------------------------
// Music helpers

// Plays `rhythm` (one symbol per step, repeated over each chord) on the tones of `chords`: R root, 3 middle
// tone, 5 top tone, O root an octave up, C the whole chord; '.' holds the previous symbol.
std::vector<Note> FromChords(const std::vector<Note>& chords, std::string_view rhythm, int transpose = 0,
                             float velocity = 1.0f) {
    std::vector<Note> out;
    // One pass handles one chord: a run of neighbouring notes with the same step. A chord's notes
    // must therefore stand together in the list; i then jumps past the run.
    for (size_t i = 0; i < chords.size();) {
        size_t j = i;
        std::vector<int> tones;
        while (j < chords.size() && chords[j].step == chords[i].step)
            tones.push_back(chords[j++].pitch + transpose);
        // After sorting, R, 3 and 5 go by height and not by the order the chord was written in.
        // A2+C3+E3 gives R = A2, 3 = C3 and 5 = E3.
        std::sort(tones.begin(), tones.end());
        const int start = chords[i].step;
        // The first note's length stands for the whole chord.
        const int length = chords[i].length;
        for (int s = 0; s < length; ++s) {
            // The pattern starts afresh at every chord, so a 32-step chord plays a 16-symbol
            // pattern twice. An empty rhythm would divide by zero.
            const char c = rhythm[size_t(s) % rhythm.size()];
            // Dots after a symbol are already counted in its hold. A pattern that opens with dots
            // is silent until its first symbol.
            if (c == '.') continue;
            int hold = 1;
            while (s + hold < length && rhythm[size_t(s + hold) % rhythm.size()] == '.') ++hold;
            // A hold stops at the chord's end and is not carried into the next chord.
            // "R..R..R.O..O.5.." gives holds of 3, 3, 2, 3, 2 and 3 steps, 16 in all.
            const auto add = [&](int pitch) { out.push_back(Note{pitch, start + s, hold, velocity}); };
            switch (c) {
                case 'R':
                    add(tones.front());
                    break;
                case '3':
                    add(tones[std::min<size_t>(1, tones.size() - 1)]);
                    // The index is clamped, so a chord of two tones answers 5 with its upper tone
                    // instead of reading past the end.
                    break;
                case '5':
                    add(tones[std::min<size_t>(2, tones.size() - 1)]);
                    break;
                case 'O':
                    // Pitches count semitones, so 12 is one octave.
                    add(tones.front() + 12);
                    break;
                case 'C':
                    for (int p : tones) add(p);
                    break;
                // Any other symbol is a rest: nothing is added, and the dots after it stay silent
                // too.
                default:
                    break;
            }
        }
        i = j;
    }
    return out;
}

// `bars` bars of a 16-step drum line; every `fillEvery`-th bar plays `fill` instead.
std::vector<Note> Drums(std::string_view bar, int bars, std::string_view fill = {}, int fillEvery = 0) {
    std::string line;
    // Bars count from 1, so fillEvery = 8 over 16 bars puts the fill in bars 8 and 16, at the end
    // of a phrase. The fillEvery > 0 test must come first, since the default of 0 would be a
    // division by zero. Both patterns need 16 symbols, or every later bar shifts against the other
    // voices.
    for (int b = 1; b <= bars; ++b)
        line += (fillEvery > 0 && b % fillEvery == 0 && !fill.empty()) ? fill : bar;
    return Synth::Beat(line);
}

Voice DrumVoice(std::vector<Tone> kit, std::vector<Note> hits, float gain) {
    Voice v;
    v.layers = std::move(kit);
    v.notes = std::move(hits);
    v.gain = gain;
    // A kit keeps the frequencies written in its tones; hits carry timing and accent, not a pitch
    // to transpose to.
    v.pitched = false;
    return v;
}

Voice PitchedVoice(std::vector<Tone> layers, std::vector<Note> notes, float gain, float legato = 0.9f) {
    Voice v;
    v.layers = std::move(layers);
    v.notes = std::move(notes);
    v.gain = gain;
    v.legato = legato;
    return v;
}

// The delay is in steps, so it follows the tempo: 3 steps at 128 bpm and four steps a beat are
// about 0.35 s.
Voice WithEcho(Voice v, float steps, float feedback, int taps = 3) {
    v.echoSteps = steps;
    v.echoFeedback = feedback;
    v.echoTaps = taps;
    return v;
}

float Cents(float cents) {
    // Returns a frequency near A4, not a ratio, for use as a layer's freq. 1200 cents make an
    // octave: Cents(0) is 440 Hz and Cents(7) about 441.8 Hz.
    return 440.0f * std::exp2(cents / 1200.0f);
}

// Instruments: pitched layers are written at A4 = 440 Hz and transposed onto each note.
std::vector<Tone> PulseLead(float duty = 0.25f) {
    Tone pulse =
        WithFilter(Held(Wave::Square, 440.0f, 0.2f, Adsr{0.005f, 0.12f, 0.65f, 0.08f}, 0.8f), 5000.0f);
    pulse.duty = duty;
    pulse.vibratoHz = 5.5f;
    pulse.vibratoDepth = 0.12f;
    // The delay keeps quick notes straight and lets held ones sing. A one-step note at 128 bpm
    // lasts 0.117 s and is let go before the vibrato begins.
    pulse.vibratoDelay = 0.15f;
    Tone body =
        WithFilter(Held(Wave::Saw, Cents(7.0f), 0.2f, Adsr{0.005f, 0.12f, 0.6f, 0.08f}, 0.3f), 3500.0f);
    return {pulse, body};
}

std::vector<Tone> SawLead() {
    Tone a = WithFilter(Held(Wave::Saw, Cents(-8.0f), 0.2f, Adsr{0.005f, 0.1f, 0.75f, 0.1f}, 0.55f), 4000.0f);
    a.vibratoHz = 6.0f;
    a.vibratoDepth = 0.15f;
    a.vibratoDelay = 0.2f;
    // Copied after the vibrato is set, so both saws swing together and differ only in tuning. They
    // sit 8 cents either side of A4, about 438.0 and 442.0 Hz, which thickens the sound without
    // pulling it off pitch.
    Tone b = a;
    b.freq = Cents(8.0f);
    // A layer keeps its ratio to 440 Hz when a note is transposed, so 880 sounds an octave above
    // the written note.
    Tone top = Held(Wave::Square, 880.0f, 0.2f, Adsr{0.005f, 0.1f, 0.6f, 0.1f}, 0.15f);
    return {a, b, top};
}

std::vector<Tone> Flute() {
    Tone t = Held(Wave::Triangle, 440.0f, 0.2f, Adsr{0.03f, 0.1f, 0.8f, 0.12f}, 0.9f);
    t.vibratoHz = 5.0f;
    t.vibratoDepth = 0.18f;
    t.vibratoDelay = 0.2f;
    Tone breath = Held(Wave::Sine, 880.0f, 0.2f, Adsr{0.04f, 0.1f, 0.6f, 0.1f}, 0.2f);
    return {t, breath};
}

std::vector<Tone> Marimba() {
    Tone body = Perc(Wave::Sine, 440.0f, 0.28f, 1.0f);
    // Perc's release of 0.01 s would cut off a note let go before its decay is over; the longer
    // one lets the bar ring out.
    body.env.release = 0.15f;
    // A partial at 3.93 times the note, about 1729 Hz at A4. It is gone within 0.05 s, so it
    // colours the strike and leaves the tail to the body.
    Tone bar = Perc(Wave::Sine, 440.0f * 3.93f, 0.05f, 0.25f);
    bar.env.release = 0.05f;
    return {body, bar};
}

std::vector<Tone> Pluck(float duty, float decay) {
    Tone t = WithFilter(Perc(Wave::Square, 440.0f, decay, 1.0f), 4500.0f);
    t.duty = duty;
    // Longer than Perc's own release, for the same reason as in Marimba.
    t.env.release = 0.08f;
    return {t};
}

std::vector<Tone> RoundBass() {
    Tone tri = Held(Wave::Triangle, 440.0f, 0.2f, Adsr{0.003f, 0.12f, 0.6f, 0.05f}, 1.0f);
    Tone edge = WithFilter(Held(Wave::Square, 440.0f, 0.2f, Adsr{0.003f, 0.1f, 0.4f, 0.05f}, 0.45f), 700.0f);
    return {tri, edge};
}

std::vector<Tone> DriveBass() {
    Tone saw = WithFilter(Held(Wave::Saw, 440.0f, 0.2f, Adsr{0.002f, 0.08f, 0.7f, 0.04f}, 0.8f), 1100.0f);
    // 220 Hz is half the reference, so this layer sounds an octave below the written note: a bass
    // note at 98 Hz gets a 49 Hz layer under it.
    Tone sub = Held(Wave::Square, 220.0f, 0.2f, Adsr{0.002f, 0.08f, 0.7f, 0.04f}, 0.4f);
    sub = WithFilter(sub, 400.0f);
    return {saw, sub};
}

std::vector<Tone> Pad(float cutoff) {
    // The slow attack and the 0.3 s release let neighbouring chords overlap, which hides the
    // change between them. The second saw is a copy with the opposite detune, so the pair stays
    // centred on the note.
    Tone a = WithFilter(Held(Wave::Saw, Cents(-10.0f), 0.2f, Adsr{0.08f, 0.3f, 0.7f, 0.3f}, 0.5f), cutoff);
    Tone b = a;
    b.freq = Cents(10.0f);
    return {a, b};
}

Track NewTrack(float bpm, int bars) {
    Track t;
    t.bpm = bpm;
    t.stepsPerBeat = 4;
    // Four steps to a beat make 16 steps a 4/4 bar. 16 bars are 256 steps, or 30 s at 128 bpm.
    // Each voice's notes have to be written to this length by hand; nothing here checks that they
    // add up.
    t.lengthSteps = bars * 16;
    t.drive = 1.2f;
    t.peak = 0.72f;
    return t;
}

// ---------------------------------------------------------------------------------------------------------------
// Music: each track is a seamless loop.

Track HomeTrack() {
    // C major, bouncy and bright: the first thing the player hears.
    Track t = NewTrack(128.0f, 16);
    // Four one-bar chords. Played twice they cover bars 1 to 8; the list below adds six one-bar
    // chords and a two-bar C, which makes 16.
    const std::string verse = "C3+E3+G3:16 A2+C3+E3:16 F2+A2+C3:16 G2+B2+D3:16 ";
    const auto chords = Synth::Notes(verse + verse +
                                     "F2+A2+C3:16 G2+B2+D3:16 E2+G2+B2:16 A2+C3+E3:16 "
                                     "F2+A2+C3:16 G2+B2+D3:16 C3+E3+G3:32");
    // A length after a colon carries over to the notes behind it, and the bar lines take no time.
    // The first bar is 2 + 2 + 4 + 2 + 2 + 4 = 16 steps. The phrase is three bars long and is
    // completed by a different fourth bar each time.
    const std::string a = "E5:2 G5 C6:4 B5:2 G5 E5:4 | A5:2 C6 E6:4 D6:2 C6 A5:4 | F5:2 A5 C6 A5 G5:4 F5 | ";
    const auto lead =
        Synth::Notes(a + "G5:3 A5:1 B5:2 D6 G5:8 | " + a +
                     "D6:2 C6 B5 D6 C6:8 | "
                     "A5:4 C6 F6 E6:2 D6 | D6:4 B5 G5 A5:2 B5 | G5:4 B5 E6:6 D6:2 | C6:4 B5:2 A5 E5:8 | "
                     "F5:2 A5 C6 F6 E6:4 C6 | D6:2 B5 G5 B5 D6:4 F6 | E6:12 D6:2 C6 | C6:8 -:8");
    t.voices.push_back(PitchedVoice(PulseLead(), lead, 0.5f));
    // Over C3+E3+G3 this plays C3, G3, C4, G3, four steps each.
    t.voices.push_back(PitchedVoice(RoundBass(), FromChords(chords, "R...5...O...5..."), 0.55f));
    t.voices.push_back(WithEcho(
        PitchedVoice(Marimba(), Synth::Arpeggio(Synth::Shift(chords, 24), 2, ArpOrder::UpDown), 0.22f), 3,
        0.3f));
    t.voices.push_back(DrumVoice(Synth::Kick(), Drums("X.......X.......", 16), 0.7f));
    t.voices.push_back(
        DrumVoice(Synth::Snare(), Drums("....X.......X...", 16, "....X...X.x.XxXx", 8), 0.35f));
    t.voices.push_back(DrumVoice(Synth::Hat(), Drums("x.o.x.o.x.o.x.o.", 16), 0.2f));
    return t;
}

Track MapTrack() {
    // F major, swung and airy: a flute wandering over marimba while the player picks a level.
    Track t = NewTrack(92.0f, 8);
    t.swing = 0.3f;
    const auto chords = Synth::Notes(
        "F3+A3+C4:16 D3+F3+A3:16 Bb2+D3+F3:16 C3+E3+G3:16 F3+A3+C4:16 A2+C3+E3:16 Bb2+D3+F3:16 C3+E3+G3:16");
    // Written an octave above where it sounds; the flute voice shifts it down by 12. The
    // eight-step rest at the end leaves a breath before the loop comes round.
    const auto lead = Synth::Notes(
        "C6:6 A5:2 F5:4 G5 | A5:6 F5:2 D5:4 E5 | F5:4 G5:2 A5 Bb5:4 D6 | C6:8 G5:4 E5 | "
        "F5:4 A5 C6 F6 | E6:6 C6:2 A5:8 | D6:4 C6:2 Bb5 A5:4 G5 | G5:8 -:8");
    t.voices.push_back(WithEcho(PitchedVoice(Flute(), Synth::Shift(lead, -12), 0.5f), 3, 0.25f, 2));
    t.voices.push_back(
        PitchedVoice(RoundBass(), FromChords(Synth::Shift(chords, -12), "R.......5...3..."), 0.5f));
    t.voices.push_back(PitchedVoice(Pad(900.0f), chords, 0.22f, 1.0f));
    t.voices.push_back(
        WithEcho(PitchedVoice(Marimba(), Synth::Arpeggio(Synth::Shift(chords, 12), 3, ArpOrder::Up, 2), 0.2f),
                 2, 0.3f));
    t.voices.push_back(DrumVoice(Synth::Kick(0.8f), Drums("X.........X.....", 8), 0.5f));
    t.voices.push_back(DrumVoice(Synth::Snare(9), Drums("........o.......", 8), 0.25f));
    t.voices.push_back(DrumVoice(Synth::Hat(false, 13), Drums("o.x.o.x.o.x.o.x.", 8), 0.16f));
    return t;
}

Track BattleTrack1() {
    // D minor, four on the floor.
    Track t = NewTrack(140.0f, 16);
    // The last two bars hold A major, whose C# leads back to the D minor of bar 1, so the harmony
    // asks for the repeat. BattleTrack2, BattleTrack3 and BossTrack end on their dominant chord
    // for the same effect.
    const auto chords = Synth::Notes(
        "D3+F3+A3:16 Bb2+D3+F3:16 C3+E3+G3:16 A2+C#3+E3:16 D3+F3+A3:16 Bb2+D3+F3:16 G2+Bb2+D3:16 "
        "A2+C#3+E3:16 "
        "Bb2+D3+F3:16 C3+E3+G3:16 D3+F3+A3:32 Bb2+D3+F3:16 C3+E3+G3:16 A2+C#3+E3:32");
    const auto lead = Synth::Notes(
        "D5:2 D5:1 F5 A5:2 D6 C6 A5 F5 E5 | F5:2 D5 F5 Bb5:4 A5:2 G5 F5 | E5:2 C5 E5 G5:4 F5:2 E5 C5 | "
        "C#5:4 E5 A5:6 G5:2 | D5:2 D5:1 F5 A5:2 D6 E6 F6 E6 D6 | D6:4 Bb5 F5 D6:2 C6 | Bb5:4 A5:2 G5 D5:4 "
        "G5:2 A5 | "
        "A5:8 C#6:4 E6 | "
        "F6:4 D6:2 Bb5 F6:4 D6 | E6:4 C6:2 G5 E6:4 C6 | D6:2 C6 A5 F5 A5 C6 D6:4 | F6:6 E6:2 D6:8 | "
        "Bb5:2 C6 D6:4 F6 D6 | C6:2 D6 E6:4 G6 E6 | E6:4 C#6 A5 E5 | A5:2 C#6 E6 A6 G6:4 E6");
    t.voices.push_back(PitchedVoice(SawLead(), lead, 0.45f));
    // The chords are dropped an octave for the bass, which then jumps between the lowest tone and
    // its octave every two steps.
    t.voices.push_back(
        PitchedVoice(DriveBass(), FromChords(Synth::Shift(chords, -12), "R.O.R.O.R.O.R.O."), 0.5f));
    t.voices.push_back(
        WithEcho(PitchedVoice(Pluck(0.125f, 0.09f),
                              Synth::Arpeggio(Synth::Shift(chords, 12), 1, ArpOrder::Up, 2), 0.16f),
                 3, 0.25f));
    t.voices.push_back(PitchedVoice(Pad(1200.0f), Synth::Shift(chords, 12), 0.16f, 1.0f));
    t.voices.push_back(DrumVoice(Synth::Kick(), Drums("X...X...X...X...", 16), 0.75f));
    t.voices.push_back(DrumVoice(Synth::Snare(), Drums("....X.......X...", 16, "....X...X.XxXXXX", 8), 0.4f));
    t.voices.push_back(DrumVoice(Synth::Hat(), Drums("xoxoxoxoxoxoxoxo", 16), 0.16f));
    return t;
}

Track BattleTrack2() {
    // E minor, faster, syncopated rock with chord stabs.
    Track t = NewTrack(152.0f, 16);
    const std::string verse = "E3+G3+B3:16 C3+E3+G3:16 D3+F#3+A3:16 B2+D#3+F#3:16 ";
    const auto chords = Synth::Notes(
        verse + verse + "C3+E3+G3:16 D3+F#3+A3:16 E3+G3+B3:32 C3+E3+G3:16 D3+F#3+A3:16 B2+D#3+F#3:32");
    const auto lead = Synth::Notes(
        "E5:3 G5 B5:2 A5:3 G5 F#5:2 | E5:3 G5 C6:2 B5:3 A5 G5:2 | F#5:3 A5 D6:2 C6:3 A5 F#5:2 | D#5:4 F#5 "
        "B5:8 | "
        "E5:3 G5 B5:2 E6:3 D6 B5:2 | C6:3 B5 G5:2 E6:4 C6 | D6:3 C6 A5:2 F#5:4 A5 | B5:4 A5:2 F#5 D#5:8 | "
        "G5:2 A5 B5 C6 E6:4 C6 | F#5:2 A5 D6 E6 F#6:4 D6 | G6:4 F#6:2 E6 B5:4 G5 | E6:12 -:4 | "
        "E6:3 D6 C6:2 G5:3 C6 E6:2 | F#6:3 E6 D6:2 A5:3 D6 F#6:2 | F#6:4 D#6 B5 F#5 | D#6:2 F#6 B6:4 A6 F#6");
    t.voices.push_back(PitchedVoice(PulseLead(0.5f), lead, 0.45f));
    // Groups of 3, 3, 2, 3, 2 and 3 steps push against the straight hi-hat. The stabs below use C,
    // the whole chord, in groups of 3, 3, 4, 3 and 3.
    t.voices.push_back(
        PitchedVoice(DriveBass(), FromChords(Synth::Shift(chords, -12), "R..R..R.O..O.5.."), 0.5f));
    t.voices.push_back(
        PitchedVoice(Pluck(0.3f, 0.16f), FromChords(Synth::Shift(chords, 12), "C..C..C...C..C.."), 0.14f));
    t.voices.push_back(DrumVoice(Synth::Kick(), Drums("X.....X...X.....", 16), 0.75f));
    t.voices.push_back(
        DrumVoice(Synth::Snare(5), Drums("....X.......X...", 16, "....X.......XxXx", 4), 0.42f));
    t.voices.push_back(DrumVoice(Synth::Hat(), Drums("x.x.x.x.x.x.x.x.", 16), 0.18f));
    // A crash at the top of every four-bar phrase.
    std::string crash;
    // Drums puts its fill in the last bar of a group, while the crash belongs to the first, so the
    // line is built by hand. Bars count from 0 here: the hits fall in bars 0, 4, 8 and 12, at
    // steps 0, 64, 128 and 192. Both strings must stay 16 symbols long.
    for (int bar = 0; bar < 16; ++bar) crash += bar % 4 == 0 ? "X..............." : "................";
    t.voices.push_back(DrumVoice(Synth::Hat(true, 17), Synth::Beat(crash), 0.22f));
    return t;
}

Track BattleTrack3() {
    // G minor, heroic, galloping bass under strings.
    Track t = NewTrack(132.0f, 16);
    const auto chords = Synth::Notes(
        "G2+Bb2+D3:16 Eb3+G3+Bb3:16 F2+A2+C3:16 D3+F#3+A3:16 G2+Bb2+D3:16 Eb3+G3+Bb3:16 C3+Eb3+G3:16 "
        "D3+F#3+A3:16 "
        "Eb3+G3+Bb3:16 F2+A2+C3:16 G2+Bb2+D3:32 C3+Eb3+G3:16 D3+F#3+A3:16 G2+Bb2+D3:16 D3+F#3+A3:16");
    const auto lead = Synth::Notes(
        "G5:4 Bb5:2 D6 G6:4 F6:2 D6 | Eb6:4 D6:2 Bb5 G5:4 Bb5 | C6:4 A5:2 F5 A5 C6 F6:4 | F#5:6 A5:2 D6:8 | "
        "G5:4 Bb5:2 D6 G6:4 A6:2 Bb6 | G6:4 Eb6 Bb5 G5 | C6:2 D6 Eb6:4 G6 Eb6 | D6:4 F#6 A6 F#6 | "
        "Bb5:3 Bb5:1 Eb6:4 G6 F6:2 Eb6 | C6:3 C6:1 F6:4 A6 G6:2 F6 | G6:6 F6:2 D6:4 Bb5 | G5:2 A5 Bb5 C6 "
        "D6:8 | "
        "Eb6:4 D6:2 C6 G5:4 C6 | D6:4 C6:2 A5 F#5:4 A5 | G5:4 D6 G6:8 | F#6:4 D6 A5 F#5");
    t.voices.push_back(PitchedVoice(SawLead(), Synth::Shift(lead, -12), 0.45f));
    // The bass takes the chords at their written height, unlike the two battle tracks above. One
    // held note followed by single steps makes the gallop.
    t.voices.push_back(PitchedVoice(DriveBass(), FromChords(chords, "R.RRR.RRR.RRO.OO"), 0.45f));
    t.voices.push_back(PitchedVoice(Pad(1600.0f), Synth::Shift(chords, 12), 0.24f, 1.0f));
    t.voices.push_back(WithEcho(
        PitchedVoice(Pluck(0.5f, 0.07f), Synth::Arpeggio(Synth::Shift(chords, 24), 2, ArpOrder::Down), 0.12f),
        3, 0.3f));
    t.voices.push_back(DrumVoice(Synth::Kick(), Drums("X.....X.X.......", 16), 0.75f));
    t.voices.push_back(DrumVoice(Synth::Snare(), Drums("....X.......X...", 16, "....X...XxXxXXXX", 8), 0.4f));
    t.voices.push_back(DrumVoice(Synth::Hat(false, 19), Drums("x.xxx.xxx.xxx.xx", 16), 0.14f));
    return t;
}

Track BossTrack() {
    // B minor, fastest of all, chromatic and restless.
    Track t = NewTrack(168.0f, 16);
    // Raised from NewTrack's 1.2 for a rougher mix than the other tracks have.
    t.drive = 1.5f;
    const auto chords = Synth::Notes(
        "B2+D3+F#3:16 C3+E3+G3:16 B2+D3+F#3:16 F#2+A#2+C#3:16 B2+D3+F#3:16 C3+E3+G3:16 G2+B2+D3:16 "
        "F#2+A#2+C#3:16 "
        "E2+G2+B2:16 F#2+A#2+C#3:16 G2+B2+D3:16 F#2+A#2+C#3:16 E2+G2+B2:16 C3+E3+G3:16 F#2+A#2+C#3:32");
    const auto lead = Synth::Notes(
        "B5:2 -:2 B5:2 C6 B5 F#5 D5 F#5 | C6:2 -:2 C6:2 B5 G5:4 E5 | B5:2 D6 F#6:4 F6:2 E6 D6:4 | C#6:4 A#5 "
        "F#5:8 | "
        "B5:2 -:2 B5:2 C6 B5 F#5 D5 F#5 | E6:2 -:2 E6:2 D6 C6:4 G5 | B5:4 D6 G6 F#6:2 E6 | F#6:4 F6 C#6 A#5 "
        "| "
        "G5:2 B5 E6:4 D6:2 B5 G5:4 | A#5:2 C#6 F#6:4 E6:2 C#6 A#5:4 | B5:2 D6 G6:4 F#6:2 D6 B5:4 | A#5:4 C#6 "
        "E6 F#6 | "
        "E6:3 E6:1 G6:4 F#6:3 F#6:1 E6:4 | E6:3 E6:1 G6:4 F#6:2 E6 C6:4 | C#6:8 A#5 | F#5:4 A#5 C#6 E6");
    std::vector<Tone> lead1 = PulseLead(0.5f);
    // PulseLead gives vibrato to its pulse layer alone. Going over both layers makes the saw
    // underneath swing as well, and the wider depth adds to the unease.
    for (Tone& l : lead1) {
        l.vibratoHz = 7.0f;
        l.vibratoDepth = 0.25f;
    }
    t.voices.push_back(PitchedVoice(lead1, Synth::Shift(lead, -12), 0.42f));
    // No dots, so every step is struck; the octave falls on steps 2, 5, 8, 11 and 14 and cuts
    // across the beat. A step is just 0.089 s at 168 bpm, and the lower legato keeps the repeated
    // notes apart.
    t.voices.push_back(PitchedVoice(DriveBass(), FromChords(chords, "RRORRORRORRORROR"), 0.42f, 0.8f));
    t.voices.push_back(
        WithEcho(PitchedVoice(Pluck(0.5f, 0.06f),
                              Synth::Arpeggio(Synth::Shift(chords, 24), 1, ArpOrder::Down, 2), 0.1f),
                 3, 0.3f));
    t.voices.push_back(PitchedVoice(Pad(1000.0f), Synth::Shift(chords, 12), 0.2f, 1.0f));
    t.voices.push_back(DrumVoice(Synth::Kick(), Drums("X..X..X.X..X..X.", 16), 0.75f));
    t.voices.push_back(DrumVoice(Synth::Snare(), Drums("....X.......X..x", 16, "....X...XxXxXXXX", 4), 0.4f));
    t.voices.push_back(DrumVoice(Synth::Hat(), Drums("xoxoxoxoxoxoxoxo", 16), 0.15f));
    return t;
}

// ---------------------------------------------------------------------------------------------------------------
// Jingles and interface sounds

Signal ButtonClick(const Synth& synth) {
    // The pitch drop takes 0.03 s, so it is over before the 0.045 s decay, and the click ends on a
    // steady low tone.
    const Tone tick = WithSweep(Perc(Wave::Sine, 1800.0f, 0.045f, 0.8f), 700.0f, 0.03f);
    const Tone snap = WithFilter(Perc(Wave::Noise, 0.0f, 0.008f, 0.4f), 0.0f, 3000.0f);
    return Finish(synth, synth.Render(std::vector<Tone>{tick, snap}), 0.6f);
}

Signal BonusTime(const Synth& synth) {
    // A quick rising run that lands on a sparkling chord.
    Track t = NewTrack(200.0f, 2);
    std::vector<Tone> lead = PulseLead(0.25f);
    // lead[0] is the pulse layer of PulseLead; the order of the layers there matters to this line.
    lead[0].dutyEnd = 0.5f;
    lead.push_back(Held(Wave::Triangle, 880.0f, 0.2f, Adsr{0.002f, 0.06f, 0.5f, 0.08f}, 0.3f));
    // A note without a length lasts one step. At 200 bpm that is 0.075 s, so the run of twelve
    // takes 0.9 s and C7 lands on step 12, together with the last bass note and the cymbal.
    t.voices.push_back(PitchedVoice(lead, Synth::Notes("C5 E5 G5 C6 E5 G5 C6 E6 G5 C6 E6 G6 C7:10"), 0.5f));
    t.voices.push_back(WithEcho(
        PitchedVoice(Marimba(), Synth::Arpeggio(Synth::Notes("C6+E6+G6:10", 12), 1, ArpOrder::Up, 2), 0.3f),
        2, 0.4f));
    t.voices.push_back(PitchedVoice(RoundBass(), Synth::Notes("C3:6 G2 C3:10"), 0.45f));
    t.voices.push_back(DrumVoice(Synth::Hat(true, 21), Synth::Beat("............X"), 0.4f));
    // Rendered with false, where the music recipes pass true: a jingle plays once and needs no
    // seam. Finish then removes the silent steps left at the end of the two bars.
    return Finish(synth, synth.RenderTrack(t, false), 0.75f);
}

Signal PlayerWin(const Synth& synth) {
    // Brass fanfare over a snare roll.
    Track t = NewTrack(140.0f, 2);
    std::vector<Tone> brass = SawLead();
    // Softer than the lead it borrows: a lower cutoff and a slower attack on all three layers.
    // Changing SawLead changes this fanfare too.
    for (Tone& b : brass) {
        b.lowPass = 2800.0f;
        b.env = Adsr{0.02f, 0.1f, 0.75f, 0.15f};
    }
    // The notes before C6 take 2 + 2 + 2 + 3 + 1 + 2 = 12 steps. The last pad chord, the low C, a
    // kick and the cymbal also start at step 12, and the snare roll on steps 8 to 11 leads into
    // it. Change one line's lengths and the others must follow.
    t.voices.push_back(PitchedVoice(brass, Synth::Notes("G4:2 C5 E5 G5:3 E5:1 G5:2 C6:12"), 0.5f));
    t.voices.push_back(PitchedVoice(
        Pad(1800.0f), Synth::Notes("C4+E4+G4:6 F4+A4+C5:4 G4+B4+D5:2 C4+E4+G4+C5:12"), 0.35f, 1.0f));
    t.voices.push_back(PitchedVoice(RoundBass(), Synth::Notes("C3:6 F2:4 G2:2 C2:12"), 0.5f));
    t.voices.push_back(DrumVoice(Synth::Kick(), Synth::Beat("X.....X...X.X"), 0.7f));
    t.voices.push_back(DrumVoice(Synth::Snare(), Synth::Beat("........oxxX"), 0.4f));
    t.voices.push_back(DrumVoice(Synth::Hat(true, 23), Synth::Beat("............X"), 0.45f));
    return Finish(synth, synth.RenderTrack(t, false), 0.8f);
}

Signal FinishCountCoins(const Synth& synth) {
    // Tick-tock of a counter running up; loops until the screen stops it.
    std::vector<Signal> ticks;
    for (const float hz : {1900.0f, 2250.0f}) {
        Tone click = WithFilter(Perc(Wave::Square, hz, 0.025f, 0.6f), 7000.0f);
        const Tone ring = Perc(Wave::Sine, hz * 2.0f, 0.015f, 0.3f);
        ticks.push_back(synth.Render(std::vector<Tone>{click, ring}));
    }
    // Eight ticks 0.06 s apart make a 0.48 s loop. The count is even, so high and low still
    // alternate where the end meets the start.
    Signal loop = ShotLoop(synth, ticks, 0.06f, 8);
    // Normalised directly instead of through Finish, because a trimmed or faded loop would lose
    // its exact length. The gun loops do the same.
    synth.Normalize(loop, 0.5f);
    return loop;
}

Signal PlayerGetItem(const Synth& synth) {
    // Warbling rise with a bell on top.
    Tone rise = Held(Wave::Square, 400.0f, 0.38f, Adsr{0.005f, 0.1f, 0.8f, 0.12f}, 0.6f);
    // Both tones climb two octaves in the same 0.4 s, 400 to 1600 Hz here and 200 to 800 Hz below,
    // so they stay an octave apart all the way.
    rise = WithFilter(WithSweep(rise, 1600.0f, 0.4f), 6000.0f);
    rise.tremoloHz = 25.0f;
    rise.tremoloDepth = 0.6f;
    Tone under =
        WithSweep(Held(Wave::Triangle, 200.0f, 0.38f, Adsr{0.005f, 0.1f, 0.8f, 0.12f}, 0.5f), 800.0f, 0.4f);
    Signal s = synth.Render(std::vector<Tone>{rise, under});
    // The bell enters at 0.35 s, just before the rise is let go at 0.38 s, so the two overlap
    // instead of leaving a hole.
    synth.Mix(s, synth.Render(Perc(Wave::Sine, 2093.0f, 0.3f, 0.5f)), 0.35f);
    synth.Mix(s, synth.Render(Perc(Wave::Sine, 4186.0f, 0.15f, 0.2f)), 0.35f);
    return Finish(synth, s, 0.7f);
}

Signal SpinningSound(const Synth& synth) {
    // The whoosh of a wheel running up and slowing down; its ticks are WheelTick, one per slot edge.
    Tone whoosh = WithFilter(Held(Wave::Noise, 600.0f, 2.9f, Adsr{0.4f, 2.9f, 0.0f, 0.4f}, 0.35f), 1500.0f);
    // The 2.9 s gate includes the 0.4 s attack, so the decay is cut short 2.5 s in and the 0.4 s
    // release carries the rest away: 3.3 s in all.
    whoosh = WithSeed(WithSweep(whoosh, 150.0f), 31);
    return Finish(synth, synth.Render(whoosh), 0.45f);
}

Signal WheelTick(const Synth& synth) {
    // A peg of the wheel flicking the pointer.
    return Finish(
        synth,
        synth.Render(std::vector<Tone>{WithFilter(Perc(Wave::Square, 2600.0f, 0.012f, 0.5f), 6000.0f),
                                       Perc(Wave::Sine, 1300.0f, 0.04f, 0.35f)}),
        0.5f);
}

Signal SpinningLose(const Synth& synth) {
    // Sad trombone: each note opens like a mute pulled away.
    Track t = NewTrack(150.0f, 2);
    Tone horn = WithFilter(Held(Wave::Saw, 440.0f, 0.2f, Adsr{0.03f, 0.1f, 0.8f, 0.15f}, 0.8f), 700.0f, 0.0f,
                           2200.0f);
    horn.vibratoHz = 5.0f;
    horn.vibratoDepth = 0.5f;
    // A step at 150 bpm is 0.1 s. The first three notes last about 0.37 s and have hardly begun to
    // wobble when they end; the long E3 gets the full lament.
    horn.vibratoDelay = 0.3f;
    Tone reed = WithFilter(Held(Wave::Square, 440.0f, 0.2f, Adsr{0.03f, 0.1f, 0.7f, 0.15f}, 0.35f), 1200.0f);
    reed.duty = 0.4f;
    t.voices.push_back(PitchedVoice({horn, reed}, Synth::Notes("G3:4 F#3 F3 E3:14"), 0.6f, 0.92f));
    return Finish(synth, synth.RenderTrack(t, false), 0.7f);
}

Signal DisActiveBtn(const Synth& synth) {
    // Two detuned low tones beating into a buzz: "no".
    const Adsr env{0.005f, 0.02f, 0.9f, 0.05f};
    // 98 and 104 Hz beat about six times a second, and the 30 Hz tremolo on this tone adds the
    // rasp.
    Tone a = WithFilter(Held(Wave::Square, 98.0f, 0.24f, env, 0.6f), 900.0f);
    a.tremoloHz = 30.0f;
    a.tremoloDepth = 0.4f;
    const Tone b = WithFilter(Held(Wave::Saw, 104.0f, 0.24f, env, 0.5f), 900.0f);
    return Finish(synth, synth.Render(std::vector<Tone>{a, b}), 0.6f);
}

Signal Camera(const Synth& synth) {
    // Shutter: a sharp open click, a short mechanical whirr, the close.
    Signal s =
        synth.Render(std::vector<Tone>{WithFilter(Perc(Wave::Noise, 0.0f, 0.012f, 1.0f), 8000.0f, 2000.0f),
                                       Perc(Wave::Sine, 3000.0f, 0.006f, 0.4f)});
    synth.Mix(s, synth.Render(WithFilter(WithSweep(Perc(Wave::Square, 140.0f, 0.08f, 0.3f), 90.0f), 700.0f)),
              0.01f);
    // The close comes at 0.09 s, just as the whirr that began at 0.01 s dies away. Its own seed
    // makes this burst of noise different from the opening click.
    synth.Mix(s,
              synth.Render(WithSeed(WithFilter(Perc(Wave::Noise, 0.0f, 0.02f, 0.85f), 7000.0f, 1500.0f), 5)),
              0.09f);
    return Finish(synth, s, 0.7f);
}

Signal GiftShake(const Synth& synth) {
    // A wrapped box rattled for two seconds: paper rustle and something loose knocking inside.
    Tone rustle =
        WithFilter(Held(Wave::Noise, 0.0f, 1.9f, Adsr{0.05f, 0.2f, 0.5f, 0.1f}, 0.25f), 5000.0f, 1800.0f);
    rustle.tremoloHz = 14.3f;  // one crinkle per shake
    rustle.tremoloDepth = 0.8f;
    Signal s = synth.Render(WithSeed(rustle, 131));
    // The knocks are 0.07 s apart, the period of the 14.3 Hz tremolo, so rustle and knocks stay in
    // step; change one and the other must follow. The last knock falls at 1.89 s, just before the
    // rustle is let go. The two pitches alternate like a box going left and right.
    for (int i = 0; i < 28; ++i) {
        const float hz = i % 2 == 0 ? 190.0f : 230.0f;
        Tone knock = WithFilter(WithSweep(Perc(Wave::Triangle, hz, 0.04f, 0.7f), hz * 0.6f), 1800.0f);
        synth.Mix(s, synth.Render(knock), 0.07f * float(i));
    }
    return Finish(synth, s, 0.5f);
}

Signal GiftOpen(const Synth& synth) {
    // The box bursts: a pop, a paper whoosh and a rising sparkle.
    const Tone pop = WithSweep(Perc(Wave::Sine, 320.0f, 0.09f, 1.0f, 0.002f), 90.0f);
    Tone whoosh = WithFilter(Perc(Wave::Noise, 0.0f, 0.25f, 0.5f, 0.01f), 0.0f, 1200.0f);
    whoosh = WithSeed(whoosh, 137);
    Signal s = synth.Render(std::vector<Tone>{pop, whoosh});
    // Four rising notes, E6, G6, B6 and E7, entered 0.045 s apart. Each decays for 0.18 s, so they
    // overlap into a chord.
    const float sparkle[] = {1318.5f, 1568.0f, 1976.0f, 2637.0f};
    for (int i = 0; i < 4; ++i)
        synth.Mix(s, synth.Render(Perc(Wave::Sine, sparkle[i], 0.18f, 0.45f)), 0.05f + 0.045f * float(i));
    return Finish(synth, s, 0.7f);
}

Signal RewardFanfare(const Synth& synth) {
    // A short bright "ta-da" over a shower of coin rings.
    Track t = NewTrack(180.0f, 1);
    // The first three notes take four steps, 0.33 s at 180 bpm, and the long G6 is the "da".
    t.voices.push_back(PitchedVoice(PulseLead(0.25f), Synth::Notes("G5:1 C6:1 E6:2 G6:8"), 0.5f));
    t.voices.push_back(PitchedVoice(Pad(2400.0f), Synth::Notes("C5+E5+G5:12"), 0.3f, 1.0f));
    t.voices.push_back(WithEcho(
        PitchedVoice(Marimba(), Synth::Arpeggio(Synth::Notes("C6+E6+G6:12", 12), 1, ArpOrder::Up, 2), 0.25f),
        2, 0.35f));
    return Finish(synth, synth.RenderTrack(t, false), 0.7f);
}

// ---------------------------------------------------------------------------------------------------------------
// Guns: short seamless loops of rapid shots.

Signal Blaster(const Synth& synth) {
    std::vector<Signal> shots;
    for (const float hz : {1500.0f, 1350.0f}) {
        Tone pew = WithFilter(WithSweep(Perc(Wave::Square, hz, 0.085f, 0.8f), 260.0f, 0.07f), 6000.0f);
        pew.duty = 0.35f;
        // The pulse narrows from 0.35 to 0.15 as the pitch falls, which thins the tail of the
        // shot.
        pew.dutyEnd = 0.15f;
        const Tone puff = WithFilter(Perc(Wave::Noise, 0.0f, 0.012f, 0.25f), 0.0f, 2000.0f);
        shots.push_back(synth.Render(std::vector<Tone>{pew, puff}));
    }
    // Six shots 0.1 s apart give a 0.6 s loop; the two pitches need an even count.
    Signal loop = ShotLoop(synth, shots, 0.1f, 6);
    synth.Normalize(loop, 0.45f);
    return loop;
}

Signal Spread(const Synth& synth) {
    // Three pellets fired together: a chorus of falling saws with a whoosh.
    std::vector<Tone> shot;
    // Every saw falls to 0.22 of its start, to 198, 264 and 330 Hz, so the 3:4:5 ratio between the
    // pellets holds through the whole drop.
    for (const float hz : {900.0f, 1200.0f, 1500.0f})
        shot.push_back(WithFilter(WithSweep(Perc(Wave::Saw, hz, 0.12f, 0.4f), hz * 0.22f, 0.1f), 4500.0f));
    shot.push_back(WithFilter(Perc(Wave::Noise, 0.0f, 0.05f, 0.5f), 3000.0f));
    Signal loop = ShotLoop(synth, {synth.Render(shot)}, 0.15f, 5);
    synth.Normalize(loop, 0.45f);
    return loop;
}

Signal HeavyLaser(const Synth& synth) {
    // A humming beam with a deep pulse five times a second.
    const float length = 0.8f;
    Signal loop(size_t(synth.Samples(length)), 0.0f);
    // No attack and no release: the drone is as loud at its last sample as at its first, which the
    // seam depends on.
    const Adsr flat{0.0f, 0.0f, 1.0f, 0.0f};
    // Whole cycles per loop, so the drone's end meets its start.
    Tone hum = Held(Wave::Saw, Synth::LoopFrequency(110.0f, length), length, flat, 0.35f);
    // Over 0.8 s the hum runs 88 cycles and the buzz 132.
    Tone buzz = Held(Wave::Square, Synth::LoopFrequency(165.0f, length), length, flat, 0.2f);
    buzz.duty = 0.3f;
    // Start both waves away from their edges, so the loop point is not where a saw resets.
    hum.phase = 0.5f;
    buzz.phase = 0.15f;
    // 10 Hz fits eight whole swells into the 0.8 s, so the tremolo meets the seam as well. A new
    // length or rate must keep that product whole.
    buzz.tremoloHz = 10.0f;
    buzz.tremoloDepth = 0.5f;
    Signal drone = synth.Render(std::vector<Tone>{hum, buzz});
    // Brings the drone to the loop's exact length; surplus samples would otherwise wrap and double
    // up on the start.
    drone.resize(loop.size(), 0.0f);
    // Filtered here as a loop, not tone by tone: a filter starting from rest would bend the first
    // samples and make the seam audible.
    synth.LowPass(drone, 1800.0f, true);
    synth.Mix(loop, drone, 0.0f, 1.0f, true);
    Tone thoom = WithFilter(WithSweep(Perc(Wave::Saw, 220.0f, 0.18f, 0.7f, 0.003f), 70.0f, 0.15f), 2500.0f);
    Tone sizzle = WithFilter(Perc(Wave::Noise, 0.0f, 0.1f, 0.25f, 0.003f), 0.0f, 4000.0f);
    const Signal pulse = synth.Render(std::vector<Tone>{thoom, sizzle});
    // Pulses at 0, 0.2, 0.4 and 0.6 s; the next one would fall at 0.8 s, which is the loop's start
    // again. Count and spacing must keep multiplying to the length.
    for (int i = 0; i < 4; ++i) synth.Mix(loop, pulse, 0.2f * float(i), 1.0f, true);
    // The clip changes the peak, so it has to come before the normalising.
    synth.SoftClip(loop, 1.5f);
    synth.Normalize(loop, 0.5f);
    return loop;
}

// ---------------------------------------------------------------------------------------------------------------
// Hits and deaths

Signal StoneDestruction(const Synth& synth) {
    Tone crumble = WithFilter(WithSweep(Perc(Wave::Noise, 1200.0f, 0.45f, 1.0f, 0.002f), 250.0f), 3000.0f);
    crumble.seed = 41;
    const Tone thump = WithSweep(Perc(Wave::Sine, 120.0f, 0.15f, 0.6f), 50.0f);
    Signal s = synth.Render(std::vector<Tone>{crumble, thump});
    // Mixed in before the soft clip, so body and debris are squeezed together and the crackles do
    // not stick out.
    Debris(synth, s, 6, 0.04f, 0.4f, 0.5f, 43);
    synth.SoftClip(s, 1.5f);
    return Finish(synth, s, 0.8f);
}

Signal ChickenFly(const Synth& synth) {
    // Three wing flaps and a little cluck.
    Signal s;
    // Starts from an empty signal that grows as parts are mixed in. The flaps come at 0, 0.11 and
    // 0.22 s with gains 1, 0.8 and 0.6, and a seed of their own so they do not sound copied; the
    // cluck enters during the third.
    for (int i = 0; i < 3; ++i) {
        Tone flap = WithFilter(Perc(Wave::Noise, 900.0f, 0.06f, 1.0f - 0.2f * float(i), 0.01f), 1500.0f);
        flap.seed = 51u + std::uint32_t(i);
        synth.Mix(s, synth.Render(flap), 0.11f * float(i));
    }
    synth.Mix(s,
              synth.Render(WithFilter(WithSweep(Perc(Wave::Square, 600.0f, 0.06f, 0.35f), 450.0f), 1500.0f)),
              0.25f);
    return Finish(synth, s, 0.55f);
}

// A squawk: a buzzy, warbling voice through a nasal band.
Tone Squawk(Wave wave, std::vector<PitchPoint> glide, float gate, float warbleHz, float warble) {
    // The first pitch is read before glide is moved away on the next line, so these two must not
    // be swapped. glide must hold at least one point.
    Tone t = Held(wave, glide.front().freq, gate, Adsr{0.005f, 0.05f, 0.8f, 0.06f}, 0.9f);
    t.glide = std::move(glide);
    t.vibratoHz = warbleHz;
    t.vibratoDepth = warble;
    return WithFilter(t, 3200.0f, 400.0f);
}

Signal ChickenDie(const Synth& synth, int variant) {
    Signal s;
    switch (variant) {
        case 0: {  // "BAWK!"
            const std::vector<PitchPoint> path = {
                {0.0f, 600.0f}, {0.05f, 1050.0f}, {0.25f, 900.0f}, {0.38f, 500.0f}};
            Tone voice = Squawk(Wave::Saw, path, 0.34f, 28.0f, 1.0f);
            // Follows the same path as the saw, so the two waves fuse into one voice; the narrow
            // pulse adds the nasal edge.
            Tone nasal = Squawk(Wave::Square, path, 0.34f, 28.0f, 1.0f);
            nasal.duty = 0.15f;
            nasal.gain = 0.4f;
            s = synth.Render(std::vector<Tone>{voice, nasal});
            synth.Mix(
                s,
                synth.Render(WithSeed(WithFilter(Perc(Wave::Noise, 0.0f, 0.2f, 0.15f), 0.0f, 2500.0f), 61)),
                0.05f);
            break;
        }
        case 1: {  // "buk-buk-BAAWK"
            const Tone buk =
                WithFilter(WithSweep(Perc(Wave::Square, 420.0f, 0.05f, 0.7f, 0.003f), 360.0f), 2000.0f);
            s = synth.Render(buk);
            // The same buk again at 0.09 s, and the long squawk at 0.18 s, keep an even beat.
            synth.Mix(s, synth.Render(buk), 0.09f);
            synth.Mix(s,
                      synth.Render(Squawk(Wave::Saw, {{0.0f, 700.0f}, {0.04f, 1200.0f}, {0.3f, 700.0f}}, 0.3f,
                                          30.0f, 1.4f)),
                      0.18f);
            break;
        }
        // Takes variant 2, the last one SoundRecipes asks for. The plop enters at 0.42 s, the
        // moment the squeak is let go.
        default: {  // a high squeak that falls and plops
            Tone squeak = Squawk(Wave::Square, {{0.0f, 1400.0f}, {0.08f, 1700.0f}, {0.45f, 450.0f}}, 0.42f,
                                 18.0f, 0.8f);
            squeak.duty = 0.3f;
            squeak.lowPass = 4000.0f;
            s = synth.Render(squeak);
            synth.Mix(s, synth.Render(WithSweep(Perc(Wave::Sine, 300.0f, 0.08f, 0.7f), 120.0f)), 0.42f);
            break;
        }
    }
    return Finish(synth, s, 0.75f);
}

Signal PlayerDie(const Synth& synth, int variant) {
    Signal s;
    switch (variant) {
        case 0:  // one big boom
            s = Explosion(synth, 1.4f, 3000.0f, 110.0f, 71);
            break;
        case 1:  // crackling, with an after-blast
            s = Explosion(synth, 1.1f, 3500.0f, 120.0f, 73);
            // The after-blast enters at 0.25 s at 0.6 of its level, inside the first blast's tail,
            // so it reads as an echo of it and not as a new hit.
            synth.Mix(s, Explosion(synth, 0.7f, 2000.0f, 90.0f, 75), 0.25f, 0.6f);
            Debris(synth, s, 8, 0.05f, 0.9f, 0.6f, 77);
            break;
        default: {  // the ship breaks up with a falling whine
            s = Explosion(synth, 1.3f, 2500.0f, 100.0f, 79);
            Tone whine =
                WithFilter(WithSweep(Perc(Wave::Square, 1200.0f, 0.9f, 0.35f, 0.01f), 80.0f), 3000.0f);
            whine.vibratoHz = 9.0f;
            whine.vibratoDepth = 0.6f;
            synth.Mix(s, synth.Render(whine), 0.0f);
            break;
        }
    }
    return Finish(synth, s, 0.9f);
}

Signal BossDie(const Synth& synth, int variant) {
    Signal s;
    switch (variant) {
        case 0: {  // four blasts, each bigger than the last
            // The gains climb 0.6, 0.73, 0.86, 0.99, and the fourth blast also lasts 1.4 s instead
            // of 0.6 s.
            const float at[] = {0.0f, 0.35f, 0.7f, 1.05f};
            for (int i = 0; i < 4; ++i)
                synth.Mix(
                    s, Explosion(synth, i == 3 ? 1.4f : 0.6f, 3000.0f, 100.0f, 81u + std::uint32_t(i) * 2u),
                    at[i], 0.6f + 0.13f * float(i));
            break;
        }
        case 1: {  // a rattle of pops, then the big one
            // The pops start every 0.1 s up to 0.5 s. The big blast waits until 0.75 s, when the
            // last pop has died away.
            for (int i = 0; i < 6; ++i)
                synth.Mix(s, Explosion(synth, 0.25f, 4000.0f, 160.0f, 91u + std::uint32_t(i)),
                          0.1f * float(i), 0.45f);
            synth.Mix(s, Explosion(synth, 1.6f, 2800.0f, 90.0f, 99), 0.75f);
            break;
        }
        case 2: {  // the hull groans and bursts
            Tone groan =
                WithFilter(Held(Wave::Saw, 180.0f, 1.6f, Adsr{0.05f, 0.2f, 0.8f, 0.3f}, 0.5f), 1200.0f);
            // The glide runs to 1.9 s, which is the 1.6 s gate plus the 0.3 s release, so the
            // pitch is still sinking while the tone fades.
            groan.glide = {{0.0f, 180.0f}, {0.6f, 150.0f}, {1.9f, 40.0f}};
            groan.vibratoHz = 6.0f;
            groan.vibratoDepth = 0.5f;
            s = synth.Render(groan);
            const float at[] = {0.2f, 0.8f, 1.3f};
            for (int i = 0; i < 3; ++i)
                synth.Mix(s, Explosion(synth, 0.9f, 3000.0f, 100.0f, 101u + std::uint32_t(i)), at[i], 0.8f);
            break;
        }
        default: {  // one huge blast, a power-down and ringing debris
            s = Explosion(synth, 1.8f, 3200.0f, 80.0f, 111);
            synth.Mix(s, synth.Render(WithSweep(Perc(Wave::Triangle, 800.0f, 1.5f, 0.5f, 0.01f), 40.0f)),
                      0.05f);
            // Kept in a signal of its own so that the echo repeats the debris and not the blast.
            Signal debris;
            Debris(synth, debris, 10, 0.1f, 1.2f, 0.5f, 113);
            synth.Echo(debris, 0.18f, 0.4f, 3);
            synth.Mix(s, debris, 0.1f);
            break;
        }
    }
    // Overlapping blasts add up well past full scale in places, so the sum is rounded once more
    // before Finish sets the level.
    synth.SoftClip(s, 1.3f);
    return Finish(synth, s, 0.92f);
}

Signal CoinPickup(const Synth& synth, int variant) {
    // The classic two-note blip: a short low note jumping up a fourth.
    const float from = variant == 0 ? 987.77f : 1318.5f;
    const float jump = variant == 0 ? 0.07f : 0.05f;
    Tone blip = WithFilter(Held(Wave::Square, from, 0.16f, Adsr{0.002f, 0.05f, 0.7f, 0.2f}, 0.7f), 7000.0f);
    blip.duty = variant == 0 ? 0.5f : 0.25f;
    blip.stepTime = jump;
    // 1.3348 is five semitones: 987.77 Hz jumps to about 1318.5 Hz. With a stepCount of 1 the
    // pitch jumps once and stays there.
    blip.stepRatio = 1.3348f;
    blip.stepCount = 1;
    // Copied after the step is set, so the octave layer jumps at the same instant.
    Tone shine = blip;
    shine.wave = variant == 0 ? Wave::Triangle : Wave::Sine;
    shine.freq = from * 2.0f;
    shine.gain = 0.25f;
    return Finish(synth, synth.Render(std::vector<Tone>{blip, shine}), 0.6f);
}

Signal CoinClink(const Synth& synth, int variant) {
    // Metal rings with inharmonic partials; some coins hit twice.
    const float pitches[] = {1568.0f, 1760.0f, 1976.0f, 2093.0f, 2349.0f};
    // The variant is used as an index without a check, so the count given for "RandomCoins" must
    // not exceed the five pitches.
    const float f = pitches[variant];
    // The higher the partial, the faster it dies: 0.22, 0.12 and 0.06 s. That leaves a bright
    // strike and a plain ring.
    const auto ting = [&](float hz, float gain) {
        return synth.Render(std::vector<Tone>{
            Perc(Wave::Sine, hz, 0.22f, gain), Perc(Wave::Sine, hz * 2.76f, 0.12f, gain * 0.5f),
            Perc(Wave::Sine, hz * 5.4f, 0.06f, gain * 0.25f),
            WithSeed(WithFilter(Perc(Wave::Noise, 0.0f, 0.006f, gain * 0.2f), 0.0f, 5000.0f),
                     std::uint32_t(121 + variant))});
    };
    Signal s = ting(f, 1.0f);
    // Variants 1 and 3 get a second, half-strength hit 0.05 s later and 6% higher; for variant 1
    // that is 1760 Hz, then about 1866 Hz.
    if (variant % 2 == 1) synth.Mix(s, ting(f * 1.06f, 0.5f), 0.05f);
    return Finish(synth, s, 0.55f);
}

// The music loops, in the order of the track table.
const std::pair<const char*, Track (*)()> kTracks[] = {
    {"music0_home", HomeTrack},      {"music1_map", MapTrack},        {"music2_battle", BattleTrack1},
    {"music3_battle", BattleTrack2}, {"music4_battle", BattleTrack3}, {"music5_boss", BossTrack}};

// A list's variants are named after the list with their number from 1: "ChickenDie1", ...
void AddVariants(std::vector<engine::ClipRecipe>& recipes, const std::string& list, int count,
                 Signal (*make)(const Synth&, int)) {
    // The name counts from 1 while make gets i from 0. i is captured by value because the recipe
    // runs long after this loop has ended.
    for (int i = 0; i < count; ++i)
        recipes.push_back(
            {list + std::to_string(i + 1), [make, i](const Synth& synth) { return make(synth, i); }});
}

}  // namespace

// VEXMOOR_EFFECT_CLIPS applies its first argument to each single clip and its second to each list,
// so a clip added there is picked up here. The pointers lead into this object: they go stale when
// it is destroyed or when one of its lists grows.
std::vector<const engine::ClipRef*> SoundEffects::AllClips() const {
    std::vector<const engine::ClipRef*> all;
#define VEXMOOR_ADD_CLIP(name) all.push_back(&name);
#define VEXMOOR_ADD_CLIPS(name) \
    for (const engine::ClipRef& clip : name) all.push_back(&clip);
    VEXMOOR_EFFECT_CLIPS(VEXMOOR_ADD_CLIP, VEXMOOR_ADD_CLIPS)
#undef VEXMOOR_ADD_CLIP
#undef VEXMOOR_ADD_CLIPS
    return all;
}

std::vector<const engine::ClipRef*> SoundBank::AllClips() const {
    std::vector<const engine::ClipRef*> all = SoundEffects::AllClips();
    for (const engine::ClipRef& clip : music) all.push_back(&clip);
    return all;
}

SoundBank SoundBank::From(const std::vector<engine::ClipRef>& clips) {
    // Keys view the clips' own names and values point into clips, so nothing is copied; the map
    // must not outlive the argument.
    std::unordered_map<std::string_view, const engine::ClipRef*> byName;
    // Empty refs are skipped, and of two clips with one name the first is kept.
    for (const engine::ClipRef& clip : clips)
        if (clip) byName.emplace(clip->name, &clip);
    const auto find = [&byName](const std::string& name) {
        auto it = byName.find(name);
        return it == byName.end() ? engine::ClipRef() : *it->second;
    };
    // A single clip or track that is not found is left as an empty ref. Music thus gets one entry
    // per row of kTracks, and a missing track does not shift the indexes of those after it.
    SoundBank bank;
// #name turns the field into its lookup key: Camera becomes bank.Camera = find("Camera").
#define VEXMOOR_TAKE_CLIP(name) bank.name = find(#name);
// Takes name1, name2 and so on up to the first gap: with three ChickenDie clips the search for
// ChickenDie4 comes back empty and ends the loop. Numbers must therefore run on without a hole.
#define VEXMOOR_TAKE_CLIPS(name) \
    for (int i = 1; engine::ClipRef clip = find(#name + std::to_string(i)); ++i) bank.name.push_back(clip);
    VEXMOOR_EFFECT_CLIPS(VEXMOOR_TAKE_CLIP, VEXMOOR_TAKE_CLIPS)
#undef VEXMOOR_TAKE_CLIP
#undef VEXMOOR_TAKE_CLIPS
    for (const auto& track : kTracks) bank.music.push_back(find(track.first));
    return bank;
}

std::vector<engine::ClipRecipe> SoundRecipes() {
    // One line per clip: the field it fills (a list's variants numbered from 1) and how it is made.
    std::vector<engine::ClipRecipe> recipes = {
        {"ButtonClick", ButtonClick},
        {"BonusTime", BonusTime},
        {"PlayerWin", PlayerWin},
        {"FinishCountCoins", FinishCountCoins},
        {"PlayerGetItem", PlayerGetItem},
        {"PlayerGun1", Blaster},
        {"PlayerGun2", Spread},
        {"PlayerGun3", HeavyLaser},
        {"StoneDestruction", StoneDestruction},
        {"ChickenFly", ChickenFly},
        {"SpinningSound", SpinningSound},
        {"SpinningLose", SpinningLose},
        {"DisActiveBtn", DisActiveBtn},
        {"Camera", Camera},
        {"WheelTick", WheelTick},
        {"GiftShake", GiftShake},
        {"GiftOpen", GiftOpen},
        {"RewardFanfare", RewardFanfare},
    };
    // The counts have to match the variants each function tells apart; a larger one would repeat
    // the last sound or, for CoinClink, run past its pitches.
    AddVariants(recipes, "ChickenDie", 3, ChickenDie);
    AddVariants(recipes, "PlayerDie", 3, PlayerDie);
    AddVariants(recipes, "coinPickup", 2, CoinPickup);
    AddVariants(recipes, "BossDie", 4, BossDie);
    AddVariants(recipes, "RandomCoins", 5, CoinClink);
    for (const auto& track : kTracks) {
        // Just the function pointer is captured, so the track is composed when its recipe runs and
        // not while this list is built.
        Track (*make)() = track.second;
        recipes.push_back(
            {track.first, [make](const Synth& synth) { return synth.RenderTrack(make(), true); }});
    }
    return recipes;
}

// The blocking way to a bank: no cache file is set, and the clips are collected before the
// function returns.
SoundBank BuildSoundBank(int sampleRate, int threads) {
    engine::ClipBuild::Options options;
    options.sampleRate = sampleRate;
    options.threads = threads;
    engine::ClipBuild build(SoundRecipes(), options);
    return SoundBank::From(build.Clips());
}

SoundBank SilentSoundBank() {
    // Named like the real clips, so what a run plays reads the same, but without a sample.
    std::vector<engine::ClipRef> clips;
    // The recipes are read for their names and not run, so nothing is synthesised. Passing the
    // result through From gives the same list sizes and track order as a heard run, which keeps
    // random picks and track indexes valid.
    for (const engine::ClipRecipe& recipe : SoundRecipes()) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = recipe.name;
        clip->sampleRate = kSoundRate;
        clip->standIn = true;
        clips.push_back(std::move(clip));
    }
    return SoundBank::From(clips);
}
