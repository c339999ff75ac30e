// The drum kit of Synth.h: kick, snare and hats as layered tones, for tracks to play.

#include <cstdint>
#include <vector>

#include "engine/audio/Synth.h"

namespace engine {

// The sine drops from 150 to 45 Hz in the first 0.09 s, so the fast slide is the hit and the low
// tail the body. With sustain 0 the decay alone shapes the sound: it lasts as long as the gate,
// 0.3 s, and leaves almost nothing for the release.
std::vector<Tone> Synth::Kick(float punch) {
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
    // Scaled by `punch` like the body, so a harder kick keeps the same balance of click and thump.
    click.gain = 0.3f * punch;
    click.seed = 3;
    return {body, click};
}

std::vector<Tone> Synth::Snare(std::uint32_t seed) {
    Tone noise;
    noise.wave = Wave::Noise;
    noise.freq = 0.0f;
    noise.highPass = 1200.0f;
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
    // Reads `hat.gate`, so the gate must be set first: the decay then spans the whole hit, open or
    // closed.
    hat.env = Adsr{0.001f, hat.gate, 0.0f, 0.02f};
    hat.gain = open ? 0.3f : 0.35f;
    hat.seed = seed;
    return {hat};
}

}  // namespace engine
