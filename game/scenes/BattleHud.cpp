#include "game/scenes/BattleHud.h"

#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/scenes/UiBuilder.h"

using engine::Label;
using engine::TextAlign;
using engine::Vector2;

namespace {
// The top bar: two rows of text half a unit apart, the first 0.42 below the top of the view.
constexpr float kBarTop = 0.17f;
constexpr float kRow = 0.5f;
constexpr float kSide = 0.25f;  // text starts this far in from the left edge

Label& Banner(engine::World& world, engine::GameObject& parent, std::string_view name, std::string_view text,
              float fontSize, engine::Color color, Vector2 offset, TextAlign align = TextAlign::Center) {
    Label& label = ui::AddLabel(world, parent, name, text, fontSize, color, align);
    ui::Layout(label.Object()).SetOffset(offset);
    label.bold = true;
    label.Object().SetActive(false);
    return label;
}
}  // namespace

BattleHud BuildBattleHud(engine::World& world, engine::GameObject& canvas) {
    BattleHud hud;

    // The level's caption over the score over the power, at the top left: a long caption ("ENDLESS
    // MODE") and a long score never meet, whatever their lengths.
    engine::VerticalStack& left = ui::AddColumn(world, canvas, "ScoreColumn", 0, 3.4f);
    left.SetPadding({0, kBarTop, 0, 0});
    ui::Layout(left.Object()).Dock({0, 1}, {kSide, 0});
    hud.levelInfo =
        &ui::AddLabel(world, left.Object(), "LevelInfo", "", 0.22f, ui::palette::Caption, TextAlign::Left);
    hud.levelInfo->bold = true;
    hud.score = &ui::AddLabel(world, left.Object(), "Score", "0", 0.36f, ui::palette::Text, TextAlign::Left);
    hud.power = &ui::AddLabel(world, left.Object(), "Power", "POWER 1/12", 0.22f, ui::palette::Accent,
                              TextAlign::Left);
    ui::Layout(hud.levelInfo->Object()).SetSize({3.4f, 0.36f});
    ui::Layout(hud.score->Object()).SetSize({3.4f, kRow});
    ui::Layout(hud.power->Object()).SetSize({3.4f, 0.36f});

    // The coin counter: the icon, with the count growing to its right.
    engine::GameObject& coins = ui::AddBox(world, canvas, "Coins", {0.42f, kRow});
    ui::Layout(coins).SetAnchors({1, 1}).SetPivot({0.5f, 1}).SetOffset({-1.05f, -kBarTop});
    engine::Image& coinIcon = ui::AddImage(world, coins, "CoinIcon", {0.42f, 0.42f}, {}, "icon.coin");
    coinIcon.Object().SetTag(Tags::Finish);
    hud.coinIcon = &coinIcon.Object();
    hud.coinText = &ui::AddLabel(world, coins, "CoinText", "0", 0.34f, ui::palette::Gold, TextAlign::Left);
    ui::Layout(hud.coinText->Object()).SetOffset({0.3f, 0});

    // Tinted with the button face, as the HUD's pause button always was.
    hud.pause = &ui::AddIconButton(world, canvas, "PauseBtn", "icon.pause", ui::metrics::kIconButton,
                                   ui::palette::ButtonFace);
    ui::Layout(hud.pause->Object()).SetAnchors({1, 1}).SetOffset({-0.4f, -0.97f});
    // P, Space and the pad's Start pause; the arrows are the ship's while the battle runs.
    hud.pause->focusable = false;

    // The wave banner: "WAVE n" with "/max" beside it, or "FINAL WAVE", a little above the middle.
    engine::GameObject& banners = ui::AddBox(world, canvas, "WaveBanner", {});
    ui::Layout(banners).SetOffset({0, 1.2f});
    hud.waveLabel = &Banner(world, banners, "WaveLabel", "WAVE 1", 0.62f, ui::palette::Text, {-0.55f, 0});
    hud.waveMax = &Banner(world, banners, "WaveMax", "/1", 0.42f, ui::palette::Accent, {1.75f, -0.05f},
                          TextAlign::Left);
    hud.waveMax->bold = false;
    hud.finalWave = &Banner(world, banners, "FinalWave", "FINAL WAVE", 0.7f, ui::palette::Danger, {});

    Label& goodLuck =
        Banner(world, canvas, Objects::GoodLuck, "LUCKY BONUS!", 0.6f, ui::palette::Gold, {0, 2.6f});
    hud.goodLuck = &goodLuck.Object();

    return hud;
}
