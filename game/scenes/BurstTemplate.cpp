#include "game/scenes/BurstTemplate.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/Look.h"
#include "engine/scene/World.h"
#include "game/pickups/DesTroyParticle.h"
#include "game/pickups/ParticleEffect.h"

engine::AnimationKey TintKey(float time, engine::Color color) {
    engine::AnimationKey k;
    k.time = time;
    k.color = color;
    return k;
}

engine::AnimationKey ScaleKey(float time, float scale) {
    engine::AnimationKey k;
    k.time = time;
    k.value = {scale, scale, 1.0f};
    return k;
}

engine::ObjectRef MakeBurstTemplate(engine::World& world, const BurstSpec& spec) {
    engine::GameObject& t = world.CreateTemplate(spec.templateName);
    t.AddComponent<engine::Look>(spec.look, spec.size).sortingOrder = 5;
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = std::string(spec.templateName);
    clip->length = spec.seconds;
    engine::AnimationTrack grow;
    grow.target = engine::AnimTarget::LocalScale;
    grow.keys = {ScaleKey(0.0f, spec.startScale), ScaleKey(spec.peakTime, spec.peakScale),
                 ScaleKey(spec.seconds, spec.endScale)};
    engine::AnimationTrack fade;
    fade.target = engine::AnimTarget::Tint;
    fade.keys = {TintKey(0.0f, engine::Color::White()), TintKey(spec.warmTime, spec.warmTint),
                 TintKey(spec.seconds, spec.endTint)};
    clip->tracks = {std::move(grow), std::move(fade)};
    t.AddComponent<engine::Animator>().AddState(clip->name, clip);
    t.AddComponent<ParticleEffect>().duration = spec.seconds;
    t.AddComponent<DesTroyParticle>();
    return engine::ObjectRef(t);
}
