/*
 * Runs a turn's spawners frame by frame and checks what they release, when they release it, and
 * how the last release completes the turn. The fixture builds an inactive turn with its
 * controller, each test hangs spawners under it and sets their fields, and activating the turn
 * starts their waits. Released chickens are read back as children of one shared house in the order
 * they came, and the flow's spawnedAll flag tells when the turn is complete. The fields have to be
 * set before the activation, because the first wait and the list run from there.
 */
#include "game/enemies/SpawnChicken.h"

#include <cmath>

#include "engine/time/Clock.h"
#include "game/battle/LevelManager.h"
#include "game/enemies/ChickenControl.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {
using engine::ObjectRef;

// A turn with a formation controller and its spawners, activated when the test has set them up.
struct SpawnerTest : EnemyFixture {
    LevelManager* flow = nullptr;
    engine::GameObject* turn = nullptr;
    ChickenControl* control = nullptr;
    std::vector<std::vector<ObjectRef>> paths;  // 1 to 7

    // The turn is switched off before the controller is added, so nothing on it starts until a
    // test calls SetActive(true). The 35 chicken slots start empty, which lets a test tell a
    // filled slot from an unused one. Path p stands at x = p, so two different paths can't be
    // mistaken for each other.
    void SetUp() override {
        EnemyFixture::SetUp();
        engine::GameObject& manager = world.CreateObject(Objects::LevelManager);
        flow = &manager.AddComponent<LevelManager>();
        flow->SetEnabled(false);  // only its flag matters here
        turn = &world.CreateObject("Turn");
        turn->SetActive(false);
        control = &turn->AddComponent<ChickenControl>();
        control->ChickenHouse = house;
        control->ChickenStartHunt = huntParent;
        control->chicken.resize(35);
        for (int p = 1; p <= 7; ++p) paths.push_back(Path({{float(p), 1}, {float(p), 2}}));
    }

    // The spawner becomes a child of the inactive turn, so the caller can still change the
    // returned reference before it runs. Without numbers, each entry gets path 1; otherwise
    // numbers should have one value per prefab, since the two lists are read side by side.
    SpawnChicken& Spawner(std::vector<const engine::GameObject*> prefabs, std::vector<int> numbers = {}) {
        engine::GameObject& o = world.CreateObject("Spawner", turn);
        auto& s = o.AddComponent<SpawnChicken>();
        for (int p = 1; p <= 7; ++p) *s.Path(p) = paths[std::size_t(p - 1)];
        for (const engine::GameObject* t : prefabs)
            s.waves.enemyPrefab.emplace_back(const_cast<engine::GameObject*>(t));
        if (numbers.empty()) numbers.assign(prefabs.size(), 1);
        s.waves.numberWave = numbers;
        s.ChickenHouse = house;
        return s;
    }
    // Index k is the release order in the house, counted over all spawners that share it, not per
    // spawner. The child must exist and carry a MoveEnemy, so tests assert the child count first.
    MoveEnemy& Released(int k) { return *house->Child(k)->GetComponent<MoveEnemy>(); }
};

TEST_F(SpawnerTest, ReleasesTheListInOrderAfterTheFirstWaitAndAtItsSpacing) {
    const engine::GameObject& a = EnemyTemplate(0, Tags::Enemy, 1);
    const engine::GameObject& b = EnemyTemplate(0, Tags::Enemy, 2);
    const engine::GameObject& c = EnemyTemplate(0, Tags::Enemy, 3);
    SpawnChicken& s = Spawner({&a, &b, &a, &c});
    s.timeBeginWaves = 0.5f;
    s.timeSpawn = 0.25f;
    turn->SetActive(true);
    std::vector<double> at;
    for (int f = 0; f < 240; ++f) {
        Frames(1);
        // A time is noted once per frame, when the house has grown. If two chickens came in one
        // frame, the count would run ahead of the list and the assertion below would stop the
        // test, so at[k] really is the time of release k.
        if (house->ChildCount() > int(at.size())) at.push_back(world.Time().GameTime());
        ASSERT_LE(house->ChildCount(), int(at.size())) << "one release per frame at most";
    }
    ASSERT_EQ(at.size(), 4u);
    const double frame = kFrame + 1e-9;
    EXPECT_GE(at[0], 0.5 - 1e-9);
    EXPECT_LE(at[0], 0.5 + 2 * frame);
    for (std::size_t k = 1; k < at.size(); ++k) {
        EXPECT_GE(at[k] - at[k - 1], 0.25 - 1e-9) << k;
        EXPECT_LE(at[k] - at[k - 1], 0.25 + 2 * frame) << k;  // plus the frame of the release
    }
    std::vector<int> kinds;
    // The third template argument ends up in scoreBonus, which serves here as a label: a, b, a, c
    // must read back as 1, 2, 1, 3.
    for (int k = 0; k < 4; ++k) kinds.push_back(Released(k).scoreBonus);
    EXPECT_EQ(kinds, (std::vector<int>{1, 2, 1, 3}));
    EXPECT_FALSE(flow->spawnedAll) << "not the last spawner";
}

