/*
 * Turns a BurstSpec into a template with a look, a one-shot clip of scale and tint, and the parts
 * that end the effect. `spec.seconds` sets both the clip's length and the effect's duration, so
 * the two finish together.
 */
#include "game/scenes/BurstTemplate.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/render/Look.h"
#include "engine/scene/World.h"
#include "game/pickups/DesTroyParticle.h"
#include "game/pickups/ParticleEffect.h"

engine::ObjectRef MakeBurstTemplate(engine::World& world, const BurstSpec& spec) {
    engine::GameObject& t = world.CreateTemplate(spec.templateName);
    t.AddComponent<engine::Look>(spec.look, spec.size).sortingOrder = 5;
    using engine::clips::ScaleKey;
    using engine::clips::TintKey;
    // `peakTime` and `warmTime` are seconds, not fractions: a 1.2-second burst with the defaults
    // still peaks at 0.25 and warms at 0.4. Both must stay below `spec.seconds` to keep the keys
    // in time order.
    auto clip = engine::clips::MakeClip(
        std::string(spec.templateName), spec.seconds, false,
        {engine::clips::Track(engine::AnimTarget::LocalScale,
                              {ScaleKey(0.0f, spec.startScale), ScaleKey(spec.peakTime, spec.peakScale),
                               ScaleKey(spec.seconds, spec.endScale)}),
         engine::clips::Track(engine::AnimTarget::Tint,
                              {TintKey(0.0f, engine::Color::White()), TintKey(spec.warmTime, spec.warmTint),
                               TintKey(spec.seconds, spec.endTint)})});
    t.AddComponent<engine::Animator>().AddState(clip->name, clip);
    t.AddComponent<ParticleEffect>().duration = spec.seconds;
    t.AddComponent<DesTroyParticle>();
    return engine::ObjectRef(t);
}
