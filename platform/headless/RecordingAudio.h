#pragma once
// The headless sound output: plays nothing, writes down what would have played, and keeps each
// source's current channel so a run can ask which track is on.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {
class Clock;
}

namespace headless {

/// One call a source made.
struct AudioEvent {
    /// The backend call recorded.
    enum class Kind : std::uint8_t { Play, Stop, OneShot, Volume, Loop };
    /// What the source did.
    Kind kind = Kind::Play;
    /// The source that made the call.
    engine::AudioSourceId source = 0;
    /// The clip of a Play or a one-shot (empty otherwise).
    engine::ClipRef clip;
    /// The loop flag of a Play or a Loop change.
    bool loop = false;
    /// The volume of a Play, a one-shot or a Volume change.
    float volume = 0;
    /// Real seconds since the world started (0 without a clock).
    double time = 0;
    /// The frame it happened in (0 without a clock).
    std::int64_t frame = 0;

    /// Name of the clip ("" when none).
    std::string_view ClipName() const { return clip ? std::string_view(clip->name) : std::string_view(); }
};

/// An audio backend that records every event with its clip and time.
class RecordingAudio : public engine::AudioBackend {
public:
    /// Stamps events with `clock`'s real time and frame (the world's: `&world.Time()`), or 0 without one.
    explicit RecordingAudio(const engine::Clock* clock = nullptr) : clock_(clock) {}

    /// Records a start and makes it the source's channel.
    void Play(engine::AudioSourceId source, const engine::ClipRef& clip, bool loop, float volume) override;
    /// Records a stop and silences the channel.
    void Stop(engine::AudioSourceId source) override;
    /// Records a one-shot.
    void PlayOneShot(engine::AudioSourceId source, const engine::ClipRef& clip, float volume) override;
    /// Records a volume change.
    void SetVolume(engine::AudioSourceId source, float volume) override;
    /// Records a loop change; the channel finishes its pass when looping stops.
    void SetLoop(engine::AudioSourceId source, bool loop) override;

    /// Every event so far, oldest first.
    const std::vector<AudioEvent>& Events() const { return events_; }
    /// Forgets the events (the channels stay).
    void ClearEvents() { events_.clear(); }
    /// How many events of `kind` were recorded; with `clip`, only those of that clip name.
    int Count(AudioEvent::Kind kind, std::string_view clip = {}) const;
    /// The latest event of `kind`, or null.
    const AudioEvent* Last(AudioEvent::Kind kind) const;

    /// The clip `source` is playing now as far as the record goes: started, not stopped, and looping
    /// or still within its duration. Empty when silent.
    engine::ClipRef PlayingClip(engine::AudioSourceId source) const;
    /// The volume last given to `source` (1 when never given).
    float VolumeOf(engine::AudioSourceId source) const;

private:
    struct Channel {
        engine::ClipRef clip;
        bool loop = false;
        float volume = 1.0f;
        double startedAt = 0;
    };
    Channel& ChannelOf(engine::AudioSourceId source);
    AudioEvent& Record(AudioEvent::Kind kind, engine::AudioSourceId source);
    double Now() const;

    const engine::Clock* clock_;
    std::vector<AudioEvent> events_;
    std::vector<Channel> channels_;  // by source id
};

}  // namespace headless
