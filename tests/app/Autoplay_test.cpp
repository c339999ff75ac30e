// The autoplay plays the battle only through the pointer, as a finger would: it takes the ship out of
// the way of a bullet that would hit it where it stands, and goes under a falling item to take it.
// Each case is checked against a finger that stays where it went down.

#include "app/Autoplay.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/World.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/enemies/BulletEnemy.h"
#include "game/pickups/MoveItem.h"
#include "game/player/Player.h"
#include "game/scenes/SceneCatalog.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

engine::GameObject& Template(engine::World& world, std::string_view name) {
    for (engine::GameObject* o : world.Roots())
        if (o->IsTemplate() && o->Name() == name) return *o;
    ADD_FAILURE() << "no template " << name;
    return *world.Roots().front();
}

// Level 1 in its first seconds, before any chicken has come in: the ship, and whatever a case adds.
struct Level1Start : ::testing::Test {
    engine::World world;
    Autoplay autoplay;
    bool useAutoplay = true;

    void SetUp() override {
        RegisterScenes(world.Scenes());
        StartScene(world, "Level1");
    }
    engine::GameObject& Ship() { return *world.FindWithTag(Tags::Player); }
    const GameManagerBehavior& Battle() {
        return *world.Find(Objects::GameManager)->GetComponent<GameManagerBehavior>();
    }
    void Frames(int n) {
        for (int i = 0; i < n && !Battle().gameOver; ++i) {
            if (useAutoplay) {
                autoplay.Step(world, kFrame);
            } else if (i == 0 && !world.Input().GetMouseButton(0)) {
                world.Input().PushPointerDown(world.Camera().WorldToScreenPoint(Ship().Position()));
            }
            world.Frame(kFrame);
        }
    }
    // An egg from 4 units above the ship, straight down through where it is.
    void FireAtShip() {
        const engine::Vector3 at = Ship().Position();
        engine::GameObject& egg = world.Spawn(Template(world, "EnemyBulletEgg"), {at.x, at.y + 4.0f, 1.0f});
        auto& bullet = *egg.GetComponent<BulletEnemy>();
        bullet.speed = 4.0f;
        bullet.startPosition = {at.x, at.y + 4.0f, 1.0f};
        bullet.targetPosition = {at.x, at.y - 6.0f, 1.0f};
    }
    // A level-up item gliding down 1.3 to the right of the ship.
    void DropItemBesideShip() {
        const engine::Vector3 at = Ship().Position();
        const engine::Vector3 from{at.x + 1.3f, at.y + 2.5f, 1.0f};
        engine::GameObject& item = world.Spawn(Template(world, "ItemLevelUp"), from);
        auto& move = *item.GetComponent<MoveItem>();
        move.startPosition = from;
        move.targetPosition = {from.x, from.y - 15.0f, 1.0f};
    }
};

TEST_F(Level1Start, TakesTheShipOutOfTheWayOfABullet) {
    Frames(20);
    const float x = Ship().Position().x;
    FireAtShip();
    Frames(100);
    EXPECT_FALSE(Battle().gameOver);
    EXPECT_NE(world.Find(Objects::PlayerIngame), nullptr);
    EXPECT_GT(std::fabs(Ship().Position().x - x), 0.4f) << "it stepped aside";
}

TEST_F(Level1Start, AFingerThatStaysIsHitByTheSameBullet) {
    useAutoplay = false;
    Frames(20);
    FireAtShip();
    Frames(100);
    EXPECT_TRUE(Battle().gameOver);
    EXPECT_EQ(Battle().checkDefeat, 1);
}

TEST_F(Level1Start, GoesUnderAFallingItemAndTakesIt) {
    Frames(20);
    ASSERT_EQ(Player::instance->valuegun, 1);
    DropItemBesideShip();
    Frames(150);
    EXPECT_EQ(Player::instance->valuegun, 2) << "the level-up was taken";
}

TEST_F(Level1Start, AFingerThatStaysLetsTheItemFallPast) {
    useAutoplay = false;
    Frames(20);
    DropItemBesideShip();
    Frames(150);
    EXPECT_EQ(Player::instance->valuegun, 1);
}
}  // namespace
