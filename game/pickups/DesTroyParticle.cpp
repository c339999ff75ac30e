/*
 * Polls the burst once per frame and spawns the follow-ups before giving its own object back.
 */
#include "game/pickups/DesTroyParticle.h"

#include "engine/scene/GameObject.h"

void DesTroyParticle::Awake() {
    p = engine::Ref<ParticleEffect>(Object().GetComponent<ParticleEffect>());
    if (ParticleEffect* effect = p.Get()) effect->Play();
}

void DesTroyParticle::Update() {
    if (ParticleEffect* effect = p.Get(); effect && !effect->IsStopped()) return;
    // A template without a place is skipped: with 3 templates and 2 places, only the first two
    // appear.
    for (std::size_t i = 0; i < particle.size(); ++i)
        if (const engine::GameObject* follow = particle[i].Get(); follow && i < place.size())
            Spawn(*follow, place[i]);
    Recycle(Object());
}
