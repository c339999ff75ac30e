/*
 * Builds the battle scene from content and checks that the ship's parts are wired together as the
 * player code uses them: root, collider, guns, shield, power glow, hint, banner and pickup
 * templates. A second test puts the drag behaviour on a plain object in an otherwise empty world,
 * showing that it needs a collider and pointer input but no ship around it.
 */
#include "game/scenes/PlayerAssembly.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Look.h"
#include "engine/scene/World.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/battle/TrackingSceneController.h"
#include "game/pickups/CoinController.h"
#include "game/pickups/MoveItem.h"
#include "game/player/MovePlayer.h"
#include "game/player/Player.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/SceneCatalog.h"

namespace {
using engine::Vector3;

TEST(PlayerAssembly, TheBattleSceneCarriesTheShipAsItsPartsExpectIt) {
    engine::World world;
    world.BeginBuild();
    BuildBattleFromContent(world, 1);
    world.EndBuild();
    TrackingSceneController::Instance()->gameState = GameState::AdventureScene;
    world.Frame(1.0 / 60);

    engine::GameObject* root = world.Find(Objects::PlayerIngame);
    ASSERT_NE(root, nullptr);
    // Compared after a frame has run, so nothing in that frame may shift the ship. The root
    // carries the position; the tagged ship is its child.
    EXPECT_EQ(root->Position(), kShipStart);
    engine::GameObject* ship = world.FindWithTag(Tags::Player);
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->Parent(), root);
    EXPECT_EQ(ship->Layer(), Layers::Ship);
    EXPECT_NE(ship->GetComponent<engine::CircleCollider2D>(), nullptr);
    Player* player = ship->GetComponent<Player>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Player::instance.Get(), player);
    EXPECT_NE(player->gameManager.Get(), nullptr);

    // Three guns, each naming its family in a child; only the one at numberStypeLast is active.
    const char* families[3] = {"GunShotStype1", "GunShotStype2", "GunShotStype3"};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* gun = player->StypeGun[std::size_t(i)].Get();
        ASSERT_NE(gun, nullptr);
        EXPECT_NE(gun->FindChild(families[i]), nullptr);
        // Checks the gun's own flag against the stored family, so the two cannot disagree at the
        // start.
        EXPECT_EQ(gun->ActiveSelf(), i == player->numberStypeLast);
    }
    EXPECT_EQ(player->valuegun, 1);
    EXPECT_EQ(player->gameManager->Power(), 1);  // the level the guns fire at is the one earned

    ASSERT_TRUE(player->SaveZone);
    // Shield and glow exist from the start but are switched off; the player turns them on later.
    EXPECT_FALSE(player->SaveZone->ActiveSelf());
    ASSERT_TRUE(player->FlyPower);
    EXPECT_FALSE(player->FlyPower->ActiveSelf());
    // Two children are the minimum, since the glow's first two children are expected to be showing
    // again after power mode ends.
    EXPECT_GE(player->FlyPower->ChildCount(), 2);
    auto* anim = player->FlyPower->GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    bool listensToPlay = false;
    // One transition on this parameter is enough. Without it, setting the parameter would leave
    // the glow in its current state.
    for (const auto& t : anim->transitions) listensToPlay |= t.parameter == AnimParams::Play;
    EXPECT_TRUE(listensToPlay);
    ASSERT_TRUE(player->PauseObj);
    EXPECT_TRUE(player->PauseObj->ActiveInHierarchy());

    // The ship holds the display's good-luck banner.
    engine::GameObject* canvas = world.Find(Objects::CanvasInGame);
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(player->goodLuckBanner);
    EXPECT_EQ(player->goodLuckBanner.Get(), canvas->FindChild(Objects::GoodLuck));

    // The pickup templates are there for the drop code.
    const PickupTemplates* pickups = FindPickupTemplates(world);
    ASSERT_NE(pickups, nullptr);
    const char* itemLooks[5] = {"item.gun0", "item.gun1", "item.gun2", "item.levelup", "item.power"};
    // The index must equal the item's own value: slot 3 has to hold the level-up item with
    // valueItem 3, or a drop would hand out another effect.
    for (int i = 0; i < 5; ++i) {
        const engine::GameObject* item = pickups->items[std::size_t(i)].Get();
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->IsTemplate());
        EXPECT_EQ(item->GetComponent<MoveItem>()->valueItem, i);
        EXPECT_EQ(item->GetComponent<engine::Look>()->look, itemLooks[i]);
        EXPECT_EQ(item->Layer(), Layers::Pickups);
    }
    ASSERT_TRUE(pickups->coin);
    EXPECT_NE(pickups->coin->GetComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_NE(pickups->coin->GetComponent<CoinController>(), nullptr);
    EXPECT_NE(pickups->coin->Child(0), nullptr);
    ASSERT_TRUE(pickups->clover);
    EXPECT_TRUE(pickups->clover->CompareTag(Tags::Clover));
    EXPECT_NE(pickups->clover->GetComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_TRUE(pickups->effectPickup);
    EXPECT_TRUE(pickups->effectExplosion);
    // The player must hold the very same templates as the drop code, not copies of them.
    EXPECT_EQ(player->CoinPrefab, pickups->coin);
    EXPECT_EQ(player->EF_TakeItem, pickups->effectPickup);
}

TEST(MovePlayer, MovesItsOwnObjectExactlyUnderThePointer) {
    engine::World world;
    world.BeginBuild();
    engine::GameObject& thing = world.CreateObject("Dragged");
    thing.SetPosition({1, 1, 0});
    thing.AddComponent<engine::CircleCollider2D>().radius = 0.5f;
    thing.AddComponent<MovePlayer>();
    world.EndBuild();
    world.Frame(1.0 / 60);

    // The press lands 0.3 right of and 0.2 below the centre, a distance of about 0.36, which is
    // inside the 0.5 radius. Input is queued, so a frame has to run before the grab takes hold.
    world.Input().PushPointerDown(world.Camera().WorldToScreenPoint({1.3f, 0.8f, 0}));
    world.Frame(1.0 / 60);
    world.Input().PushPointerMove({120, 300});
    world.Frame(1.0 / 60);
    const Vector3 w = world.Camera().ScreenToWorldPoint({120, 300});
    // The grab offset is dropped: the centre lands on the pointer itself, and z changes from 0 to
    // the ship's depth. Both sides use the same camera conversion, so exact equality holds.
    EXPECT_EQ(thing.Position(), (Vector3{w.x, w.y, Player::kShipZ}));
}

}  // namespace
