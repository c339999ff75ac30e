#pragma once
// A world on a lock-step local ad network, for the screens that show advertisements. The network is
// made first, so it outlives the world and the controller whose handlers it calls; each frame steps
// the network, then the world.

#include <memory>
#include <string_view>

#include "engine/scene/World.h"
#include "game/services/LocalAdNetwork.h"
#include "support/Tap.h"

struct LockStepAds {
    static constexpr double kFrame = 1.0 / 60.0;
    std::unique_ptr<LocalAdNetwork> net;
    std::unique_ptr<engine::World> world;

    /// A network with `settings` (in lock step) and a fresh world that shows and asks through it.
    void MakeWorld(LocalAdSettings settings) {
        settings.lockStep = true;
        net = std::make_unique<LocalAdNetwork>(settings);
        world = std::make_unique<engine::World>();
        world->Platform().adNetwork = net.get();
        world->Platform().videoAds = net.get();
    }
    /// Silences the network, then takes the world down before it.
    void Close() {
        if (net) net->Silence();
        world.reset();
        net.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            net->Frame(*world, kFrame);
            world->Frame(kFrame);
        }
    }
    void Seconds(double s) { Frames(int(s * 60 + 0.5)); }
    /// A real press and release on the centre of the named active button, and the frame that sees it;
    /// a test failure unless that button took it.
    void Press(std::string_view name) {
        TapAndCheck(*world, name, [&] { Frames(1); });
    }
};