TEST_F(SpawnerTest, GivesSpeedHealthOnlyWhereTheKindHasNoneAndAddsButNeverClearsTheFlags) {
    const engine::GameObject& plain = EnemyTemplate(0);
    const engine::GameObject& tough = EnemyTemplate(7);
    engine::GameObject& looper = EnemyTemplate(0);
    looper.GetComponent<MoveEnemy>()->loop = true;
    looper.GetComponent<MoveEnemy>()->huntAlone = true;

    SpawnChicken& s = Spawner({&plain, &tough, &looper});
    s.timeBeginWaves = 0.0f;
    s.timeSpawn = 0.0f;
    s.speedChicken = 3.5f;
    s.HeathChicken = 4;
    turn->SetActive(true);
    Frames(10);
    ASSERT_EQ(house->ChildCount(), 3);
    // The first template has health 0 and takes the spawner's 4, while the second brings its own 7
    // and keeps it. Speed has no such exception and is overwritten on all three.
    EXPECT_EQ(Released(0).Heath, 4);
    EXPECT_EQ(Released(1).Heath, 7);
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(Released(k).speed, 3.5f);
    EXPECT_FALSE(Released(0).loop);
    EXPECT_FALSE(Released(0).huntAlone);
    EXPECT_TRUE(Released(2).loop) << "the spawner never clears a template's flag";
    EXPECT_TRUE(Released(2).huntAlone);

    // The opposite direction: a template without flags and a spawner with both set. It needs its
    // own turn because the first one is already running, but it releases into the same house, so
    // its chicken is child 3.
    engine::GameObject& turn2 = world.CreateObject("Turn2");
    turn2.SetActive(false);
    engine::GameObject& o = world.CreateObject("Spawner", &turn2);
    auto& flags = o.AddComponent<SpawnChicken>();
    flags.waves.enemyPrefab = {ObjectRef(const_cast<engine::GameObject*>(&plain))};
    flags.waves.numberWave = {1};
    flags.waypoints = paths[0];
    flags.ChickenHouse = house;
    flags.timeBeginWaves = 0.0f;
    flags.loop = true;
    flags.huntAlone = true;
    turn2.SetActive(true);
    Frames(2);
    ASSERT_EQ(house->ChildCount(), 4);
    EXPECT_TRUE(Released(3).loop);
    EXPECT_TRUE(Released(3).huntAlone);
}

TEST_F(SpawnerTest, PathNumbersOneToSevenPickAPathAndAnyOtherKeepsTheTemplatesOwn) {
    engine::GameObject& carrier = EnemyTemplate();
    const std::vector<ObjectRef> own = Path({{-3, 5}, {-3, 4}, {-3, 3}});
    carrier.GetComponent<MoveEnemy>()->waypoints = own;
    // Both ends of the range are covered: 1 and 7 give paths[0] and paths[6], while 0, 8 and -1
    // fall outside and leave the template's waypoints in place. The template's own path has three
    // points and the others two, so the comparison can't match by accident.
    const std::vector<int> numbers{1, 2, 3, 4, 5, 6, 7, 0, 8, -1};
    SpawnChicken& s = Spawner(std::vector<const engine::GameObject*>(numbers.size(), &carrier), numbers);
    s.timeBeginWaves = 0.0f;
    s.timeSpawn = 0.0f;
    turn->SetActive(true);
    Frames(30);
    ASSERT_EQ(house->ChildCount(), int(numbers.size()));
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        const int n = numbers[k];
        const auto& expected = n >= 1 && n <= 7 ? paths[std::size_t(n - 1)] : own;
        EXPECT_EQ(Released(int(k)).waypoints, expected) << "numberWave " << n;
    }
}

