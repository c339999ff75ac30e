#pragma once
// Sound through SDL2_mixer. Every clip is converted once to the device's format and kept as a
// chunk; each audio source owns at most one channel for its clip, and its one-shots take free
// channels of their own, so stopping a source silences both. Starts are applied once per frame
// (Flush), after the game has set clip and looping ("clip, play, looping on" in one frame starts
// one looping channel). Without an audio device every call does nothing.

#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace sdl {

/// The desktop's audio backend.
class SdlAudio : public engine::AudioBackend {
public:
    /// Mixer channels: the music, the effects source's clip and room for overlapping one-shots.
    static constexpr int kChannels = 48;

    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// Opens the audio device; on failure returns false with the reason, and the game runs silent.
    bool Open(std::string& error);
    /// True when sound is heard.
    bool IsOpen() const { return open_; }
    /// The device's sample rate and channel count (0 when closed).
    int Frequency() const { return frequency_; }
    int OutputChannels() const { return outputChannels_; }
    /// Converts `clip` now, so its first play does not stall a frame.
    void Prepare(const engine::ClipRef& clip);
    /// Starts the plays asked for since the last call and keeps loops going; call once per frame.
    void Flush();

    /// Channels playing now (for tests).
    int PlayingChannels() const;
    /// The clip the source's own channel plays now (null when silent), as far as the mixer knows.
    const engine::AudioClip* PlayingClip(engine::AudioSourceId source) const;

    void Play(engine::AudioSourceId source, const engine::ClipRef& clip, bool loop, float volume) override;
    void Stop(engine::AudioSourceId source) override;
    void PlayOneShot(engine::AudioSourceId source, const engine::ClipRef& clip, float volume) override;
    void SetVolume(engine::AudioSourceId source, float volume) override;
    void SetLoop(engine::AudioSourceId source, bool loop) override;

private:
    struct Sample {
        engine::ClipRef clip;  // keeps the samples' owner alive while the mixer may read them
        std::vector<Uint8> data;
        Mix_Chunk* chunk = nullptr;
        float seconds = 0;
    };
    struct Source {
        int channel = -1;  // its clip's channel, or -1
        const Sample* sample = nullptr;
        bool loop = false;      // looping as the mixer plays it
        bool wantLoop = false;  // looping as the game wants it
        float volume = 1;
        Uint64 startedMs = 0;
        bool pending = false;  // a play waits for Flush
        engine::ClipRef pendingClip;
    };
    struct Voice {
        engine::AudioSourceId source = 0;
        bool main = false;
        float scale = 1;  // a one-shot's volume relative to its source's
    };
    Sample* SampleOf(const engine::ClipRef& clip);
    Source& SourceOf(engine::AudioSourceId id) { return sources_[id]; }
    void Start(engine::AudioSourceId id, Source& s, const Sample& sample, bool loop);
    static int ToMixVolume(float v);

    bool open_ = false;
    int frequency_ = 0, outputChannels_ = 0;
    Uint16 format_ = 0;
    std::unordered_map<const engine::AudioClip*, Sample> samples_;
    std::unordered_map<engine::AudioSourceId, Source> sources_;
    std::vector<Voice> voices_ = std::vector<Voice>(kChannels);
};

}  // namespace sdl
