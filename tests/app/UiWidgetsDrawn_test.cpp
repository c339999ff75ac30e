// The UI kit's widgets as the desktop draws them: a popup with figures, a row of buttons, switches
// and locked buttons, drawn off-screen. Set VEXMOOR_GALLERY to a folder to keep the picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/scenes/UiBuilder.h"
#include "tests/support/DrawnWorld.h"

namespace {

struct Drawn : ::testing::Test, DrawnWorld {
    // Mean brightness (0..255) of the pixels under a laid-out object's rectangle.
    double Brightness(const std::vector<std::uint32_t>& px, const engine::GameObject& o) {
        const engine::Vector3 c = o.Position();
        const engine::Vector2 half = o.GetComponent<engine::RectTransform>()->LaidOutSize() * 0.5f;
        const engine::Vector2 a = world.Camera().WorldToScreenPoint({c.x - half.x, c.y + half.y, 0});
        const engine::Vector2 b = world.Camera().WorldToScreenPoint({c.x + half.x, c.y - half.y, 0});
        double sum = 0;
        int n = 0;
        // Rectangles that reach past the screen (a popup's backdrop) are measured where they are seen.
        const int x0 = std::max(0, int(a.x) + 2), x1 = std::min(kWidth, int(b.x) - 2);
        const int y0 = std::max(0, int(a.y) + 2), y1 = std::min(kHeight, int(b.y) - 2);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t p = px[std::size_t(y * kWidth + x)];
                sum += double(((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255)) / 3;
                ++n;
            }
        return n ? sum / n : 0;
    }
};

TEST_F(Drawn, PopupSwitchesAndLocksShowTheirStates) {
    engine::GameObject& canvas = ui::MakeCanvas(world, "Canvas");
    ui::Popup popup =
        ui::AddPopup(world, canvas, "panel_Test", "SETTINGS", {6, 9}, ui::palette::Gold, 20, true);
    ui::AddFigure(world, *popup.body, "ScoreText", "SCORE", "12500");
    ui::AddFigure(world, *popup.body, "CoinText", "COINS", "340");
    ui::Switch music = ui::AddSwitch(world, *popup.body, "buttonMusicGame", true, "MUSIC");
    ui::Switch sound = ui::AddSwitch(world, *popup.body, "buttonMusicBackground", false, "SOUND");
    engine::HorizontalStack& levels = ui::AddButtonRow(world, *popup.body, "Levels", 0.3f, 1.0f);
    engine::Button* open = nullptr;
    engine::Button* locked = nullptr;
    for (int i = 1; i <= 4; ++i) {
        engine::Button& b = ui::AddButton(world, levels.Object(), "Level" + std::to_string(i), {1, 1},
                                          std::to_string(i), "button.green");
        ui::AddLockedLook(b);
        ui::SetLocked(b, i > 2);
        if (i == 2) open = &b;
        if (i == 3) locked = &b;
    }
    engine::HorizontalStack& actions = ui::AddButtonRow(world, *popup.body, "Buttons", 0.3f);
    ui::AddButton(world, actions.Object(), "btn_Replay", ui::metrics::kRowButton, "REPLAY");
    ui::AddIconButton(world, actions.Object(), "btn_Home", "icon.home", 0.7f);
    ui::AddIconButton(world, actions.Object(), "btn_Close", "icon.close", 0.7f);
    for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60);  // the popup has opened
    ASSERT_NE(open, nullptr);
    ASSERT_NE(locked, nullptr);

    const std::vector<std::uint32_t> px = Pixels();
    SaveToGallery("ui-widgets.png");
    EXPECT_LT(Brightness(px, locked->Object()), Brightness(px, open->Object()) * 0.8)
        << "a locked level is dimmed under its lock";
    EXPECT_NE(Brightness(px, music.button->Object()), Brightness(px, sound.button->Object()))
        << "on and off switches look different";
    EXPECT_GT(Brightness(px, popup.panel->Object()), 5.0) << "the panel is drawn";
    // Above the panel only the backdrop lies over the bare dark screen (about 15 bright): it dims it,
    // and does not wash it grey.
    double above = 0;
    for (int y = 10; y < 60; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t p = px[std::size_t(y * kWidth + x)];
            above += double(((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255)) / 3;
        }
    EXPECT_LT(above / (50.0 * kWidth), 16.0) << "the backdrop darkens what lies behind the popup";
}

// Captions wider than their boxes, on the bare background: a seven-digit count shrinks into its box,
// a much longer text shrinks as far as allowed and is cut at the box's edges; a text that fits keeps
// its size. None draws a pixel outside its box.
TEST_F(Drawn, TextWiderThanItsBoxShrinksIntoItAndWhatStillOverflowsIsCut) {
    engine::GameObject& canvas = ui::MakeCanvas(world, "Canvas");
    engine::VerticalStack& column = ui::AddColumn(world, canvas, "Column", 0.6f, 2.0f);
    struct Case {
        const char* text;
        bool fits;  // at its own size
    };
    const Case cases[] = {{"1234567", false}, {"COINS AND MORE COINS FOR EVERYONE", false}, {"42", true}};
    std::vector<engine::Label*> labels;
    for (const Case& c : cases)
        labels.push_back(&ui::AddLabel(world, column.Object(), c.text, c.text, 0.4f, ui::palette::Text));
    for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60);

    const std::vector<std::uint32_t> px = Pixels();
    const engine::Camera& camera = world.Camera();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const engine::GameObject& o = labels[i]->Object();
        EXPECT_NEAR(labels[i]->maxWidth, 2.0f, 1e-5f) << "the layout hands the label its box";
        const engine::Vector3 c = o.Position();
        const engine::Vector2 a = camera.WorldToScreenPoint({c.x - 1.0f, c.y + 0.4f, 0});
        const engine::Vector2 b = camera.WorldToScreenPoint({c.x + 1.0f, c.y - 0.4f, 0});
        int outside = 0, inside = 0, top = kHeight, bottom = 0;
        for (int y = int(a.y); y < int(b.y); ++y)
            for (int x = 0; x < kWidth; ++x) {
                const std::uint32_t p = px[std::size_t(y * kWidth + x)];
                if (((p >> 16) & 255) < 120) continue;  // the background, or a glyph's soft edge
                const bool in = x >= int(a.x) - 1 && x <= int(b.x) + 1;
                (in ? inside : outside) += 1;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        EXPECT_GT(inside, 20) << cases[i].text;
        EXPECT_EQ(outside, 0) << cases[i].text;
        // Cap height of 0.4 units is about 32 pixels here; a shrunk text is visibly shorter.
        const int height = bottom - top;
        if (cases[i].fits)
            EXPECT_GE(height, 28) << cases[i].text;
        else
            EXPECT_LT(height, 28) << cases[i].text;
    }
}

}  // namespace
