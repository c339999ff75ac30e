#pragma once
// The autoplay through the menus: from the home screen it plays the campaign as a player would:
// adventure, the newest open level, a booster when the balance allows one, start, the battle (the
// battle autoplay drags the ship), next, and so on; it closes advertisement overlays on the way.
// It presses buttons by name, as an input script's `press NAME` does, and only those a player sees:
// active and interactable ones. After a defeat it goes back to the map and tries the level again.

#include <string>
#include <string_view>

#include "app/Autoplay.h"

namespace engine {
class World;
}

class MenuAutoplay {
public:
    /// Real seconds a player takes to look at a screen before pressing.
    static constexpr double kThinkSeconds = 0.4;

    /// Looks at the world and presses what comes next, or lets the battle autoplay play (call before
    /// World::Frame).
    void Step(engine::World& world, double realDt);

    /// True for the scenes a run through the menus goes on from (not a battle).
    static bool IsMenuScene(std::string_view scene);

private:
    bool Press(engine::World& world, std::string_view name);
    void Shop(engine::World& world);

    Autoplay battle_;
    std::string scene_;  // the scene of the last step: a new battle starts with a fresh autoplay
    double waited_ = 0;
};
