#include "game/scenes/EnemyTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Look.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/enemies/MoveEnemy.h"
#include "game/pickups/DesTroyParticle.h"
#include "game/pickups/ParticleEffect.h"
#include "game/player/StopHitBullet.h"
#include "game/scenes/BurstTemplate.h"
#include "game/scenes/PickupTemplates.h"

namespace {
struct KindSpec {
    std::string_view templateName;
    std::string_view look;
    int heath;  // 0: the spawner's HeathChicken
    int scoreBonus;
    int chickenValue;  // 1 a chicken's cry, 2 the stone sound
    float size;        // drawn diameter
    float radius;      // contact radius
};

constexpr KindSpec kRed{"ChickenRed", EnemyKinds::ChickenRed, 0, 100, 1, 0.72f, 0.3f};
constexpr KindSpec kBlue{"ChickenBlue", EnemyKinds::ChickenBlue, 3, 200, 1, 0.76f, 0.32f};
constexpr KindSpec kGreen{"ChickenGreen", EnemyKinds::ChickenGreen, 6, 300, 1, 0.8f, 0.34f};
constexpr KindSpec kStone{"Stone", EnemyKinds::Stone, 10, 150, 2, 0.62f, 0.28f};

// Templates wait above the view; a released enemy moves to its path's first point on its first frame.
constexpr engine::Vector3 kParked{0.0f, 8.0f, 0.0f};


// The battle's explosion is kept with the pickup templates on "GameManager", where lookups find it
// only once the scene's build is over: the enemy kinds take it when this object wakes, and keep
// their own explosion outside a battle scene.
class UseBattleExplosion : public engine::Behaviour<UseBattleExplosion> {
public:
    std::vector<engine::ObjectRef> kinds;

    void Awake() override {
        const PickupTemplates* pickups = FindPickupTemplates(GetWorld());
        if (!pickups || !pickups->effectExplosion) return;
        for (const engine::ObjectRef& kind : kinds)
            if (engine::GameObject* t = kind.Get())
                if (auto* move = t->GetComponent<MoveEnemy>()) move->EF_PlayerDie = pickups->effectExplosion;
    }
};

// The hit flash: a short red-white tint, then back to the idle state. The trigger "Hit" starts it
// from the idle state only; the flash's end clears the parameter (StopHitBullet), so hits that land
// during a flash do not queue another one.
engine::Animator& AddHitFlash(engine::GameObject& body) {
    auto clip =
        engine::clips::MakeClip("Hit", 0.16f, false, {engine::clips::Flash({1.0f, 0.35f, 0.35f, 1}, 0.16f)});
    auto& ani = body.AddComponent<engine::Animator>();
    const int idle = ani.AddState("Idle", nullptr);
    const int hit = ani.AddState("Hit", std::move(clip), idle);
    ani.AddTransition(idle, hit, std::string(AnimParams::Hit), engine::AnimatorTransition::When::Trigger);
    auto& stop = body.AddComponent<StopHitBullet>();
    ani.states[std::size_t(hit)].onEnd.push_back(engine::Handler::To(stop, &StopHitBullet::stop_animation));
    return ani;
}

engine::ObjectRef MakeEnemy(engine::World& world, const KindSpec& spec, const EnemyTemplates& shared) {
    engine::GameObject& t = world.CreateTemplate(spec.templateName);
    t.SetTag(Tags::Enemy);
    t.SetLayer(Layers::Enemies);
    t.SetLocalPosition(kParked);
    auto& move = t.AddComponent<MoveEnemy>();
    move.Heath = spec.heath;
    move.scoreBonus = spec.scoreBonus;
    move.ChickenValue = spec.chickenValue;
    move.EF_PlayerDie = shared.playerExplosion;
    move.DotPrefab = shared.dot;
    t.AddComponent<engine::CircleCollider2D>().radius = spec.radius;
    // The look and its animator sit on a child: the animator's transitions put their object back
    // where its state began, which must never move the enemy itself off its path.
    engine::GameObject& body = world.CreateObject("Body", &t);
    body.AddComponent<engine::Look>(spec.look, spec.size);
    AddHitFlash(body);
    return engine::ObjectRef(t);
}

engine::ObjectRef MakePlayerExplosion(engine::World& world) {
    BurstSpec burst;
    burst.templateName = "PlayerExplosion";
    burst.look = "fx.explosion";
    burst.size = 1.6f;
    burst.seconds = kPlayerExplosionSeconds;
    return MakeBurstTemplate(world, burst);
}
}  // namespace

engine::ObjectRef EnemyTemplates::ByKind(std::string_view kind) const {
    if (kind == EnemyKinds::ChickenRed) return chickenRed;
    if (kind == EnemyKinds::ChickenBlue) return chickenBlue;
    if (kind == EnemyKinds::ChickenGreen) return chickenGreen;
    if (kind == EnemyKinds::Stone) return stone;
    return {};
}

EnemyTemplates BuildEnemyTemplates(engine::World& world) {
    EnemyTemplates t;
    t.playerExplosion = MakePlayerExplosion(world);
    t.dot = engine::ObjectRef(world.CreateTemplate("Dot"));
    t.chickenRed = MakeEnemy(world, kRed, t);
    t.chickenBlue = MakeEnemy(world, kBlue, t);
    t.chickenGreen = MakeEnemy(world, kGreen, t);
    t.stone = MakeEnemy(world, kStone, t);
    world.CreateObject("EnemyKinds").AddComponent<UseBattleExplosion>().kinds = {t.chickenRed, t.chickenBlue,
                                                                                 t.chickenGreen, t.stone};
    return t;
}
