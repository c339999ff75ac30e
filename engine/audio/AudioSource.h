#pragma once
// A sound emitter on a scene object: one current clip (looping or not) plus any number of
// overlapping one-shots. Every operation is passed on to the world's audio backend when one is set;
// the source also keeps its own state, so headless runs and tests can ask what plays.
//
// Volume is set through SetVolume rather than a public field because changing it on a playing
// source must reach the backend at once (the music switch mutes the track that plays). Looping is a
// public field, read by Play; SetLoop changes it on a playing clip at once ("clip, play, looping on"
// turns looping on after the clip started), and a plain write to the field is passed on at the
// source's next operation or frame step.
//
// A clip plays on real time: a non-looping clip stops playing its duration after Play, whatever
// the time scale. Playing needs an active source; deactivating or disabling it stops it, and
// activating it again with playOnAwake plays its clip again.

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ClassField.h"
#include "engine/scene/Component.h"

namespace engine {

/// Plays clips and one-shots through the world's audio backend.
class AudioSource : public Behaviour<AudioSource> {
public:
    AudioSource() = default;
    /// A source with `clip_` to play.
    explicit AudioSource(ClipRef clip_, bool loop_ = false) : clip(std::move(clip_)), loop(loop_) {}
    /// Copies the settings (clip, loop, volume, playOnAwake); the copy has its own id and plays nothing.
    AudioSource(const AudioSource& other);
    /// Takes the settings of `other`; keeps this source's id, and what it played is forgotten.
    AudioSource& operator=(const AudioSource& other);

    /// The clip Play starts. Changing it does not affect what already plays.
    ClipRef clip;
    /// Whether the clip loops (see SetLoop to change it on a playing clip).
    bool loop = false;
    /// Plays the clip each time the source becomes active.
    bool playOnAwake = false;

    /// Starts the clip from its beginning (restarting it if it plays); without a clip the source falls
    /// silent. Does nothing on an inactive source.
    void Play();
    /// Stops the clip and the one-shots.
    void Stop();
    /// Plays `oneShot` once over whatever the source plays, at the source's volume times
    /// `volumeScale`; the current clip and its playing state are not touched.
    void PlayOneShot(const ClipRef& oneShot, float volumeScale = 1.0f);
    /// True while the clip plays: after Play, until Stop, or until a non-looping clip's duration
    /// has passed in real time. One-shots do not count.
    bool IsPlaying() const;

    /// Volume 0..1 applied to the clip and the one-shots.
    float Volume() const { return volume_; }
    /// Sets the volume (clamped to 0..1); a playing source changes at once.
    void SetVolume(float volume);
    /// Sets `loop`; on a playing clip it takes effect at once (turned off, the clip finishes its
    /// current pass; turned on after the clip ended, it does not bring it back).
    void SetLoop(bool looping);

    /// The id the backend knows this source by.
    AudioSourceId Id() const;
    /// How many times Play started a clip.
    int PlayCount() const { return plays_; }
    /// How many one-shots were played.
    int OneShotCount() const { return oneShots_; }
    /// The last one-shot clip played (empty when none).
    const ClipRef& LastOneShot() const { return lastOneShot_; }
    /// Name of the last one-shot clip ("" when none).
    std::string_view LastOneShotName() const {
        return lastOneShot_ ? std::string_view(lastOneShot_->name) : "";
    }

    /// Plays the clip when playOnAwake is set.
    void OnEnable() override;
    /// Falls silent.
    void OnDisable() override;
    /// Passes on a change written to `loop` directly.
    void Update() override;

private:
    void SyncLoop();
    AudioBackend* Backend() const;
    double Now() const;
    bool Expired() const;

    static inline ClassField<AudioSourceId> lastId_{0};  // ids count from 1 again in every world

    float volume_ = 1.0f;
    bool loopApplied_ = false;      // the looping that the playing pass and the backend know of
    mutable AudioSourceId id_ = 0;  // given on first use
    bool playing_ = false;
    ClipRef playingClip_;
    double startedAt_ = 0;  // real time of the current pass's start
    int plays_ = 0;
    int oneShots_ = 0;
    ClipRef lastOneShot_;
    double oneShotsUntil_ = 0;  // real time when the last one-shot ends
};

}  // namespace engine
