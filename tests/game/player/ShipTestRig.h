#pragma once
// A small battle for the ship and pickup tests: the battle state, a display with the good-luck
// banner at child 5 and the coin anchor tagged "Finish", the pickup templates and the ship as the
// battle scene assembles it. No turns, so nothing shoots at the ship.

#include <string>

#include "engine/scene/World.h"
#include "game/battle/GameManagerBehavior.h"
#include "game/battle/Names.h"
#include "game/battle/TrackingSceneController.h"
#include "game/player/Player.h"
#include "game/scenes/PersistentObjects.h"
#include "game/scenes/PickupTemplates.h"
#include "game/scenes/PlayerAssembly.h"
#include "game/scenes/UiBuilder.h"
#include "game/sound/FXSound.h"
#include "tests/support/BattleRig.h"

struct ShipTestRig : support::BattleRig {
    static constexpr engine::Vector3 kAnchorAt{2.35f, 5.62f, 0.0f};

    engine::GameObject* canvas = nullptr;
    engine::GameObject* banner = nullptr;
    engine::GameObject* anchor = nullptr;

    /// `boughtItem` is what the shop left in "BoughtItem"; `gravity` false keeps coins where thrown.
    explicit ShipTestRig(int boughtItem = 0, bool gravity = true) {
        world.Prefs().SetInt(Keys::BoughtItem, boughtItem);
        if (!gravity) world.Physics().gravity = 0.0f;
        world.BeginBuild();
        AddPersistentObjects(world);
        canvas = &ui::MakeCanvas(world, Objects::CanvasInGame);
        banner = &world.CreateObject(Objects::GoodLuck, canvas);
        banner->SetActive(false);
        anchor = &world.CreateObject("CoinIcon", canvas);
        anchor->SetTag(Tags::Finish);
        anchor->SetLocalPosition(kAnchorAt);
        AddBattleState();
        AddPickups();
        AddShip(canvas);
        world.EndBuild();
        TrackingSceneController::Instance()->gameState = GameState::AdventureScene;
        Frames(1);
    }

    Player& player() { return *parts.player; }
    engine::GameObject& root() { return *parts.root; }
    engine::AudioSource& fx() { return *FXSound::THIS->fxSound; }

    /// Puts the ship on a gun family and level (earned level included), as play would have.
    void SetGun(int family, int level) {
        for (int i = 0; i < 3; ++i) player().StypeGun[std::size_t(i)]->SetActive(i == family);
        player().numberStypeLast = family;
        player().valuegun = level;
        gm->Power(level);
    }
    /// The family whose gun object is active, or -1 unless exactly one is.
    int ActiveFamily() {
        int found = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (player().StypeGun[std::size_t(i)]->ActiveSelf()) found = i, ++count;
        return count == 1 ? found : -1;
    }
    engine::Vector2 Screen(engine::Vector3 p) { return world.Camera().WorldToScreenPoint(p); }
};
