/*
 * Builds popups, rows, buttons and switches with the ui builders and checks them after real
 * frames: where they are laid out, what is drawn over what, and which button a tap reaches. Each
 * test adds its widgets to a canvas and runs at least one frame so that layout and animation take
 * effect before rectangles, colours or the draw list are read. World y points up, so a lower row
 * has the smaller minY and maxY. Taps go through the camera and the input queue, so they depend on
 * the layout of an earlier frame.
 */
#include "game/scenes/UiBuilder.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/DrawList.h"
#include "engine/scene/World.h"
#include "engine/ui/PopupPanel.h"

namespace {

using engine::Vector2;

constexpr double kDt = 1.0 / 60;

class Builders : public ::testing::Test {
protected:
    Builders() : canvas(ui::MakeCanvas(world, "Canvas")) {}

    // Advances in whole frames until the summed time reaches the given seconds, so 0.5 takes about
    // 30 frames and may overshoot by part of one.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += kDt) world.Frame(kDt);
    }
    // Measured in the parent's own coordinates: filling a 4-wide button centred on its origin
    // gives edges at -2 and 2. The object must carry a RectTransform, as the pointer is not
    // checked.
    static engine::Rect RectOf(const engine::GameObject& o) {
        return o.GetComponent<engine::RectTransform>()->ParentRect();
    }
    // The laid-out rectangle in world units (nothing here is scaled).
    static engine::Rect WorldRectOf(const engine::GameObject& o) {
        return RectOf(o).Shifted(Vector2(o.Parent()->Position()));
    }
    // A tap at a world point, as a finger would: down in one frame, up in the next.
    void Tap(Vector2 at) {
        world.Input().PushPointerDown(world.Camera().WorldToScreenPoint(at));
        world.Frame(kDt);
        world.Input().PushPointerUp(world.Camera().WorldToScreenPoint(at));
        world.Frame(kDt);
    }

    // Declared before canvas because members are built in this order and the canvas is made inside
    // the world; swapping them would hand MakeCanvas a world not yet constructed.
    engine::World world;
    engine::GameObject& canvas;
};

TEST_F(Builders, APopupOpensWhenShownAndClosesWithItsAnimationEvenWhilePaused) {
    ui::Popup popup = ui::AddPopup(world, canvas, "panel_Pause", "PAUSED", {5, 6});
    EXPECT_FALSE(popup.root->ActiveSelf()) << "built hidden";
    EXPECT_EQ(popup.title->Object().Name(), "Title");
    EXPECT_EQ(popup.body->Name(), "Body");
    world.Time().SetTimeScale(0);  // a pause screen opens over a stopped battle

    engine::GameObject& frame = popup.panel->Object();
    const engine::Image& dim = *popup.root->GetComponent<engine::Image>();
    popup.root->SetActive(true);
    // One frame is 1/60 s into the opening clip, so scale and alphas must be short of their final
    // values; the strict comparisons fail if the popup appears at once.
    world.Frame(kDt);
    EXPECT_LT(frame.LocalScale().x, 1.0f) << "pops in from smaller";
    EXPECT_LT(popup.panel->color.a, ui::palette::Panel.a) << "and fades in";
    EXPECT_LT(dim.color.a, ui::palette::Backdrop.a) << "over a backdrop that darkens";
    EXPECT_LT(popup.title->color.a, 1.0f) << "the title inside the panel fades in too";
    // Game time stands still here, so reaching Shown within half a second requires the animator to
    // run on unscaled time. Following the time scale would leave a pause popup stuck small and
    // faint.
    Run(0.5);
    EXPECT_FLOAT_EQ(frame.LocalScale().x, 1.0f);
    EXPECT_EQ(popup.panel->color, ui::palette::Panel);
    EXPECT_EQ(dim.color, ui::palette::Backdrop);
    EXPECT_EQ(popup.animator->CurrentState(), "Shown");

    // Closing does not hide the root at once: it stays active with Closing() true while the clip
    // plays, and becomes inactive at the end. Code that needs the popup gone has to wait for that.
    ui::ClosePopup(*popup.root);
    world.Frame(kDt);
    EXPECT_TRUE(popup.root->ActiveSelf()) << "still closing";
    EXPECT_TRUE(popup.root->GetComponent<engine::PopupPanel>()->Closing());
    Run(0.5);
    EXPECT_FALSE(popup.root->ActiveSelf()) << "hidden once the closing clip ended";

    popup.root->SetActive(true);  // opens again from the start
    world.Frame(kDt);
    EXPECT_LT(frame.LocalScale().x, 1.0f);
    EXPECT_EQ(popup.animator->CurrentState(), "Open");
}

