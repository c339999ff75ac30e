/*
 * Checks the sound synthesizer from single tones up to whole tracks. Tones are rendered into float
 * signals, which are then filtered, mixed, levelled and turned into 16-bit clips; note and beat
 * strings become note lists, which voices play in a track. Most checks measure the result by its
 * peak, its loudness or its sign changes, so they hold whatever the exact samples are. Small
 * sample rates and flat envelopes keep the expected numbers easy to work out by hand.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using engine::Adsr;
using engine::ArpOrder;
using engine::Note;
using engine::Signal;
using engine::Synth;
using engine::Tone;
using engine::Track;
using engine::Voice;
using engine::Wave;

constexpr int kRate = 22050;

// Frequency estimated from sign changes between samples [from, to).
float ZeroCrossingHz(const Signal& s, size_t from, size_t to, int rate) {
    int crossings = 0;
    for (size_t i = from + 1; i < to && i < s.size(); ++i)
        if ((s[i - 1] >= 0.0f) != (s[i] >= 0.0f)) ++crossings;
    // A wave changes sign twice per cycle, hence the half. 440 changes within one second give 220
    // Hz. The range has to lie inside the signal and must not be empty, because the division uses
    // its full width.
    return float(crossings) * 0.5f * float(rate) / float(to - from);
}

// A window that starts past the end gives 0, the same as silence, so callers check the length
// separately where it matters.
float WindowPeak(const Signal& s, size_t from, size_t to) {
    float p = 0.0f;
    for (size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

Tone Steady(Wave wave, float hz, float seconds) {
    Tone t;
    t.wave = wave;
    t.freq = hz;
    t.gate = seconds;
    // No attack, decay or release, and full sustain: the level is 1 for the whole gate and the
    // signal ends with it. One second is therefore exactly one sample rate's worth of samples.
    t.env = Adsr{0.0f, 0.0f, 1.0f, 0.0f};
    return t;
}

TEST(SynthOscillator, FrequencyMatchesZeroCrossings) {
    struct Case {
        Wave wave;
        float hz;
        float duty;
    };
    const Case cases[] = {{Wave::Sine, 220.0f, 0.5f},     {Wave::Sine, 1000.0f, 0.5f},
                          {Wave::Square, 330.0f, 0.5f},   {Wave::Square, 440.0f, 0.25f},
                          {Wave::Saw, 110.0f, 0.5f},      {Wave::Saw, 1760.0f, 0.5f},
                          {Wave::Triangle, 550.0f, 0.5f}, {Wave::Triangle, 2500.0f, 0.5f}};
    const Synth synth(kRate);
    for (const Case& c : cases) {
        Tone t = Steady(c.wave, c.hz, 1.0f);
        t.duty = c.duty;
        const Signal s = synth.Render(t);
        ASSERT_EQ(s.size(), size_t(kRate));
        // One percent plus 1 Hz, because a cycle cut off at either end shifts the count by a
        // fraction: at 110 Hz the margin is 2.1 Hz.
        EXPECT_NEAR(ZeroCrossingHz(s, 0, s.size(), kRate), c.hz, c.hz * 0.01f + 1.0f)
            << "wave " << int(c.wave) << " at " << c.hz;
        EXPECT_LE(Synth::Peak(s), 1.3f);
        EXPECT_GE(Synth::Peak(s), 0.8f);
    }
}

TEST(SynthOscillator, NoiseIsSeededAndRateLimited) {
    const Synth synth(kRate);
    // A frequency of 0 gives noise with a fresh value for each sample, while the 200 set further
    // down limits how often a new value comes.
    Tone white = Steady(Wave::Noise, 0.0f, 0.5f);
    white.seed = 5;
    Tone other = white;
    other.seed = 6;
    Tone rumble = white;
    rumble.freq = 200.0f;
    const Signal a = synth.Render(white);
    EXPECT_EQ(a, synth.Render(white));
    EXPECT_NE(a, synth.Render(other));
    EXPECT_GT(Synth::Rms(a), 0.4f);
    // Interpolated noise at 200 values a second changes sign far less often than white noise.
    EXPECT_LT(ZeroCrossingHz(synth.Render(rumble), 0, a.size(), kRate), 250.0f);
    // Independent random values change sign about every second sample, which this estimate reads
    // as roughly 5500 Hz, well above the limit.
    EXPECT_GT(ZeroCrossingHz(a, 0, a.size(), kRate), 3000.0f);
}

TEST(SynthOscillator, PitchPathsSweepGlideAndStep) {
    const Synth synth(kRate);
    const size_t w = kRate / 20;  // 50 ms windows
    struct Case {
        const char* what;
        Tone tone;
        float early;  // Hz expected in the first window
        float mid;    // around 0.5 s
        float late;   // in the last window
    };
    // From 200 to 800 Hz the sweep is even in pitch, not in Hz: halfway it is at 400, the
    // geometric mean, and not at 500. The first window is centred on 0.025 s, where the factor is
    // 4^0.025 = 1.035.
    Tone sweep = Steady(Wave::Sine, 200.0f, 1.0f);
    sweep.freqEnd = 800.0f;
    Tone shortSweep = sweep;
    shortSweep.sweepTime = 0.25f;
    Tone glide = Steady(Wave::Sine, 300.0f, 1.0f);
    // The flat stretch from 0.45 s to 0.55 s covers the whole middle window, so 900 Hz is measured
    // without any glide in it.
    glide.glide = {{0.0f, 300.0f}, {0.45f, 900.0f}, {0.55f, 900.0f}, {1.0f, 300.0f}};
    Tone steps = Steady(Wave::Sine, 300.0f, 1.0f);
    steps.stepTime = 0.3f;
    steps.stepRatio = 1.5f;
    // The pitch goes from 300 to 450 Hz at 0.3 s and to 675 at 0.6 s. The count of 2 forbids a
    // third step at 0.9 s, which the last window would otherwise hear.
    steps.stepCount = 2;
    const Case cases[] = {{"sweep", sweep, 200.0f * 1.035f, 400.0f, 800.0f * 0.966f},
                          {"short sweep", shortSweep, 200.0f * 1.073f, 800.0f, 800.0f},
                          {"glide", glide, 300.0f * 1.06f, 900.0f, 300.0f * 1.06f},
                          {"steps", steps, 300.0f, 450.0f, 675.0f}};
    for (const Case& c : cases) {
        const Signal s = synth.Render(c.tone);
        ASSERT_EQ(s.size(), size_t(kRate)) << c.what;
        EXPECT_NEAR(ZeroCrossingHz(s, 0, w, kRate), c.early, c.early * 0.08f) << c.what;
        // In a 50 ms window one sign change more or less moves the estimate by about 10 Hz, so the
        // margin is a wide 8 percent.
        EXPECT_NEAR(ZeroCrossingHz(s, kRate / 2 - w / 2, kRate / 2 + w / 2, kRate), c.mid, c.mid * 0.08f)
            << c.what;
        EXPECT_NEAR(ZeroCrossingHz(s, s.size() - w, s.size(), kRate), c.late, c.late * 0.08f) << c.what;
    }
}

TEST(SynthEnvelope, ShapeAtKeyPoints) {
    const Adsr env{0.1f, 0.2f, 0.5f, 0.4f};
    struct Point {
        float t, gate, level;
    };
    // Attack is a straight line, but decay and release follow the square of what is left. Halfway
    // through the decay the level is 0.5 + 0.5 x 0.25 = 0.625, and halfway through the release it
    // is 0.5 x 0.25 = 0.125.
    const Point points[] = {
        {-0.1f, 1.0f, 0.0f},
        {0.0f, 1.0f, 0.0f},
        {0.05f, 1.0f, 0.5f},
        {0.1f, 1.0f, 1.0f},
        {0.2f, 1.0f, 0.625f},
        {0.3f, 1.0f, 0.5f},
        {0.8f, 1.0f, 0.5f},
        {1.0f, 1.0f, 0.5f},
        {1.2f, 1.0f, 0.125f},
        {1.4f, 1.0f, 0.0f},
        {3.0f, 1.0f, 0.0f},
        // Released during the attack: the release starts from where the attack had got to.
        {0.05f, 0.05f, 0.5f},
        {0.25f, 0.05f, 0.125f},
        {0.45f, 0.05f, 0.0f},
    };
    for (const Point& p : points)
        EXPECT_NEAR(env.Level(p.t, p.gate), p.level, 1e-4f) << "t=" << p.t << " gate=" << p.gate;
}

TEST(SynthEnvelope, RenderedToneFollowsEnvelopeAndLength) {
    const Synth synth(kRate);
    Tone t = Steady(Wave::Sine, 1000.0f, 1.0f);
    t.env = Adsr{0.1f, 0.2f, 0.5f, 0.4f};
    const Signal s = synth.Render(t);
    // The gate of 1.0 s plus the release of 0.4 s; attack and decay run inside the gate and add
    // nothing.
    ASSERT_EQ(s.size(), size_t(synth.Samples(1.4f)));
    const auto at = [&](float sec) {
        const size_t c = size_t(synth.Samples(sec));
        return WindowPeak(s, c - 11, c + 11);  // one 1 kHz cycle around the point
    };
    EXPECT_NEAR(at(0.1f), 1.0f, 0.02f);
    EXPECT_NEAR(at(0.6f), 0.5f, 0.02f);
    EXPECT_NEAR(at(1.2f), 0.125f, 0.02f);
    EXPECT_LT(at(1.39f), 0.01f);
}

TEST(SynthLevels, NormalizeHitsPeakAndKeepsShape) {
    const Synth synth(kRate);
    Signal s = {0.1f, -0.4f, 0.2f, 0.0f};
    // The peak is the 0.4 of the negative sample, so everything is scaled by 0.7 / 0.4 = 1.75 and
    // 0.1 becomes 0.175.
    synth.Normalize(s, 0.7f);
    EXPECT_FLOAT_EQ(Synth::Peak(s), 0.7f);
    EXPECT_FLOAT_EQ(s[1], -0.7f);
    EXPECT_FLOAT_EQ(s[0], 0.175f);
    // Silence has no peak to scale by and must come back as it was.
    Signal silent(10, 0.0f);
    synth.Normalize(silent, 0.9f);
    EXPECT_EQ(silent, Signal(10, 0.0f));

    const auto clip = synth.MakeClip("x", s);
    EXPECT_EQ(clip->name, "x");
    EXPECT_EQ(clip->sampleRate, kRate);
    // -0.7 x 32767 is -22936.9, so samples are rounded to the nearest value and not cut towards
    // zero.
    EXPECT_EQ(clip->samples[1], -22937);
    // Out-of-range input saturates instead of wrapping around.
    const auto hot = synth.MakeClip("hot", {1.7f, -2.0f});
    EXPECT_EQ(hot->samples[0], 32767);
    // Both ends stop at the same distance from zero; -32768 is not used.
    EXPECT_EQ(hot->samples[1], -32767);
}

TEST(SynthLevels, SoftClipIsBoundedMonotonicAndNearlyLinearWhenQuiet) {
    Signal s;
    for (int i = -400; i <= 400; ++i) s.push_back(float(i) * 0.01f);
    const Signal in = s;
    Synth(kRate).SoftClip(s, 2.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        EXPECT_LE(std::fabs(s[i]), 1.0f);
        if (i > 0) {
            EXPECT_GE(s[i], s[i - 1]);
        }
        // Near zero the curve is almost a straight line with the drive as its slope: 0.05 comes
        // out close to 0.1.
        if (std::fabs(in[i]) <= 0.05f) {
            EXPECT_NEAR(s[i], 2.0f * in[i], 0.01f);
        }
    }
    EXPECT_FLOAT_EQ(s.back(), 1.0f);
}

TEST(SynthFilter, LowAndHighPassSeparateBands) {
    const Synth synth(kRate);
    const Signal low = synth.Render(Steady(Wave::Sine, 60.0f, 0.5f));
    const Signal high = synth.Render(Steady(Wave::Sine, 6000.0f, 0.5f));
    // Takes the signal by value, so each call filters a fresh copy and the two filters do not pile
    // up on one signal.
    const auto ratio = [&](Signal s, bool lowPass) {
        const float before = Synth::Rms(s);
        if (lowPass)
            synth.LowPass(s, 600.0f);
        else
            synth.HighPass(s, 600.0f);
        return Synth::Rms(s) / before;
    };
    // The cut at 600 Hz lies a factor of ten from both tones, 60 and 6000 Hz, so each filter has
    // to pass one nearly whole and remove most of the other.
    EXPECT_GT(ratio(low, true), 0.95f);
    EXPECT_LT(ratio(high, true), 0.15f);
    EXPECT_LT(ratio(low, false), 0.15f);
    EXPECT_GT(ratio(high, false), 0.95f);
}

TEST(SynthFilter, WrappedFilterContinuesAcrossTheLoopPoint) {
    // A loop filtered with wrap must equal what a filter that had already played the loop once produces.
    const Synth synth(kRate);
    // 97 Hz would fit 24.25 cycles into 0.25 s. The loop frequency is moved to 96 Hz, which fits
    // 24 whole ones, so the raw wave itself joins at the loop point.
    Signal loop = synth.Render(Steady(Wave::Saw, Synth::LoopFrequency(97.0f, 0.25f), 0.25f));
    for (const bool lowPass : {true, false}) {
        // Two passes in a row: the filter settles during the first, and the second is what the
        // wrapped version must equal.
        Signal twice = loop;
        twice.insert(twice.end(), loop.begin(), loop.end());
        Signal wrapped = loop;
        if (lowPass) {
            synth.LowPass(twice, 300.0f);
            synth.LowPass(wrapped, 300.0f, true);
        } else {
            synth.HighPass(twice, 300.0f);
            synth.HighPass(wrapped, 300.0f, true);
        }
        for (size_t i = 0; i < loop.size(); i += 97)
            ASSERT_NEAR(wrapped[i], twice[loop.size() + i], 1e-3f)
                << (lowPass ? "low" : "high") << " at " << i;
    }
}

TEST(SynthMix, OffsetsGrowOrWrap) {
    // At 100 samples a second an offset of 0.8 s is sample 80, which makes the indices below easy
    // to follow.
    const Synth synth(100);
    const Signal ones(30, 1.0f);
    Signal grown(100, 0.0f);
    // Thirty samples from 80 on reach 110, so the target grows by 10. With wrapping, those 10 land
    // on samples 0 to 9 and the length stays.
    synth.Mix(grown, ones, 0.8f, 0.5f);
    ASSERT_EQ(grown.size(), 110u);
    EXPECT_EQ(grown[79], 0.0f);
    EXPECT_EQ(grown[80], 0.5f);
    EXPECT_EQ(grown[109], 0.5f);

    Signal wrapped(100, 0.0f);
    synth.Mix(wrapped, ones, 0.8f, 1.0f, true);
    ASSERT_EQ(wrapped.size(), 100u);
    for (size_t i = 0; i < 100; ++i) EXPECT_EQ(wrapped[i], (i >= 80 || i < 10) ? 1.0f : 0.0f) << i;
}

TEST(SynthMix, EchoRepeatsDecay) {
    const Synth synth(100);
    Signal s = {1.0f};
    synth.Echo(s, 0.1f, 0.5f, 3);
    // Three repeats, each 10 samples later, put the last one at sample 30.
    ASSERT_EQ(s.size(), 31u);
    EXPECT_EQ(s[0], 1.0f);
    EXPECT_EQ(s[10], 0.5f);
    EXPECT_EQ(s[20], 0.25f);
    EXPECT_EQ(s[30], 0.125f);
    EXPECT_EQ(s[15], 0.0f);
    Signal loop(25, 0.0f);
    loop[20] = 1.0f;
    synth.Echo(loop, 0.1f, 0.5f, 1, true);
    EXPECT_EQ(loop.size(), 25u);
    // The echo of sample 20 falls on 30, which in a loop of 25 is sample 5.
    EXPECT_EQ(loop[5], 0.5f);
}

TEST(SynthSequence, NotesParseNamesNumbersChordsRestsAndLengths) {
    // Starts at step 4. A length stays in force until the next one is given: the chord and the
    // rest both take the 2 of "A4:2", so the chord is at step 7, the rest at 9 and note 72 at 11.
    // Bars take no time.
    const std::vector<Note> n = Synth::Notes("C4 A4:2 Bb3+D4 | - 72:3 c#-1:1", 4);
    struct Want {
        int pitch, step, length;
    };
    const Want want[] = {{60, 4, 1}, {69, 5, 2}, {58, 7, 2}, {62, 7, 2}, {72, 11, 3}, {1, 14, 1}};
    ASSERT_EQ(n.size(), std::size(want));
    for (size_t i = 0; i < n.size(); ++i) {
        EXPECT_EQ(n[i].pitch, want[i].pitch) << i;
        EXPECT_EQ(n[i].step, want[i].step) << i;
        EXPECT_EQ(n[i].length, want[i].length) << i;
    }
    // Each faulty token follows a good C4, and the result must still be empty: one error discards
    // the whole text. The numbers stop at 127, so "128" and "C10" fall outside.
    for (const char* bad : {"H4", "C4:0", "C4:x", "C#", "C4+", "128", "C4:", "C10"})
        EXPECT_TRUE(Synth::Notes(std::string("C4 ") + bad).empty()) << bad;
}

TEST(SynthSequence, BeatPatterns) {
    // Each character but the space and the bar takes one step. The three letters set three
    // loudness levels, and "." and "-" are both rests.
    const std::vector<Note> b = Synth::Beat("X.x. o|-x", 16);
    ASSERT_EQ(b.size(), 4u);
    const int steps[] = {16, 18, 20, 22};
    const float velocity[] = {1.0f, 0.75f, 0.45f, 0.75f};
    for (size_t i = 0; i < b.size(); ++i) {
        EXPECT_EQ(b[i].step, steps[i]);
        EXPECT_FLOAT_EQ(b[i].velocity, velocity[i]);
    }
    EXPECT_TRUE(Synth::Beat("x..?").empty());
}

TEST(SynthSequence, ArpeggioOrders) {
    // The first chord is written out of order on purpose, since the arpeggio sorts its pitches. It
    // fills 8 steps, the second chord 2.
    const std::vector<Note> chords = Synth::Notes("E4+C4+G4:8 A3+C4+E4:2");
    struct Case {
        ArpOrder order;
        int rate;
        int octaves;
        std::vector<int> pitches;
    };
    // The pattern starts afresh with each chord. At rate 2 the first chord has room for 4 notes
    // and the second for 1. Up and down plays neither the top nor the bottom twice in a row, and a
    // second octave adds the chord 12 higher before repeating.
    const Case cases[] = {
        {ArpOrder::Up, 2, 1, {60, 64, 67, 60, 57}},
        {ArpOrder::Down, 2, 1, {67, 64, 60, 67, 64}},
        {ArpOrder::UpDown, 1, 1, {60, 64, 67, 64, 60, 64, 67, 64, 57, 60}},
        {ArpOrder::Up, 1, 2, {60, 64, 67, 72, 76, 79, 60, 64, 57, 60}},
    };
    for (const Case& c : cases) {
        const std::vector<Note> a = Synth::Arpeggio(chords, c.rate, c.order, c.octaves);
        ASSERT_EQ(a.size(), c.pitches.size()) << int(c.order);
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].pitch, c.pitches[i]) << int(c.order) << " note " << i;
            EXPECT_EQ(a[i].length, c.rate);
        }
        EXPECT_EQ(a.back().step, 10 - c.rate);
    }
    // A rate of 0 would never advance, so it gives no notes at all.
    EXPECT_TRUE(Synth::Arpeggio(chords, 0).empty());
}

TEST(SynthSequence, PitchHelpers) {
    EXPECT_FLOAT_EQ(Synth::MidiToHz(69.0f), 440.0f);
    EXPECT_NEAR(Synth::MidiToHz(60.0f), 261.626f, 0.01f);
    EXPECT_NEAR(Synth::MidiToHz(81.0f), 880.0f, 1e-3f);
    // 100.3 Hz makes 50.15 cycles in half a second; the nearest whole number, 50, gives 100 Hz.
    EXPECT_FLOAT_EQ(Synth::LoopFrequency(100.3f, 0.5f), 100.0f);
    const std::vector<Note> shifted = Synth::Shift(Synth::Notes("C4 D4"), 12, 8);
    ASSERT_EQ(shifted.size(), 2u);
    EXPECT_EQ(shifted[1].pitch, 74);
    EXPECT_EQ(shifted[1].step, 9);
}

Track OneNoteTrack(int noteStep, int noteLength) {
    Track track;
    track.bpm = 120.0f;
    track.stepsPerBeat = 4;
    track.lengthSteps = 16;  // 2 s
    track.drive = 0.0f;
    track.peak = 0.5f;
    Voice lead;
    Tone tone;
    tone.wave = Wave::Triangle;
    tone.env = Adsr{0.005f, 0.05f, 0.7f, 0.3f};
    lead.layers = {tone};
    lead.notes = Synth::Notes("A4", noteStep);
    lead.notes[0].length = noteLength;
    track.voices = {lead};
    return track;
}

TEST(SynthTrack, LoopHasExactLengthAndWrapsTails) {
    const Synth synth(kRate);
    // The note starts 2 steps before the end and rings on for 0.5 s past it.
    const Track track = OneNoteTrack(14, 4);
    // Step 14 is at 1.75 s, so whatever sounds at the very start of the loop can only have come
    // round from its end.
    const Signal loop = synth.RenderTrack(track, true);
    ASSERT_EQ(loop.size(), size_t(2 * kRate));
    EXPECT_NEAR(Synth::Peak(loop), 0.5f, 1e-4f);
    EXPECT_GT(WindowPeak(loop, 0, kRate / 10), 0.2f);      // the tail came round to the start
    EXPECT_LT(WindowPeak(loop, kRate / 2, kRate), 1e-6f);  // and nothing else plays there
    EXPECT_NEAR(ZeroCrossingHz(loop, 0, kRate / 10, kRate), 440.0f, 25.0f);
    // The wrap joins the end to the start: no bigger jump than between neighbouring samples.
    float maxStep = 0.0f;
    for (size_t i = loop.size() - 200; i < loop.size(); ++i)
        maxStep = std::max(maxStep, std::fabs(loop[i] - loop[i - 1]));
    EXPECT_LE(std::fabs(loop.front() - loop.back()), maxStep * 1.5f);
    EXPECT_EQ(loop, synth.RenderTrack(track, true));

    const Signal once = synth.RenderTrack(track, false);
    EXPECT_GT(once.size(), loop.size());
    // Without looping the tail makes the signal longer instead, and the start stays silent up to
    // the note.
    EXPECT_LT(WindowPeak(once, 0, kRate / 10), 1e-6f);
}

TEST(SynthTrack, PitchedVoicesTransposeLayersAndDrumsDoNot) {
    const Synth synth(kRate);
    Track track = OneNoteTrack(0, 8);
    track.voices[0].notes = Synth::Notes("A5:8");
    track.voices[0].layers[0].env = Adsr{0.0f, 0.0f, 1.0f, 0.01f};
    const Signal high = synth.RenderTrack(track, true);
    // The A5 note moves the layer to 880 Hz. With pitching off below, the same note leaves it at
    // its own 440 Hz.
    EXPECT_NEAR(ZeroCrossingHz(high, 1000, 10000, kRate), 880.0f, 20.0f);

    track.voices[0].pitched = false;
    // The note lasts 8 steps, which is 1 s. A drum sounds for its own 0.4 s and a 0.01 s release,
    // so it has to be silent from 0.45 s on.
    track.voices[0].layers[0].gate = 0.4f;
    const Signal drum = synth.RenderTrack(track, true);
    EXPECT_NEAR(ZeroCrossingHz(drum, 1000, 8000, kRate), 440.0f, 20.0f);
    EXPECT_LT(WindowPeak(drum, synth.Samples(0.45f), synth.Samples(0.9f)),
              1e-6f);  // its own gate, not the note's
}

TEST(SynthDrums, KitPiecesSoundAndDiffer) {
    const Synth synth(kRate);
    const Signal kick = synth.Render(Synth::Kick());
    const Signal snare = synth.Render(Synth::Snare());
    const Signal hat = synth.Render(Synth::Hat());
    const Signal open = synth.Render(Synth::Hat(true));
    for (const Signal* s : {&kick, &snare, &hat, &open}) EXPECT_GT(Synth::Peak(*s), 0.1f);
    EXPECT_GT(open.size(), hat.size());
    // The kick is a low thump, the hat a hiss.
    const size_t n = std::min(kick.size(), hat.size());
    EXPECT_LT(ZeroCrossingHz(kick, 300, n, kRate), 200.0f);
    EXPECT_GT(ZeroCrossingHz(hat, 0, n, kRate), 3000.0f);
}

}  // namespace
