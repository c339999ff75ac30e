#include "app/MenuAutoplay.h"

#include <algorithm>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/battle/Names.h"
#include "game/scenes/LevelMapScene.h"
#include "game/screens/BeforePlay.h"
#include "game/screens/SelectLevel.h"
#include "game/screens/Victory.h"

bool MenuAutoplay::IsMenuScene(std::string_view scene) {
    return scene == Scenes::Main || scene == Scenes::MapLevel || scene == Scenes::MapLevelLower ||
           scene == Scenes::Loading;
}

bool MenuAutoplay::Press(engine::World& world, std::string_view name) {
    engine::GameObject* o = world.Find(name);
    engine::Button* b = o ? o->GetComponent<engine::Button>() : nullptr;
    if (!b || !b->interactable) return false;
    b->Click();
    waited_ = 0;
    return true;
}

void MenuAutoplay::Shop(engine::World& world) {
    auto* shop = world.FindObjectOfType<BeforePlay>();
    if (!shop) return;
    // The dearest booster the balance allows (the shield also makes a revive free), one per visit.
    if (shop->count == 0) {
        for (int item : {3, 1, 2}) {
            if (shop->gold >= BeforePlay::Price(item)) {
                if (engine::Button* b = shop->BoosterButton(item)) b->Click();
                return;  // the start button next time round
            }
        }
    }
    Press(world, "btn_Start");
}

void MenuAutoplay::Step(engine::World& world, double realDt) {
    waited_ += realDt;
    // An advertisement covers everything: close it first (a video plays to its end before it can).
    if (world.Find("AdOverlay")) {
        if (waited_ >= kThinkSeconds) Press(world, "AdClose");
        return;
    }
    const std::string& scene = world.Scenes().ActiveSceneName();
    if (scene != scene_) {
        scene_ = scene;
        battle_ = Autoplay();
        waited_ = 0;
    }
    if (scene == Scenes::Loading || world.Scenes().LoadPending()) return;
    if (!IsMenuScene(scene)) {
        // In a battle: play it, then take the way on from its outcome panel.
        if (world.Find("btn_Next")) {
            // A player watches the count-up to its end, where the record is kept.
            const auto* victory = world.FindObjectOfType<Victory>();
            if (victory && !victory->Complete()) waited_ = 0;
            if (waited_ >= kThinkSeconds) Press(world, "btn_Next");
        } else if (world.Find("btn_TakeHeath") && world.Find("btn_Back")) {
            if (waited_ >= kThinkSeconds) Press(world, "btn_Back");
        } else {
            battle_.Step(world, realDt);
            waited_ = 0;
        }
        return;
    }
    if (waited_ < kThinkSeconds) return;
    if (scene == Scenes::Main) {
        Press(world, "btn_Play");
    } else if (world.Find("panel_BeforePlay")) {
        Shop(world);
    } else {
        const int newest = SelectLevel::NewestIndex(world.Prefs().GetInt(Keys::TotalLevelDone));
        Press(world, LevelMapLayout::kButtonPrefix + std::to_string(newest + 1));
    }
}
