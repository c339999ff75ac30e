#pragma once
// A particle burst on an effect object: it plays for `duration` scaled seconds (or forever when
// looping) and then counts as stopped. The particles themselves are drawn by the platform from the
// object's look and its age; the game only needs to know when a burst is over.

#include "engine/scene/Component.h"

/// A particle effect that plays once (or loops) and reports when it has finished.
class ParticleEffect : public engine::Behaviour<ParticleEffect> {
public:
    /// Scaled seconds one burst lasts.
    float duration = 0.7f;
    /// A looping effect never stops by itself.
    bool loop = false;
    /// Starts playing each time the object becomes active.
    bool playOnAwake = true;

    /// Starts the burst from its beginning.
    void Play();
    /// Stops emitting: the effect counts as stopped from now on.
    void Stop();
    /// Forgets the burst under way (as if it had never played).
    void Clear();
    /// True while a burst plays (started, not stopped, and within its duration unless looping).
    bool IsPlaying() const;
    /// True when the effect is not playing.
    bool IsStopped() const { return !IsPlaying(); }
    /// Scaled seconds since the burst started (0 when it never played).
    float Elapsed() const;

    /// Plays when `playOnAwake` is set.
    void OnEnable() override;

private:
    bool started_ = false;
    bool stopped_ = false;
    double startedAt_ = 0;
};
