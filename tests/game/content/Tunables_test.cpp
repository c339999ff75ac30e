/*
 * Checks the way from tunables text to the numbers on a battle scene's templates. ParseTunables
 * turns the text into tables, ApplyTunables writes them onto the components in the world, and both
 * add to one ContentErrors list that the tests compare message by message, in order. The fixture
 * builds a new world for each test, so a tuned value cannot reach the next one. The last test
 * needs no world, because it stops at the parser.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "game/content/TunablesApplier.h"
#include "game/content/TunablesLoader.h"
#include "game/enemies/BulletDuoiPlayer.h"
#include "game/enemies/MoveEnemy.h"
#include "game/player/BulletBehavior.h"
#include "game/scenes/SceneCatalog.h"

namespace {
std::string Messages(const ContentErrors& errors) {
    std::string all;
    for (const ContentError& e : errors) all += e.Text() + "\n";
    return all;
}

// Searches root objects only and skips those that are not templates, even under the same name. It
// returns null when nothing matches; the tests use the result unchecked, so they must pass names
// the battle scene builds.
engine::GameObject* Template(engine::World& world, std::string_view name) {
    for (engine::GameObject* o : world.Roots())
        if (o->IsTemplate() && o->Name() == name) return o;
    return nullptr;
}

// A battle scene's templates, to put tunables on.
struct TunedBattle : ::testing::Test {
    engine::World world;
    void SetUp() override {
        world.BeginBuild();
        BuildBattleTemplates(world);
        world.EndBuild();
    }
    // Text that does not parse fails the test here and is never applied. Errors from applying are
    // returned for the caller to judge, since some tests expect them.
    ContentErrors Apply(const std::string& text) {
        ContentErrors errors;
        auto tunables = ParseTunables(text, "tunables.toml", errors);
        EXPECT_TRUE(tunables) << Messages(errors);
        if (tunables) ApplyTunables(world, *tunables, errors);
        return errors;
    }
};

TEST_F(TunedBattle, SetsEachFieldOnTheComponentOfTheNamedTemplate) {
    const ContentErrors errors = Apply(R"(
[ChickenBlue]
Heath = 7
scoreBonus = 250
[PlayerBullet2d]
speed = 6.5
damage = 9
[ChasingBullet]
speed = 1.5
timeDieBullet = 3
[Coin]
gravityScale = 0.5
)");
    ASSERT_TRUE(errors.empty()) << Messages(errors);
    auto* blue = Template(world, "ChickenBlue")->GetComponent<MoveEnemy>();
    EXPECT_EQ(blue->Heath, 7);
    EXPECT_EQ(blue->scoreBonus, 250);
    auto* heavy = Template(world, "PlayerBullet2d")->GetComponent<BulletBehavior>();
    EXPECT_FLOAT_EQ(heavy->speed, 6.5f);
    EXPECT_EQ(heavy->damage, 9);
    auto* chaser = Template(world, "ChasingBullet")->GetComponent<BulletDuoiPlayer>();
    EXPECT_FLOAT_EQ(chaser->speed, 1.5f);
    EXPECT_FLOAT_EQ(chaser->timeDieBullet, 3.0f);
    EXPECT_FLOAT_EQ(Template(world, "Coin")->GetComponent<engine::Rigidbody2D>()->gravityScale, 0.5f);

    // A spawned chicken starts from the tuned template.
    engine::GameObject& spawned = world.Spawn(*Template(world, "ChickenBlue"), {0, 0, 0});
    EXPECT_EQ(spawned.GetComponent<MoveEnemy>()->Heath, 7);
}

TEST_F(TunedBattle, ReportsWhatCannotBeSetAndLeavesTheTemplateAsBuilt) {
    // Read before the tunables are applied, so the last check compares with the value as built and
    // not with a number copied into the test.
    const int heath = Template(world, "ChickenGreen")->GetComponent<MoveEnemy>()->Heath;
    const ContentErrors errors = Apply(R"([ChickenGreen]
Heath = -2
[ChikenRed]
Heath = 1
[Stone]
damage = 3
[PlayerBullet0]
damage = 1.5
speed = 0
[Coin]
wobble = 1
)");
    // Five tables give six errors: PlayerBullet0 has two bad fields, and the first does not hide
    // the second. This is an ASSERT because the checks below index the list.
    ASSERT_EQ(errors.size(), 6u) << Messages(errors);
    EXPECT_EQ(errors[0].Text(), "tunables.toml:2: ChickenGreen: Heath must be an integer >= 0");
    EXPECT_EQ(errors[1].Text(), "tunables.toml:3: no template named ChikenRed in a battle scene");
    // A field that other templates have, such as damage, gets a different message from one that is
    // unknown, such as wobble.
    EXPECT_EQ(errors[2].Text(),
              "tunables.toml:6: Stone: no component of this template has damage (it has Heath, scoreBonus, "
              "ChickenValue)");
    EXPECT_EQ(errors[3].Text(), "tunables.toml:8: PlayerBullet0: damage must be an integer >= 1");
    EXPECT_EQ(errors[4].Text(), "tunables.toml:9: PlayerBullet0: speed must be a number > 0");
    EXPECT_EQ(errors[5].Text(), "tunables.toml:11: Coin: unknown field wobble (it has gravityScale)");
    EXPECT_EQ(Template(world, "ChickenGreen")->GetComponent<MoveEnemy>()->Heath, heath);
}

TEST(TunablesLoader, EveryTableHoldsNumbersOnly) {
    // One bad entry is enough for no result at all, even though the Stone table is valid. Parsing
    // still goes on after the first error, so both are reported.
    ContentErrors errors;
    EXPECT_FALSE(ParseTunables("speed = 3\n[Coin]\ngravityScale = \"low\"\n[Stone]\nHeath = 4\n",
                               "tunables.toml", errors));
    ASSERT_EQ(errors.size(), 2u) << Messages(errors);
    EXPECT_EQ(errors[0].Text(), "tunables.toml:1: speed must be a table ([speed]) of the template's numbers");
    EXPECT_EQ(errors[1].Text(), "tunables.toml:3: Coin: gravityScale must be a number");
}
}  // namespace
