/*
 * Checks how a ChickenControl fills its table of chickens and sends them out of the formation one
 * at a time to hunt the ship. Each test starts with Formation, which creates the controller and
 * the slots that Chicken and Run read. The hunting tests then fill the table through
 * MakeArrayWithChicken and step the world with Run, which notes the slot and frame of each
 * chicken's first launch. Times are worked out at 60 frames per second.
 */
#include "game/enemies/ChickenControl.h"

#include "game/enemies/RandomBulletEnemy.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

// A formation of hand-placed chickens and its controller, with the hunt launches recorded by slot.
struct ControlTest : EnemyFixture {
    ChickenControl* control = nullptr;
    std::vector<engine::ObjectRef> slots;  // chicken k, as made
    std::vector<int> launched;             // slots in launch order
    // Runs parallel to launched; frames count only those stepped by Run, not the one inside
    // Formation.
    std::vector<int> launchFrame;
    int frame = 0;

    // Appends to slots and replaces control, so a second call keeps the earlier chickens. Each
    // path has two equal points, which holds a chicken at its own place.
    void Formation(int n, bool checkHunt = true, bool willSpawnBullet = true) {
        const engine::GameObject& t = EnemyTemplate();
        for (int k = 0; k < n; ++k) {
            const float x = -3.0f + 0.15f * float(k), y = 4.5f - 0.05f * float(k);
            slots.emplace_back(Enemy(t, Path({{x, y}, {x, y}})).Object());
        }
        engine::GameObject& turn = world.CreateObject("Turn");
        control = &turn.AddComponent<ChickenControl>();
        control->ChickenHouse = house;
        control->ChickenStartHunt = huntParent;
        control->checkHunt = checkHunt;
        control->willSpawnBullet = willSpawnBullet;
        control->timeBeginHunt = 0.5f;
        control->timeHunt = 1.0f;
        control->chicken.resize(35);
        Frames(1);  // the chickens take their places
    }
    // Null once the chicken's object is gone, so callers that may meet a killed one must check.
    MoveEnemy* Chicken(int k) {
        engine::GameObject* o = slots[std::size_t(k)].Get();
        return o ? o->GetComponent<MoveEnemy>() : nullptr;
    }
    void Run(int frames) {
        for (int f = 0; f < frames; ++f) {
            Frames(1);
            ++frame;
            for (int k = 0; k < int(slots.size()); ++k) {
                MoveEnemy* m = Chicken(k);
                // A set ChickenStartHunt marks the launch. The search in launched keeps a chicken
                // from being recorded again on later frames.
                if (m && m->ChickenStartHunt &&
                    std::find(launched.begin(), launched.end(), k) == launched.end()) {
                    launched.push_back(k);
                    launchFrame.push_back(frame);
                }
            }
        }
    }
};

TEST_F(ControlTest, TheTableHoldsTheContainersChildrenInOrder) {
    Formation(3);
    control->MakeArrayWithChicken();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(control->chicken[std::size_t(k)], house->Child(k));
    EXPECT_FALSE(control->chicken[3]);
}

TEST_F(ControlTest, FiftyChickensGetNoTableAndSoNoHunts) {
    Formation(50);
    control->MakeArrayWithChicken();
    for (const auto& slot : control->chicken) EXPECT_FALSE(slot);
    Run(300);
    EXPECT_TRUE(control->beginHunt) << "the wait runs in every case";
    EXPECT_TRUE(launched.empty());
}

TEST_F(ControlTest, HuntsGoEveryHalfSecondInSlotOrderSkippingTheKilledAndNeverPastSlot34) {
    Formation(40);
    control->MakeArrayWithChicken();
    // Killed after the table was filled, so the controller meets their slots while hunting.
    for (int k : {3, 4, 5, 34}) world.Recycle(*slots[std::size_t(k)]);
    Run(60 * 30);

    std::vector<int> expected{0, 1, 2};
    for (int k = 6; k <= 33; ++k) expected.push_back(k);
    EXPECT_EQ(launched, expected);
    // The first hunt after the table's wait, then one each half second: a killed chicken costs no
    // step (2 to 6 is one step), but the last slot is tried in its own step.
    ASSERT_FALSE(launchFrame.empty());
    // Half a second of timeBeginHunt plus one half-second step puts the first launch near frame
    // 60, give or take 2.5 frames.
    EXPECT_NEAR(launchFrame[0] / 60.0, 0.5 + 0.5, 2.5 / 60.0);
    for (std::size_t i = 1; i < launchFrame.size(); ++i) {
        EXPECT_GE(launchFrame[i] - launchFrame[i - 1], 30) << i;
        EXPECT_LE(launchFrame[i] - launchFrame[i - 1], 32) << i;
    }
    // The count moves past slot 34 although its chicken is dead; chickens 35 to 39 have no slot in
    // the table.
    EXPECT_EQ(control->chickenCount, 35);
    for (int k = 35; k < 40; ++k) EXPECT_FALSE(Chicken(k)->checkInHunt || Chicken(k)->ChickenStartHunt) << k;
    // The hunters came back into the formation.
    for (int k : expected) EXPECT_EQ(Chicken(k)->Object().Parent(), house) << k;
}

TEST_F(ControlTest, LaunchGivesTheHuntItsValuesAndAimsAtTheShip) {
    Formation(2);
    control->timeHunt = 1.25f;
    control->MakeArrayWithChicken();
    // Long enough for the launch near frame 60, too short for the next near frame 90.
    Run(70);
    ASSERT_EQ(launched, std::vector<int>{0});
    MoveEnemy& m = *Chicken(0);
    EXPECT_EQ(m.ChickenHouse, house);
    EXPECT_EQ(m.ChickenStartHunt, huntParent);
    EXPECT_FLOAT_EQ(m.timeHunt, 1.25f);
    EXPECT_FLOAT_EQ(m.PlayerY, ship->Position().y);
    // Chicken 0 stands at x = -3, so this speed covers the sideways distance to the ship in
    // timeHunt.
    EXPECT_FLOAT_EQ(m.vx, (ship->Position().x - (-3.0f)) / 1.25f);
}

TEST_F(ControlTest, TheTurnTellsTheFormationsShooterWhetherToFire) {
    auto& shooter = house->AddComponent<RandomBulletEnemy>();
    shooter.rateSpawn = 0;
    for (bool fire : {true, false}) {
        // Starts at the opposite value, so the check passes only if the controller writes it.
        shooter.begin = !fire;
        Formation(2, true, fire);
        EXPECT_EQ(shooter.begin, fire);
        // Removes this controller before the next pass adds its own to the same formation.
        world.Destroy(control->Object());
        Frames(1);
    }
}

TEST_F(ControlTest, WithoutCheckHuntNoChickenHunts) {
    Formation(5, false);
    control->MakeArrayWithChicken();
    Run(600);
    EXPECT_FALSE(control->beginHunt);
    EXPECT_TRUE(launched.empty());
}

TEST_F(ControlTest, NoHuntWhileTheShipIsGoneAndTheFirstOneAtOnceWhenItIsBack) {
    Formation(5);
    control->MakeArrayWithChicken();
    ship->SetActive(false);
    // Four seconds outlast both waits, so the launch is already due when the ship returns, and
    // slot 0 has not been used up.
    Run(240);
    EXPECT_TRUE(launched.empty());
    ship->SetActive(true);
    Run(1);
    EXPECT_EQ(launched, std::vector<int>{0});
}

}  // namespace
