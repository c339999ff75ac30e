#pragma once
// An explosion whose blast circle grows by 0.1 world units per physics step up to `maxRadius`, then
// switches off; the whole effect is gone 5 real seconds after it went off, paused or not.

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/pickups/ParticleEffect.h"

/// A one-time blast with a growing collision circle.
class EffectTNT : public engine::Behaviour<EffectTNT> {
public:
    /// The explosion's particles.
    engine::Ref<ParticleEffect> parS;
    /// The explosion's sound.
    engine::Ref<engine::AudioSource> ads;
    /// The blast circle; disabled while idle.
    engine::Ref<engine::CircleCollider2D> circleCollider2D;
    /// True while the blast circle grows.
    bool playing = false;
    /// Radius at which the circle stops growing.
    float maxRadius = 1.0f;

    /// Sets the explosion off: particles, sound, the growing circle, and removal 5 real seconds later.
    void Play();
    /// Grows the circle while playing; keeps it off otherwise.
    void FixedUpdate() override;

private:
    engine::Routine DestroyAfter(float realSeconds);
};
