/*
 * Assembles the player's ship for a battle and connects it to its pickups, guns and bullets.
 * BuildPlayer runs the stages in order: pickup templates, the ship's hierarchy, then bullet
 * templates, which need the coin and clover from the first stage, and last the guns, which need
 * both the ship and the bullets. PlayerParts carries plain pointers between the stages; the world
 * creates the objects themselves.
 */
#include "game/scenes/PlayerAssembly.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Look.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/player/Player.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/BossTemplates.h"
#include "game/scenes/PlayerBulletTemplates.h"
#include "game/scenes/UiBuilder.h"

namespace {
constexpr float kShipSize = 0.95f;
// Generous enough to grab with a thumb, small enough that bullets must really hit.
constexpr float kShipRadius = 0.38f;
constexpr float kShieldSize = 1.6f;
constexpr float kGlowSize = 1.3f;
// Used for both the length of the "ending" clip and the blink of each wing, so one loop holds
// exactly one blink and repeats without a jump.
constexpr float kBlinkPeriod = 0.25f;
constexpr engine::Vector3 kHintAt{0.0f, -1.3f, 0.0f};

using engine::clips::Blink;
using engine::clips::MakeClip;
using engine::clips::Pulse;
using engine::clips::Shown;

// The power glow: pulses while power mode runs; the trigger "play" makes its wings blink out in
// the last moments.
engine::GameObject& MakeFlyPower(engine::World& world, engine::GameObject& root) {
    engine::GameObject& fly = world.CreateObject("FlyPower", &root);
    fly.SetLocalPosition({0, 0.15f, 0});
    fly.AddComponent<engine::Look>("power.glow", kGlowSize).color = {1.0f, 0.65f, 0.25f, 0.85f};
    for (const char* wing : {"GlowLeft", "GlowRight"}) {
        engine::GameObject& w = world.CreateObject(wing, &fly);
        // The side gives both the offset and the mirroring: "GlowLeft" sits at x = -0.42 with its
        // picture flipped, "GlowRight" at +0.42 unflipped. The clips below find the wings by these
        // same names, so a rename must be made in both places.
        const float side = std::string_view(wing) == "GlowLeft" ? -1.0f : 1.0f;
        w.SetLocalPosition({0.42f * side, -0.05f, 0});
        auto& look = w.AddComponent<engine::Look>("power.glow.wing", 0.55f);
        look.color = {1.0f, 0.8f, 0.35f, 0.9f};
        look.flipX = side < 0;
    }
    auto& anim = fly.AddComponent<engine::Animator>();
    // The pulse shows both wings again, whatever the last blink left hidden.
    anim.AddState("pulse", MakeClip("pulse", 0.5f, true,
                                    {Pulse("", 0.5f, 0.92f, 1.08f), Shown("GlowLeft"), Shown("GlowRight")}));
    const int ending = anim.AddState("ending", MakeClip("ending", kBlinkPeriod, true,
                                                        {Blink("GlowLeft", kBlinkPeriod, 1, false),
                                                         Blink("GlowRight", kBlinkPeriod, 1, true)}));
    anim.AddTransition(-1, ending, std::string(AnimParams::Play), engine::AnimatorTransition::When::Trigger);
    // Switched off only once it is complete; Player receives it as FlyPower.
    fly.SetActive(false);
    return fly;
}

// A revived ship blinks for a moment (the trigger "bool").
void AddShipAnimator(engine::GameObject& ship) {
    // "idle" is added first and so has index 0, the number given as the last argument of "revive".
    // The revive clip lasts 1.2 s, which fits six blinks of 0.2 s.
    auto& anim = ship.AddComponent<engine::Animator>();
    anim.AddState("idle", nullptr);
    const int revive =
        anim.AddState("revive", MakeClip("revive", 1.2f, false, {Blink("", 0.2f, 6, false)}), 0);
    anim.AddTransition(-1, revive, std::string(AnimParams::Bool), engine::AnimatorTransition::When::Trigger);
}
}  // namespace