// A popup dims the whole screen, the letterbox bars too, and a tap anywhere off its panel reaches
// nothing behind it; its own buttons, and those shown after it (an advertisement's), still work.
TEST_F(Builders, APopupsBackdropCoversTheScreenAndSwallowsTapsBehindIt) {
    world.Camera().SetScreenSize(1280, 720);  // wide: bars left and right of the play area
    engine::GameObject& screen = ui::MakeFullScreenCanvas(world, "Screen");
    int behind = 0, inside = 0, later = 0;
    // Each handler keeps a reference to the counter passed in, not a copy, so the counters must
    // outlive any click; here they are locals of the test.
    auto count = [](int& n) { return engine::Handler::Call([&n] { ++n; }); };
    engine::Button& menu = ui::AddButton(world, screen, "btn_Menu", {6, 1}, "MENU");
    ui::Layout(menu.Object()).Dock({0.5f, 0}, {0, 0.6f});
    menu.onClick.push_back(count(behind));
    ui::Popup popup = ui::AddPopup(world, screen, "panel_Exit", "QUIT?", {4, 3});
    engine::Button& ok = ui::AddButton(world, *popup.body, "btn_Ok", ui::metrics::kRowButton, "OK");
    ok.onClick.push_back(count(inside));
    popup.root->SetActive(true);
    Run(0.5);

    const engine::Rect full = world.Camera().ScreenRect(), dim = WorldRectOf(*popup.root);
    EXPECT_LE(dim.minX, full.minX) << "past the screen's edges";
    EXPECT_GE(dim.maxX, full.maxX);
    EXPECT_GE(dim.maxY, full.maxY);
    EXPECT_LE(dim.minY, full.minY);
    EXPECT_GE(WorldRectOf(popup.backdrop->Object()).Width(), full.Width());
    EXPECT_LT(popup.root->GetComponent<engine::Image>()->sortingOrder, popup.panel->sortingOrder);

    const engine::Vector2 menuAt(menu.Object().Position()), okAt(ok.Object().Position());
    Tap(menuAt);
    Tap({full.maxX - 0.2f, 0});  // on a letterbox bar
    Tap(okAt);
    EXPECT_EQ(behind, 0) << "the menu button is behind the popup";
    EXPECT_EQ(inside, 1);
    engine::Button& overlay = ui::AddButton(world, screen, "AdClose", {1, 1}, "X");
    // Docked exactly where the menu button is, so the tap at menuAt has the menu, the backdrop and
    // this button beneath it and must go to the last one shown.
    ui::Layout(overlay.Object()).Dock({0.5f, 0}, {0, 0.6f});
    overlay.onClick.push_back(count(later));
    world.Frame(kDt);
    Tap(menuAt);
    EXPECT_EQ(later, 1) << "a button shown over the popup takes its taps";

    ui::ClosePopup(*popup.root);
    Run(0.5);
    // The overlay shares the menu button's spot and would take the tap itself, so it is hidden
    // first. The run before it lets the closing clip end, as the popup is active until then.
    overlay.Object().SetActive(false);
    Tap(menuAt);
    EXPECT_EQ(behind, 1) << "once the popup is gone the tap reaches the menu";
}

TEST_F(Builders, APopupsBodyStacksItsRowsUnderTheTitleAndDrawsThemOverThePanel) {
    ui::Popup popup =
        ui::AddPopup(world, canvas, "panel_Victory", "VICTORY", {5.6f, 6.2f}, ui::palette::Gold, 20, true);
    ui::Figure score = ui::AddFigure(world, *popup.body, "ScoreText", "SCORE", "1200");
    ui::Figure coins = ui::AddFigure(world, *popup.body, "CoinText", "COINS", "35");
    world.Frame(kDt);

    EXPECT_EQ(world.Find("ScoreText"), &score.value->Object()) << "found by its field's name";
    EXPECT_EQ(score.caption->Text(), "SCORE");
    const engine::Rect title = WorldRectOf(popup.title->Object()), first = WorldRectOf(*score.row),
                       second = WorldRectOf(*coins.row);
    EXPECT_LE(first.maxY, title.minY) << "the first row is below the title";
    EXPECT_LT(second.maxY, first.minY) << "rows run down in order";
    const engine::Rect body = WorldRectOf(*popup.body), panel = WorldRectOf(*popup.root);
    EXPECT_NEAR(first.Width(), body.Width(), 1e-5f) << "rows are as wide as the body";
    EXPECT_GT(body.minX, panel.minX) << "inside the panel's edges";
    EXPECT_LT(body.maxX, panel.maxX);
    EXPECT_GT(second.minY, panel.minY);
    // The caption sits at the row's left edge and the value at its right edge.
    EXPECT_NEAR(score.caption->Object().LocalPosition().x, -first.Width() / 2, 1e-5f);
    EXPECT_NEAR(score.value->Object().LocalPosition().x, first.Width() / 2, 1e-5f);

    engine::DrawList list;
    engine::BuildDrawList(world, list);
    // A later index in the draw list means painted later, hence on top. Starting at -1 makes an
    // item missing from the list fail: the panel in the assertion, the value because -1 cannot
    // exceed a valid index.
    int panelAt = -1, valueAt = -1;
    for (std::size_t i = 0; i < list.Items().size(); ++i) {
        if (list.Items()[i].source == popup.panel) panelAt = int(i);
        if (list.Items()[i].source == score.value) valueAt = int(i);
    }
    ASSERT_GE(panelAt, 0);
    EXPECT_GT(valueAt, panelAt) << "what a screen adds to the body draws over the panel";
}

