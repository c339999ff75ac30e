/*
 * Play() starts particles, sound and circle together and sets `playing`; from then on
 * FixedUpdate() widens the circle until the limit ends the blast.
 */
#include "game/pickups/EffectTNT.h"

#include "engine/scene/GameObject.h"

void EffectTNT::Play() {
    if (ParticleEffect* particles = parS.Get()) {
        particles->Clear();
        particles->Play();
    }
    if (engine::AudioSource* sound = ads.Get()) sound->Play();
    playing = true;
    if (engine::CircleCollider2D* circle = circleCollider2D.Get()) circle->SetEnabled(true);
    StartRoutine(DestroyAfter(5.0f));
}

engine::Routine EffectTNT::DestroyAfter(float realSeconds) {
    co_await engine::RealSeconds(realSeconds);
    Destroy(Object());
}

void EffectTNT::FixedUpdate() {
    engine::CircleCollider2D* circle = circleCollider2D.Get();
    if (!circle) return;
    if (playing) {
        // The radius is never reset: an effect blasts once.
        if (circle->radius < maxRadius) {
            // The limit is tested before the step, so the last step can pass it: 0.95 grows to
            // 1.05 with a `maxRadius` of 1.
            circle->radius += 0.1f;
        } else {
            circle->SetEnabled(false);
            playing = false;
        }
    } else if (circle->Enabled()) {
        // Turns off a circle that is enabled while no blast is under way.
        circle->SetEnabled(false);
    }
}
