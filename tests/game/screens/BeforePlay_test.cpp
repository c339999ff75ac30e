#include "game/screens/BeforePlay.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "game/battle/LevelManager.h"
#include "game/scenes/BeforePlayPanel.h"
#include "game/scenes/PersistentObjects.h"
#include "game/scenes/UiBuilder.h"
#include "tests/game/screens/ScreenRig.h"

namespace {

// The shop over a menu, as the level map opens it.
struct Shop : ScreenRig {
    BeforePlayPanel shop;

    void Open(int gold, int level = 0) {
        SetPref(Keys::GOLD, gold);
        SetPref(Keys::Level, level);
        world.BeginBuild();
        AddPersistentObjects(world);
        shop = BuildBeforePlayPanel(world, ui::MakeCanvas(world, "Canvas"), BeforePlayBack::ClosePanel);
        world.EndBuild();
        Frames(1);
        shop.panel->SetActive(true);
        Frames(1);
    }
    bool Bought(std::string_view card) {
        return Object(card).FindChild(BeforePlay::kBoughtBadge)->ActiveSelf();
    }
};

// A booster the balance does not reach does not look buyable: its price is red and its card darker
// than the ones that sell; buying one marks those the rest of the balance no longer reaches.
TEST_F(Shop, BoostersTheBalanceDoesNotReachLookOutOfReach) {
    Open(2500);
    const auto price = [&](std::string_view card) {
        return world.Find(card)
            ->FindChild(BeforePlay::kPriceRow)
            ->FindChild(BeforePlay::kPriceLabel)
            ->GetComponent<engine::Label>()
            ->color;
    };
    const auto face = [&](std::string_view card) {
        return world.Find(card)->GetComponent<engine::Image>()->color;
    };
    const engine::Color red = price("btn_Bullet");
    const engine::Color sells = price("btn_Power");
    EXPECT_NE(red, sells);
    EXPECT_EQ(price("btn_Heath"), red);
    EXPECT_LT(face("btn_Bullet").r, face("btn_Power").r);
    EXPECT_EQ(face("btn_Bullet"), face("btn_Heath"));
    Press("btn_Power");
    EXPECT_EQ(face("btn_Power"), engine::Color::White()) << "the booster bought is lit";
    EXPECT_EQ(price("btn_Power"), red) << "500 coins left reach nothing";
}

TEST_F(Shop, WithTwoThousandFiveHundredCoinsOnlyThePowerBoosterSells) {
    Open(2500);
    EXPECT_EQ(Text("text_Gold"), "2500");
    EXPECT_EQ(Text("text_Level"), "LEVEL 1");
    Press("btn_Bullet");  // 3000
    Press("btn_Heath");   // 8000
    // 2500 covers neither price, and a refused purchase must leave the coins, the choice, the
    // revive count and the badge as they were.
    EXPECT_EQ(Text("text_Gold"), "2500");
    EXPECT_EQ(Pref(Keys::BoughtItem), 0);
    EXPECT_EQ(LevelManager::CheckBuyHeath, 0);
    EXPECT_FALSE(Bought("btn_Bullet"));
    Press("btn_Power");  // 2000
    // 2500 - 2000 = 500 is just the shown figure; the stored gold follows when btn_Start is
    // pressed.
    EXPECT_EQ(Text("text_Gold"), "500");
    EXPECT_EQ(Pref(Keys::BoughtItem), Booster::Power);
    EXPECT_TRUE(Bought("btn_Power"));
    EXPECT_EQ(world.Find("btn_Power")->GetComponent<engine::Image>()->color, engine::Color::White());
    EXPECT_EQ(Pref(Keys::GOLD), 2500) << "paid only when the level starts";

    Press("btn_Start");
    EXPECT_EQ(Pref(Keys::GOLD), 500);
    EXPECT_EQ(TrackingSceneController::Instance()->gameState, GameState::AdventureScene);
    world.Frame(1.0 / 60);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Level1");
}

// One booster a visit; leaving the shop drops the choice whole: it cost nothing, so it gives no
// free revive, and the reopened shop shows nothing bought and sells again. The revive comes with
// the shield paid at START.
TEST_F(Shop, OneBoosterAVisitAndTheRevivesOnlyWithAShieldPaidAtStart) {
    Open(20000, 22);
    EXPECT_EQ(Text("text_Level"), "LEVEL 23");
    const engine::Color unbought = world.Find("btn_Heath")->GetComponent<engine::Image>()->color;
    Press("btn_Heath");
    EXPECT_EQ(Pref(Keys::BoughtItem), Booster::Shield);
    EXPECT_TRUE(Bought("btn_Heath"));
    EXPECT_EQ(LevelManager::CheckBuyHeath, 0) << "not paid yet";
    Press("btn_Bullet");  // a second booster: the click only
    EXPECT_EQ(Text("text_Gold"), "12000");
    EXPECT_EQ(Pref(Keys::BoughtItem), Booster::Shield);

    Press("btn_Back");
    EXPECT_FALSE(shop.panel->ActiveSelf());
    shop.panel->SetActive(true);
    EXPECT_EQ(Pref(Keys::BoughtItem), 0) << "abandoned";
    EXPECT_EQ(Text("text_Gold"), "20000") << "it cost nothing";
    EXPECT_EQ(LevelManager::CheckBuyHeath, 0) << "and gives no revive";
    EXPECT_FALSE(Bought("btn_Heath")) << "the dropped booster is not shown bought";
    EXPECT_EQ(world.Find("btn_Heath")->GetComponent<engine::Image>()->color, unbought);

    Press("btn_Heath");  // chosen again on the new visit
    EXPECT_EQ(Pref(Keys::BoughtItem), Booster::Shield);
    Press("btn_Start");
    EXPECT_EQ(Pref(Keys::GOLD), 12000);
    EXPECT_EQ(LevelManager::CheckBuyHeath, 1) << "one free revive, paid for";
    world.Frame(1.0 / 60);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Level23");
}

TEST_F(Shop, TheInfoViewSwitchesBack) {
    Open(0);
    Press("btn_Info");
    EXPECT_EQ(world.Find("BeforePlayObj"), nullptr);
    EXPECT_NE(world.Find("ShopObj"), nullptr);
    Press("btn_InfoBack");
    EXPECT_NE(world.Find("BeforePlayObj"), nullptr);
    EXPECT_EQ(world.Find("ShopObj"), nullptr);
}

// In a battle scene the shop's back button leaves for the map.
TEST(BattleShop, BackFromAReplayLeavesForTheMapInTheSameMode) {
    ScreenWorld w;
    w.Start();
    w.End(true, 100, 5, "panel_Victory");
    w.Frames(1);
    w.Press("btn_Replay");
    w.Frames(1);
    w.Press("btn_Back");
    EXPECT_EQ(w.Mode(), GameState::AdventureScene);
    w.Frames(1);
    EXPECT_EQ(w.world.Scenes().ActiveSceneName(), "Map_Level");
}

}  // namespace