// A popup of kFitContent is as tall as its title and its rows, whatever they are: a row more (the
// endless mode's coins) makes it taller by that row, and its frame draws the panel at that height.
TEST_F(Builders, APopupSizedByItsContentHoldsItsRowsExactly) {
    ui::Popup popup = ui::AddPopup(world, canvas, "panel_Defeat", "DEFEAT", {5.6f, ui::kFitContent},
                                   ui::palette::Danger, 20, true);
    ui::Figure score = ui::AddFigure(world, *popup.body, "ScoreText", "SCORE", "1200");
    ui::Figure coins = ui::AddFigure(world, *popup.body, "CoinText", "COINS", "35");
    engine::GameObject& extra = ui::AddBox(world, *popup.body, "Extra", {0, 1.0f});
    world.Frame(kDt);
    const engine::Rect panel = WorldRectOf(popup.panel->Object()), title = WorldRectOf(popup.title->Object());
    const float gap = ui::metrics::kGap;
    EXPECT_NEAR(panel.Width(), 5.6f, 1e-5f) << "the width is the one given";
    EXPECT_LT(title.maxY, panel.maxY) << "the title inside the top";
    EXPECT_LE(WorldRectOf(*score.row).maxY, title.minY) << "the rows under it";
    EXPECT_NEAR(WorldRectOf(extra).minY - panel.minY, gap, 1e-4f) << "the last row a gap above the bottom";
    EXPECT_LT(WorldRectOf(*coins.row).maxY, WorldRectOf(*score.row).minY);
    // The image has a size of its own beside the laid-out rectangle, and the two must agree or the
    // panel would be painted at another height than the rows were given.
    EXPECT_NEAR(popup.panel->size.y, panel.Height(), 1e-5f) << "the panel is drawn as tall as laid out";
    EXPECT_NEAR(panel.Center().y, 0, 1e-4f) << "centred on the screen";

    const float before = panel.Height();
    extra.SetActive(false);
    world.Frame(kDt);
    // Two things go with the hidden row: its own height of 1.0 and the one gap that separated it
    // from the row above. Keeping that gap would leave a double margin at the bottom.
    EXPECT_NEAR(WorldRectOf(popup.panel->Object()).Height(), before - 1.0f - gap, 1e-4f)
        << "a hidden row takes no room";
}

TEST_F(Builders, AButtonRowCentresItsButtonsAndClosesUpOverAHiddenOne) {
    engine::HorizontalStack& row = ui::AddButtonRow(world, canvas, "Buttons", 0.3f);
    int replays = 0;
    engine::Button& replay =
        ui::AddButton(world, row.Object(), "btn_Replay", ui::metrics::kRowButton, "REPLAY");
    replay.onClick.push_back(engine::Handler::Call([&] { ++replays; }));
    engine::Button& next = ui::AddButton(world, row.Object(), "btn_Next", ui::metrics::kRowButton, "NEXT");
    engine::Button& home = ui::AddIconButton(world, row.Object(), "btn_Home", "icon.home");
    world.Frame(kDt);

    const float w = ui::metrics::kRowButton.x, icon = ui::metrics::kIconButton;
    // Two row buttons, one icon button and the two gaps between them: if w were 2 and icon 1, that
    // would be 4 + 1 + 0.6 = 5.6, centred on 0.
    EXPECT_NEAR(RectOf(row.Object()).Width(), 2 * w + icon + 2 * 0.3f, 1e-5f);
    EXPECT_NEAR(RectOf(row.Object()).Center().x, 0, 1e-5f);
    EXPECT_NEAR(replay.Object().LocalPosition().x, -(2 * w + icon + 0.6f) / 2 + w / 2, 1e-5f);

    next.Object().SetActive(false);
    world.Frame(kDt);
    EXPECT_NEAR(RectOf(row.Object()).Width(), w + icon + 0.3f, 1e-5f);
    // One gap goes along with NEXT. With w = 2 and icon = 1 again, the row is 2 + 1 + 0.3 = 3.3
    // wide, and the icon button's centre is at 1.65 - 0.5 = 1.15.
    EXPECT_NEAR(home.Object().LocalPosition().x, (w + icon + 0.3f) / 2 - icon / 2, 1e-5f);

    // The laid-out place is where a tap lands.
    Tap(Vector2(replay.Object().Position()));
    EXPECT_EQ(replays, 1);
    EXPECT_EQ(replay.Object().FindChild("Caption")->GetComponent<engine::Label>()->Text(), "REPLAY");
}