PlayerParts BuildPlayerShip(engine::World& world, const PickupTemplates& pickups, engine::GameObject* hud) {
    PlayerParts parts;
    // The ship, guns, shield and glow are siblings under this object, so moving it carries them
    // all together.
    engine::GameObject& root = world.CreateObject(Objects::PlayerIngame);
    root.SetPosition(kShipStart);
    parts.root = &root;

    engine::GameObject& ship = world.CreateObject("Ship", &root);
    ship.SetTag(Tags::Player);
    ship.SetLayer(Layers::Ship);
    ship.AddComponent<engine::Look>("ship", kShipSize);
    ship.AddComponent<engine::CircleCollider2D>().radius = kShipRadius;
    parts.ship = &ship;

    // Placeholders until the guns are armed; each names its family in a child.
    static constexpr const char* kFamilies[3] = {"GunShotStype1", "GunShotStype2", "GunShotStype3"};
    // Only gun 0 starts active, which must agree with numberStypeLast = 0 set on the Player below.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& gun = world.CreateObject("Gun" + std::to_string(i), &root);
        world.CreateObject(kFamilies[i], &gun);
        gun.SetActive(i == 0);
        parts.guns[std::size_t(i)] = &gun;
    }

    engine::GameObject& shield = world.CreateObject("SaveZone", &root);
    shield.AddComponent<engine::Look>("shield", kShieldSize).color = {0.45f, 0.85f, 1.0f, 0.55f};
    shield.SetActive(false);
    parts.shield = &shield;

    parts.flyPower = &MakeFlyPower(world, root);

    // On the HUD the hint stays put while the ship is dragged; without one it hangs under the
    // root, follows the ship and uses its own offset of -1.0.
    engine::GameObject& hintParent = hud ? *hud : root;
    engine::Label& hint =
        ui::MakeLabel(world, hintParent, "PauseObj", hud ? kHintAt : engine::Vector3{0, -1.0f, 0},
                      "TOUCH TO FIGHT", 0.42f, ui::palette::Gold);
    hint.bold = true;
    parts.pauseObj = &hint.Object();

    // Last, so the animator samples the finished ship.
    AddShipAnimator(ship);
    // Added after the guns, glow, shield and hint, because its fields are filled with pointers to
    // them.
    Player& player = ship.AddComponent<Player>();
    for (std::size_t i = 0; i < 3; ++i) player.StypeGun[i] = parts.guns[i];
    player.numberStypeLast = 0;
    player.valuegun = 1;
    player.FlyPower = parts.flyPower;
    player.SaveZone = parts.shield;
    player.PauseObj = parts.pauseObj;
    // Without a HUD the banner keeps its default value.
    if (hud) player.goodLuckBanner = hud->FindChild(Objects::GoodLuck);
    // The pickup burst serves twice, here and as CoinPrefabEffect, so changing that template
    // alters both.
    player.EF_TakeItem = pickups.effectPickup;
    player.CoinPrefab = pickups.coin;
    player.CoinPrefabEffect = pickups.effectPickup;
    parts.player = &player;
    return parts;
}

void BuildPlayer(engine::World& world, BattleScene& scene) {
    const PickupTemplates pickups = BuildPickupTemplates(world);
    // Without a manager object the ship and bullets still get their templates, but this call
    // stores no set for FindPickupTemplates.
    if (scene.gameManagerObject) KeepPickupTemplates(*scene.gameManagerObject, pickups);
    const PlayerParts parts = BuildPlayerShip(world, pickups, scene.canvas);
    // The fields are filled by position and share one type, so the order must stay coin, clover,
    // boss effect; a swap would still compile.
    const KillDrops drops{pickups.coin, pickups.clover, BuildBossDeathEffect(world)};
    ArmGuns(parts.guns, *parts.ship, BuildPlayerBulletTemplates(world, drops));
}