TEST_F(SpawnerTest, TheLastSpawnersLastReleaseCompletesTheTurnEvenWhileAnotherStillReleases) {
    const engine::GameObject& t = EnemyTemplate();
    // The slow spawner releases at about 0.1 and 0.5 s, the last one at about 0.2 and 0.5 s. That
    // makes 2 + 2 = 4 chickens at completion, with the last spawner's second release as child 3.
    SpawnChicken& slow = Spawner({&t, &t, &t, &t, &t});
    slow.timeBeginWaves = 0.1f;
    slow.timeSpawn = 0.4f;
    SpawnChicken& last = Spawner({&t, &t});
    last.timeBeginWaves = 0.2f;
    last.timeSpawn = 0.3f;
    last.lastSpawnChicken = true;
    control->HeSovy = 0.7f;
    control->HeSoElapse_time = 1.3f;
    turn->SetActive(true);

    const int frames = FramesUntil([&] { return flow->spawnedAll; }, 240);
    ASSERT_GT(frames, 0);
    // At 0.2 + 0.3 s (and a frame per release) the last spawner's second release; the slow one has
    // released two by then.
    EXPECT_GE(world.Time().GameTime(), 0.5);
    EXPECT_LE(world.Time().GameTime(), 0.5 + 4 * kFrame + 1e-9);
    const int formed = house->ChildCount();
    EXPECT_EQ(formed, 4);
    // Completion copies the house's children into the controller's slots in order and hands each
    // one the controller's two factors, including the chickens that came from the other spawner.
    for (int k = 0; k < formed; ++k) {
        EXPECT_EQ(control->chicken[std::size_t(k)], house->Child(k)) << k;
        EXPECT_FLOAT_EQ(Released(k).HeSovy, 0.7f);
        EXPECT_FLOAT_EQ(Released(k).HeSoelapse_time, 1.3f);
        EXPECT_EQ(Released(k).lastSpawnChicken, k == formed - 1) << "only the completing release is the last";
    }
    // The slow spawner still has three entries, about 0.4 s apart, which brings the house from 4
    // to 7. Slot 4 stays empty because the slots were filled at completion.
    Frames(120);
    EXPECT_EQ(house->ChildCount(), 7) << "the slow spawner goes on";
    EXPECT_FALSE(control->chicken[4]) << "late chickens have no slot";
    EXPECT_FALSE(Released(6).lastSpawnChicken);
}

TEST_F(SpawnerTest, ASingleEntryOnTheLastSpawnerCompletesTheTurnAtOnce) {
    const engine::GameObject& t = EnemyTemplate();
    SpawnChicken& s = Spawner({&t});
    s.timeBeginWaves = 0.0f;
    s.lastSpawnChicken = true;
    turn->SetActive(true);
    Frames(1);  // the wait of 0 ends in this frame's sequences, after the frame steps
    EXPECT_EQ(house->ChildCount(), 0);
    Frames(1);
    ASSERT_EQ(house->ChildCount(), 1);
    EXPECT_TRUE(flow->spawnedAll) << "in the frame of the one release";
    EXPECT_TRUE(Released(0).lastSpawnChicken);
    EXPECT_EQ(control->chicken[0], house->Child(0));
}

TEST_F(SpawnerTest, ANewActivationStartsTheListAgain) {
    const engine::GameObject& first = EnemyTemplate(0, Tags::Enemy, 1);
    const engine::GameObject& second = EnemyTemplate(0, Tags::Enemy, 2);
    // The third entry differs from the first on purpose: a list that resumed where it stopped
    // would release a chicken with scoreBonus 2, a restarted one releases scoreBonus 1.
    SpawnChicken& s = Spawner({&first, &second, &second});
    s.timeBeginWaves = 0.1f;
    s.timeSpawn = 1.0f;
    turn->SetActive(true);
    FramesUntil([&] { return house->ChildCount() == 2; });
    turn->SetActive(false);
    Frames(120);
    EXPECT_EQ(house->ChildCount(), 2) << "an inactive spawner releases nothing";
    turn->SetActive(true);
    // The index is back at 0 right after the activation, before a frame has run.
    EXPECT_EQ(s.i, 0);
    FramesUntil([&] { return house->ChildCount() == 3; });
    EXPECT_EQ(Released(2).scoreBonus, 1) << "entry 0 again";
}

}  // namespace
