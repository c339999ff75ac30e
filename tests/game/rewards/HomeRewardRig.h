#pragma once
// The home screen as a run builds it, on a lock-step local advertising network, with the calendar
// clock pinned: the daily gift, the free coins and the reward panel as a player meets them. Presses
// are real taps on the buttons' centres. One world at a time: a table of cases makes one rig per case.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/WallClock.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/scenes/SceneCatalog.h"
#include "game/services/LocalAdNetwork.h"

struct HomeRewardRig {
    static constexpr double kFrame = 1.0 / 60.0;
    /// 2026-12-24T22:00:00Z.
    static constexpr engine::Ticks kNow = 639337464000000000;

    std::unique_ptr<LocalAdNetwork> net;  // made first: it outlives the world's controller
    std::unique_ptr<engine::World> world;
    /// The calendar clock moves with the frames (as in a run); off, it stays where it was pinned.
    bool clockRuns = true;

    /// Sets `prefs` with `before`, then starts the home screen and runs until a video could load.
    template <class Before>
    void Build(bool videos, Before before, int seed = 1) {
        LocalAdSettings s;
        s.fill = videos;
        s.lockStep = true;
        s.loadDelay = 0.1;
        s.videoSeconds = 1.0;
        net = std::make_unique<LocalAdNetwork>(s);
        engine::WorldConfig config;
        config.seed = std::uint64_t(seed);
        world = std::make_unique<engine::World>(config);
        world->Platform().adNetwork = net.get();
        world->Platform().videoAds = net.get();
        engine::WallClock::Game().Pin(kNow);
        before(world->Prefs());
        RegisterScenes(world->Scenes());
        StartScene(*world, "Main");
        Frames(12);
    }
    void Build(bool videos = true) {
        Build(videos, [](engine::PreferenceStore&) {});
    }
    ~HomeRewardRig() {
        if (net) net->Silence();
        world.reset();
        net.reset();
        engine::WallClock::Game().UseSystemTime();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            net->Frame(*world, kFrame);
            if (clockRuns) engine::WallClock::Game().Advance(kFrame);
            world->Frame(kFrame);
        }
    }
    void Seconds(double s) { Frames(int(s * 60 + 0.5)); }
    /// Frames until `done()` or `limit` seconds; false when it never held.
    template <class Done>
    bool Until(Done done, double limit = 30) {
        for (int i = 0; i < int(limit * 60); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    engine::GameObject* Find(std::string_view name) const { return world->Find(name); }
    bool Shown(std::string_view name) const { return Find(name) != nullptr; }
    std::string Text(std::string_view name) const {
        engine::GameObject* o = Find(name);
        return o ? o->GetComponent<engine::Label>()->Text() : "<hidden " + std::string(name) + ">";
    }
    bool Interactable(std::string_view name) const {
        engine::GameObject* o = Find(name);
        return o && o->GetComponent<engine::Button>()->interactable;
    }
    int Gold() const { return world->Prefs().GetInt("GOLD"); }
    /// A tap on the centre of the named active button (press and release in one frame).
    void Tap(std::string_view name) {
        engine::GameObject* o = Find(name);
        ASSERT_NE(o, nullptr) << name;
        const engine::Vector2 at = world->Camera().WorldToScreenPoint(o->Position());
        world->Input().PushPointerDown(at);
        world->Input().PushPointerUp(at);
        Frames(1);
    }
};
