/*
 * Works out the playing state on demand from two flags and a start time, so a burst ends without
 * any per-frame update.
 */
#include "game/pickups/ParticleEffect.h"

#include "engine/time/Clock.h"

void ParticleEffect::Play() {
    started_ = true;
    stopped_ = false;
    startedAt_ = Time().GameTime();
}

void ParticleEffect::Stop() {
    stopped_ = true;
}

void ParticleEffect::Clear() {
    // With `started_` false, Elapsed() returns 0 and IsPlaying() is false even for a looping
    // effect.
    started_ = false;
    stopped_ = false;
    startedAt_ = 0;
}

bool ParticleEffect::IsPlaying() const {
    if (!started_ || stopped_) return false;
    return loop || Elapsed() < duration;
}

float ParticleEffect::Elapsed() const {
    return started_ ? float(Time().GameTime() - startedAt_) : 0.0f;
}

void ParticleEffect::OnEnable() {
    if (playOnAwake) Play();
}
