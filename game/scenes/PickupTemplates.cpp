/*
 * Builds the inactive originals of everything that drifts or falls towards the ship, plus two
 * short bursts, and hands them around as one PickupTemplates set. The effects come first because
 * the items and the coin store a reference to the pickup burst. KeepPickupTemplates then copies
 * the set into a component on a scene object, and FindPickupTemplates searches the world for that
 * component, so drop code needs no link to the builder.
 */
#include "game/scenes/PickupTemplates.h"

#include <memory>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Look.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handler.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/pickups/CoinCollectDestroy.h"
#include "game/pickups/CoinController.h"
#include "game/pickups/MoveItem.h"
#include "game/pickups/RecycleBelowScreen.h"

namespace {
// Holds the battle's set on "GameManager"; only FindPickupTemplates looks for it.
class PickupTemplateHolder : public engine::Behaviour<PickupTemplateHolder> {
public:
    // Callers of FindPickupTemplates read this copy directly, so keeping a new set changes what
    // they see through a pointer they already have.
    PickupTemplates templates;
};

struct ItemSpec {
    std::string_view name;
    std::string_view look;
    engine::Color color;
};

// By valueItem. Gun items wear their family's bullet colour.
constexpr ItemSpec kItems[5] = {
    {"ItemGun0", "item.gun0", {0.55f, 0.95f, 1.0f, 1}},
    {"ItemGun1", "item.gun1", {1.0f, 0.9f, 0.35f, 1}},
    {"ItemGun2", "item.gun2", {1.0f, 0.45f, 0.8f, 1}},
    {"ItemLevelUp", "item.levelup", {0.45f, 1.0f, 0.5f, 1}},
    {"ItemPower", "item.power", {1.0f, 0.55f, 0.2f, 1}},
};
// Each contact circle is slightly wider than its picture: the coin is drawn 0.42 across but
// touches over 2 × 0.26 = 0.52, which makes catching it forgiving.
constexpr float kItemSize = 0.62f, kItemRadius = 0.32f;
constexpr float kCoinSize = 0.42f, kCoinRadius = 0.26f;
constexpr float kCloverSize = 0.6f, kCloverRadius = 0.32f;

engine::GameObject& MakePickup(engine::World& world, std::string_view name, std::string_view look, float size,
                               float radius, engine::Color color = engine::Color::White()) {
    engine::GameObject& t = world.CreateTemplate(name);
    t.SetLayer(Layers::Pickups);
    t.AddComponent<engine::Look>(look, size).color = color;
    t.AddComponent<engine::CircleCollider2D>().radius = radius;
    return t;
}

// A burst that grows and fades out, then gives itself back to the pool.
engine::ObjectRef MakeEffect(engine::World& world, std::string_view name, std::string_view look, float size,
                             float seconds, engine::Color color) {
    engine::GameObject& t = world.CreateTemplate(name);
    t.AddComponent<engine::Look>(look, size).color = color;
    auto& cleanup = t.AddComponent<CoinCollectDestroy>();

    // Only alpha differs between the two colours, so the burst fades without shifting its hue.
    engine::Color clear = color;
    clear.a = 0;
    auto clip = engine::clips::MakeClip(std::string(name), seconds, false,
                                        {engine::clips::Grow(0.4f, 1.4f, seconds),
                                         engine::clips::Fade(color, clear, seconds, seconds * 0.4f)});

    auto& animator = t.AddComponent<engine::Animator>();
    const int burst = animator.AddState("burst", clip);
    // The end of the clip is what calls OnEffectEnd, so the clip must not loop: a looping burst
    // would never reach its cleanup.
    animator.states[std::size_t(burst)].onEnd.push_back(
        engine::Handler::To(cleanup, &CoinCollectDestroy::OnEffectEnd));
    return engine::ObjectRef(t);
}
}  // namespace

PickupTemplates BuildPickupTemplates(engine::World& world) {
    PickupTemplates out;
    out.effectPickup = MakeEffect(world, "EF_TakeItem", "fx.pickup", 0.9f, PickupTuning::kPickupEffectTime,
                                  {1.0f, 0.95f, 0.6f, 1});
    out.effectExplosion = MakeEffect(world, "EF_Explosion", "fx.explosion", 1.6f,
                                     PickupTuning::kExplosionEffectTime, {1.0f, 0.6f, 0.25f, 1});

    // The index doubles as valueItem, so the rows of kItems must stay in ItemKind order. Row 3 is
    // "ItemLevelUp" and gets valueItem 3, which is ItemKind::LevelUp; swapping two rows would show
    // one item and grant another.
    for (int i = 0; i < 5; ++i) {
        const ItemSpec& spec = kItems[i];
        engine::GameObject& t = MakePickup(world, spec.name, spec.look, kItemSize, kItemRadius, spec.color);
        // Items get a speed for MoveItem and no Rigidbody2D, unlike the coin and the clover, whose
        // fall comes from gravity.
        auto& item = t.AddComponent<MoveItem>();
        item.valueItem = i;
        item.speed = PickupTuning::kItemSpeed;
        item.EF_TakeItem = out.effectPickup;
        out.items[std::size_t(i)] = engine::ObjectRef(t);
    }

    engine::GameObject& coin = MakePickup(world, "Coin", "coin", kCoinSize, kCoinRadius);
    // Child 0: the glint it wears while flying to the counter, hidden while it falls.
    engine::GameObject& glint = world.CreateObject("CoinFly", &coin);
    // At 0.42 × 1.4 = 0.588 the glint is wider than the coin, so it shows around the edge.
    glint.AddComponent<engine::Look>("coin.fly", kCoinSize * 1.4f).color = {1.0f, 0.9f, 0.4f, 0.8f};
    glint.SetActive(false);
    coin.AddComponent<engine::Rigidbody2D>().gravityScale = PickupTuning::kCoinGravityScale;
    coin.AddComponent<CoinController>().EF_TakeItem = out.effectPickup;
    coin.AddComponent<RecycleBelowScreen>();
    out.coin = engine::ObjectRef(coin);

    engine::GameObject& clover = MakePickup(world, "Clover", "clover", kCloverSize, kCloverRadius);
    clover.SetTag(Tags::Clover);
    clover.AddComponent<engine::Rigidbody2D>().gravityScale = PickupTuning::kCloverGravityScale;
    clover.AddComponent<RecycleBelowScreen>();
    out.clover = engine::ObjectRef(clover);
    return out;
}

void KeepPickupTemplates(engine::GameObject& holder, const PickupTemplates& templates) {
    // An existing holder is reused, so a second call replaces the set. Two holders would leave it
    // open which one FindPickupTemplates returns.
    auto* keeper = holder.GetComponent<PickupTemplateHolder>();
    if (!keeper) keeper = &holder.AddComponent<PickupTemplateHolder>();
    keeper->templates = templates;
}

// The result points into the holder component, so it is valid only while that object lives; look
// it up again after a scene change, and check for null.
const PickupTemplates* FindPickupTemplates(const engine::World& world) {
    const auto* keeper = world.FindObjectOfType<PickupTemplateHolder>();
    return keeper ? &keeper->templates : nullptr;
}
