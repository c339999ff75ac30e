// Class-wide fields start afresh in every world.

#include "engine/core/ClassField.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/World.h"

namespace {

struct GameManager {
    // Each field is static inline, so one copy serves the whole program and outlives both worlds
    // in the test. Its initialiser is the value it must return to.
    static inline engine::ClassField<int> CoinsEarn{0};
    static inline engine::ClassField<bool> CheckPaused{false};
    static inline engine::ClassField<std::string> Mode{"Campaign"};
    static inline engine::ClassField<GameManager*> THIS{nullptr};
    int level = 1;
};

TEST(ClassField, ResetWhenAWorldStarts) {
    GameManager manager;
    {
        engine::World first;
        GameManager::CoinsEarn += 25;
        ++GameManager::CoinsEarn;
        GameManager::CheckPaused = true;
        GameManager::Mode = "Endless";
        GameManager::THIS = &manager;
        // 0 + 25 + 1 gives 26, so compound assignment and increment both write through to the
        // stored value.
        EXPECT_EQ(GameManager::CoinsEarn, 26);
        EXPECT_EQ(GameManager::THIS->level, 1);
    }
    // No world exists here. The 9 must still be gone once the second world is built, so starting a
    // world has to do the resetting.
    GameManager::CoinsEarn = 9;  // set between runs
    engine::World second;
    EXPECT_EQ(GameManager::CoinsEarn, 0);
    EXPECT_FALSE(GameManager::CheckPaused);
    EXPECT_EQ(GameManager::Mode.Get(), "Campaign");
    EXPECT_EQ(GameManager::THIS.Get(), nullptr);
}

}  // namespace
