#pragma once
// Where audio sources send their sounds: the desktop's mixer, or a recorder in headless runs.
// Each source is named by a stable id; clips are shared and outlive the call.

#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Identifies one audio source for as long as it exists (never reused within a world).
using AudioSourceId = std::uint32_t;

/// The platform's sound output, set on the world (World::SetAudioBackend).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Source `source` starts `clip` from its beginning, replacing the clip it played (not its one-shots).
    virtual void Play(AudioSourceId source, const ClipRef& clip, bool loop, float volume) = 0;
    /// Source `source` falls silent: its clip and its one-shots stop.
    virtual void Stop(AudioSourceId source) = 0;
    /// Source `source` plays `clip` once over whatever it plays, at `volume` (the source's volume times
    /// the one-shot's scale).
    virtual void PlayOneShot(AudioSourceId source, const ClipRef& clip, float volume) = 0;
    /// The volume of everything source `source` plays changes to `volume` (0..1), at once.
    virtual void SetVolume(AudioSourceId source, float volume) = 0;
    /// The clip source `source` plays now starts or stops looping; a clip that stops looping finishes
    /// its current pass.
    virtual void SetLoop(AudioSourceId source, bool loop) = 0;
};

}  // namespace engine