TEST_F(Builders, SwitchesShowTheirStateAndLockedButtonsFollowInteractable) {
    engine::GameObject& column = ui::AddColumn(world, canvas, "Settings", 0.25f, 4).Object();
    ui::Switch music = ui::AddSwitch(world, column, "buttonMusicGame", true, "MUSIC");
    ui::Switch sound = ui::AddSwitch(world, column, "buttonMusicBackground", false);
    EXPECT_EQ(music.image->sprite, ui::kSwitchOn);
    EXPECT_EQ(sound.image->sprite, ui::kSwitchOff);
    EXPECT_EQ(music.caption->Text(), "MUSIC");
    // With a caption the switch sits in a row named after it plus "Row", and the button keeps the
    // plain name; without one there is no caption label, so caption is null.
    EXPECT_EQ(music.button->Object().Parent()->Name(), "buttonMusicGameRow");
    EXPECT_EQ(sound.caption, nullptr);
    ui::ShowSwitch(*music.image, false);
    EXPECT_FALSE(ui::SwitchShowsOn(*music.image));

    engine::Button& level = ui::AddButton(world, column, "Level2", {1, 1}, "2");
    engine::Image& badge = ui::AddLockedLook(level);
    ui::SetLocked(level, true);
    world.Frame(kDt);
    EXPECT_EQ(badge.sprite, ui::kLockBadge);
    EXPECT_EQ(badge.size, level.size) << "the badge covers the face";
    EXPECT_FALSE(level.interactable);
    // The switch row spans the column, the switch at its right end.
    EXPECT_NEAR(RectOf(music.button->Object()).maxX, 2, 1e-5f);

    engine::DrawList list;
    engine::BuildDrawList(world, list);
    // Stays false if the badge is not in the list, so the check also proves that it is drawn.
    bool badgeDisabled = false;
    for (const auto& item : list.Items())
        if (item.source == &badge) badgeDisabled = item.button == engine::ButtonState::Disabled;
    EXPECT_TRUE(badgeDisabled) << "the painter draws the lock from the button's state";
}

TEST_F(Builders, AnActionButtonsIconSitsAtItsLeftAndItsCaptionCentresInTheRoomLeft) {
    engine::Button& play =
        ui::AddActionButton(world, canvas, "btn_Play", {4, 1}, "ADVENTURE", "icon.play", ui::palette::Go);
    engine::Button& bare = ui::AddActionButton(world, canvas, "btn_Bare", {4, 1}, "PLAIN", {});
    engine::Button& gear = ui::AddActionButton(world, canvas, "btn_Gear", {1, 1}, {}, "icon.music");
    world.Frame(kDt);

    // Both rectangles are in the button's coordinates, where a 4-wide face runs from -2 to 2: the
    // icon starts 0.14 inside the left edge, and the caption takes the room from the icon's right
    // edge to 2.
    const engine::Rect icon = RectOf(*play.Object().FindChild("Icon"));
    const engine::Rect caption = RectOf(*play.Object().FindChild("Caption"));
    EXPECT_NEAR(icon.minX, -2 + 0.14f, 1e-5f);
    EXPECT_NEAR(icon.Height(), 0.62f, 1e-5f);
    EXPECT_NEAR(caption.minX, icon.maxX, 1e-5f) << "the caption starts where the icon ends";
    EXPECT_NEAR(caption.maxX, 2, 1e-5f);
    EXPECT_TRUE(play.Object().FindChild("Caption")->GetComponent<engine::Label>()->bold);
    EXPECT_EQ(bare.Object().FindChild("Icon"), nullptr);
    EXPECT_NEAR(RectOf(*bare.Object().FindChild("Caption")).Center().x, 0, 1e-5f);
    EXPECT_NEAR(RectOf(*gear.Object().FindChild("Icon")).Center().x, 0, 1e-5f) << "an icon alone is centred";
    EXPECT_EQ(gear.Object().FindChild("Caption"), nullptr);
    // The icon and the caption draw over the face.
    const int face = play.Object().GetComponent<engine::Image>()->sortingOrder;
    EXPECT_GT(play.Object().FindChild("Icon")->GetComponent<engine::Image>()->sortingOrder, face);
}

}  // namespace
