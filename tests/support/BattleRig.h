#pragma once
// The shared base of the battle test rigs: a world, the frame loop, and the pieces of a battle scene
// a rig may add while the world is being built (call them between world.BeginBuild() and
// world.EndBuild(), in the order the rig needs): the battle state, the pickup templates and the ship
// as the battle scene assembles it. Everything else a rig places by hand.

#include <cstdint>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/scenes/PickupTemplates.h"
#include "game/scenes/PlayerAssembly.h"
#include "platform/headless/RecordingPlatform.h"

namespace support {

struct BattleRig {
    static constexpr double kFrame = 1.0 / 60.0;

    explicit BattleRig(std::uint64_t seed = 1) : world(engine::WorldConfig{seed, {}}) {
        world.Platform().Use(device);
    }

    /// The device the battle vibrates, keeps awake and unloads assets on; it records every call.
    headless::RecordingPlatform device;
    engine::World world;
    /// The fixed frame time of Frames, FramesUntil and Run.
    double frameTime = kFrame;
    /// The battle state on "GameManager" (AddBattleState).
    GameManagerBehavior* gm = nullptr;
    /// The coin, clover and item templates (AddPickups).
    PickupTemplates pickups;
    /// The ship (AddShip).
    PlayerParts parts;

    /// "GameManager" with the battle state, in a level (scenes value 1).
    GameManagerBehavior& AddBattleState() {
        gm = &world.CreateObject(Objects::GameManager).AddComponent<GameManagerBehavior>();
        gm->scenesValue = 1;
        return *gm;
    }
    /// The pickup templates; with `keep`, kept on the battle state (after AddBattleState), where the
    /// game's lookups find them.
    PickupTemplates& AddPickups(bool keep = true) {
        pickups = BuildPickupTemplates(world);
        if (keep && gm) KeepPickupTemplates(gm->Object(), pickups);
        return pickups;
    }
    /// The ship with its guns (after AddPickups); `hud` is where its hint and power captions go.
    PlayerParts& AddShip(engine::GameObject* hud = nullptr) {
        parts = BuildPlayerShip(world, pickups, hud);
        return parts;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(frameTime);
    }
    /// Runs frames until `done` holds (at most `limit`); returns how many ran, or -1.
    template <class Done>
    int FramesUntil(Done done, int limit = 6000) {
        for (int i = 1; i <= limit; ++i) {
            world.Frame(frameTime);
            if (done()) return i;
        }
        return -1;
    }
    /// Runs whole frames until `seconds` of real time have passed.
    void Run(double seconds) {
        const double until = world.Time().RealTime() + seconds - 1e-9;
        while (world.Time().RealTime() < until) world.Frame(frameTime);
    }
};

}  // namespace support
