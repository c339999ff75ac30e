#pragma once
// Builders for the on-screen display, shared by every scene.
//
// Two kinds. The Make* builders place a piece at a position in world units (the view is 6.8 wide and
// about 12.1 tall, origin at the centre), for the few pieces that move by themselves. The Add*
// builders make laid-out pieces: each carries a RectTransform (engine/ui/RectTransform.h), takes a
// size rather than a position, and is placed by its parent's stack or grid, or by anchors set on it
// afterwards:
//
//     ui::Popup popup = ui::AddPopup(world, canvas, "panel_Victory", "VICTORY", {5.6f, 6.2f});
//     ui::AddFigure(world, *popup.body, "ScoreText", "SCORE");
//     engine::HorizontalStack& row = ui::AddButtonRow(world, *popup.body, "Buttons");
//     ui::AddIconButton(world, row.Object(), "btn_Replay", "icon.replay");
//     ui::Layout(ui::AddIconButton(world, canvas, "PauseBtn", "icon.pause").Object()).Dock({1, 1}, {-0.4f, -0.4f});
//
// Objects are named after the fields that point at them ("ScoreText", "btn_Replay"): scripts and
// checks press and read a screen's objects by name. A laid-out piece draws just above the nearest
// visual it is built into, so the contents of a panel never hide behind it.

#include <string>
#include <string_view>

#include "engine/core/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/Palette.h"

namespace engine {
class World;
class GameObject;
class Animator;
}  // namespace engine

namespace ui {


/// Sizes the screens share.
namespace metrics {
/// Height of a line of text per unit of font size (cap height): room for ascenders and descenders.
inline constexpr float kLineHeight = 1.5f;
/// An icon button's diameter.
inline constexpr float kIconButton = 0.62f;
/// A button in a row of buttons.
inline constexpr engine::Vector2 kRowButton{1.9f, 0.7f};
/// A switch button.
inline constexpr engine::Vector2 kSwitch{1.3f, 0.6f};
/// Space between the pieces of a panel's body and inside its edges.
inline constexpr float kGap = 0.25f;
}  // namespace metrics

/// The sprites of a switch's two looks.
inline constexpr std::string_view kSwitchOn = "switch.on";
inline constexpr std::string_view kSwitchOff = "switch.off";
/// The sprite drawn over a button while it is locked (not interactable); nothing while it is not.
inline constexpr std::string_view kLockBadge = "badge.lock";
/// A flat fill in the image's colour, edge to edge: what a popup lays over the screen behind it.
inline constexpr std::string_view kShade = "panel.shade";

// --- Placed pieces ---------------------------------------------------------------------------

/// A root object carrying a Canvas over the play area: everything under it draws over the world.
engine::GameObject& MakeCanvas(engine::World& world, std::string_view name);
/// A root object carrying a Canvas over the whole screen (its children keep to the safe area).
engine::GameObject& MakeFullScreenCanvas(engine::World& world, std::string_view name, int sortingOrder = 0);

/// A text label.
engine::Label& MakeLabel(engine::World& world, engine::GameObject& parent, std::string_view name,
                         engine::Vector3 position, std::string_view text, float fontSize,
                         engine::Color color = palette::Text,
                         engine::TextAlign align = engine::TextAlign::Center);

/// A rounded panel (an Image without a sprite).
engine::Image& MakePanel(engine::World& world, engine::GameObject& parent, std::string_view name,
                         engine::Vector3 position, engine::Vector2 size,
                         engine::Color color = palette::Panel);

/// A button with a face image and a caption (empty caption: none). The handlers are bound by the caller.
engine::Button& MakeButton(engine::World& world, engine::GameObject& parent, std::string_view name,
                           engine::Vector3 position, engine::Vector2 size, std::string_view caption,
                           std::string_view sprite = {}, engine::Color face = palette::ButtonFace);

// --- Laid-out pieces -------------------------------------------------------------------------

/// The RectTransform of `object`, added when it has none (for docking: Layout(o).Dock({1, 1})).
engine::RectTransform& Layout(engine::GameObject& object);

/// A plain laid-out object of `size`: a container or a spacer.
engine::GameObject& AddBox(engine::World& world, engine::GameObject& parent, std::string_view name,
                           engine::Vector2 size);

/// A line of text `width` wide (0: as wide as a stretching stack makes it) and one line high; a text
/// wider than its box shrinks to fit it (engine::Label::fitToBox).
engine::Label& AddLabel(engine::World& world, engine::GameObject& parent, std::string_view name,
                        std::string_view text, float fontSize, engine::Color color = palette::Text,
                        engine::TextAlign align = engine::TextAlign::Center, float width = 0);

/// A rounded panel of `color`, or the sprite `sprite` (drawn untinted).
engine::Image& AddImage(engine::World& world, engine::GameObject& parent, std::string_view name,
                        engine::Vector2 size, engine::Color color = palette::Panel,
                        std::string_view sprite = {});

/// A button with a face (a plain face of `face`, or a sprite) and a caption (empty: none).
engine::Button& AddButton(engine::World& world, engine::GameObject& parent, std::string_view name,
                          engine::Vector2 size, std::string_view caption, std::string_view sprite = {},
                          engine::Color face = palette::ButtonFace);

/// A button with the sprite `icon` at its left (none: empty) and a bold caption centred in the room
/// the icon leaves: the menus' big buttons (without a caption the icon sits in the middle). The icon is
/// named "Icon", the caption "Caption".
engine::Button& AddActionButton(engine::World& world, engine::GameObject& parent, std::string_view name,
                                engine::Vector2 size, std::string_view caption, std::string_view icon,
                                engine::Color face = palette::ButtonFace);

/// The caption AddButton or AddActionButton gave `button`, or null for one made without a caption.
engine::Label* CaptionOf(engine::Button& button);

/// A round icon button ("icon.pause", "icon.close", "icon.home", ...), its own colours tinted `tint`.
engine::Button& AddIconButton(engine::World& world, engine::GameObject& parent, std::string_view name,
                              std::string_view icon, float diameter = metrics::kIconButton,
                              engine::Color tint = engine::Color::White());

/// A row for buttons: a horizontal stack, centred, as wide as its buttons and `height` tall.
engine::HorizontalStack& AddButtonRow(engine::World& world, engine::GameObject& parent, std::string_view name,
                                      float spacing = 0.3f, float height = metrics::kRowButton.y);

/// A column: a vertical stack `width` wide (0: stretched by its parent's stack) as tall as its children,
/// which it makes as wide as itself (a narrower piece goes into a row).
engine::VerticalStack& AddColumn(engine::World& world, engine::GameObject& parent, std::string_view name,
                                 float spacing = metrics::kGap, float width = 0);

/// A caption and a value on one row.
struct Figure {
    engine::GameObject* row = nullptr;
    engine::Label* caption = nullptr;
    engine::Label* value = nullptr;
};
/// A row `width` wide (0: stretched by its parent's stack) with the caption at the left and the value
/// at the right. The value label is named `valueName` (the field that shows the figure), the caption
/// "Caption" and the row `valueName` + "Row".
Figure AddFigure(engine::World& world, engine::GameObject& parent, std::string_view valueName,
                 std::string_view caption, std::string_view value = "0", float fontSize = 0.34f,
                 engine::Color valueColor = palette::Gold, float width = 0);

/// A switch: a button whose image shows the on or the off look.
struct Switch {
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;
    engine::Label* caption = nullptr;  ///< null without a caption
};
/// A switch button named `name`; with a caption, a row `name` + "Row" holds the caption at the left and
/// the switch at the right. The caller binds the click and shows the new state with ShowSwitch.
Switch AddSwitch(engine::World& world, engine::GameObject& parent, std::string_view name, bool on,
                 std::string_view caption = {}, float width = 0);
/// Shows the on or off look on a switch's image.
void ShowSwitch(engine::Image& image, bool on);
/// True when the image shows the on look.
bool SwitchShowsOn(const engine::Image& image);

/// Gives `button` a locked look that follows its interactable flag: while it cannot be pressed its face
/// dims and a lock covers it. The screen locks and unlocks by setting `interactable` (or SetLocked).
engine::Image& AddLockedLook(engine::Button& button);
/// Locks (not interactable) or unlocks a button.
inline void SetLocked(engine::Button& button, bool locked) {
    button.interactable = !locked;
}

/// A popup panel and its parts.
struct Popup {
    /// Named after the popup's field; activate it (or PopupPanel::Open) to open. It covers the whole
    /// screen (the canvas's full area, or its parent's rectangle) and dims what is behind.
    engine::GameObject* root = nullptr;
    engine::Button* backdrop = nullptr;  ///< "Backdrop": takes the presses that miss the panel
    engine::Image* panel = nullptr;      ///< the panel's face, on "Frame", the centred child of the root
    engine::Label* title = nullptr;      ///< "Title", on a band at the top of the panel
    engine::GameObject* body = nullptr;  ///< "Body": a vertical stack under the title for the screen's rows
    engine::Animator* animator = nullptr;
};
/// A popup's height (AddPopup's size.y) that follows what its body holds: the title and the rows.
inline constexpr float kFitContent = 0;
/// A popup: a panel `size` big at the centre of the screen (with a height of kFitContent, as tall as
/// its title and its body's rows: give a fixed height only where it is the point), `sortingOrder` above the rest of its canvas,
/// over a backdrop that dims the screen and swallows every press behind the panel. The panel has its
/// title at the top and a body that stacks what the screen adds (centred, `metrics::kGap` apart). It
/// pops open (grows and fades in) each time it is activated, and ClosePopup shrinks and fades it out
/// before deactivating it; both play on real time, so they run on a paused screen. Built inactive
/// unless `shown`. Move the panel by laying out `panel->Object()`.
Popup AddPopup(engine::World& world, engine::GameObject& parent, std::string_view name,
               std::string_view title, engine::Vector2 size, engine::Color titleColor = palette::Gold,
               int sortingOrder = 20, bool shown = false);
/// Puts the sprite `icon` at both ends of a popup's title band ("TitleIcon"), the title between them.
void AddTitleIcons(engine::World& world, const Popup& popup, std::string_view icon);
/// Closes a popup made by AddPopup with its animation (any other object is simply deactivated).
void ClosePopup(engine::GameObject& popup);

// --- Pieces of the battle's panels ------------------------------------------------------------

/// A figure row whose value label carries its caption (and the sprite `icon` before the caption, if
/// given): showing or hiding the value's object, as a count-up does, shows or hides the whole row,
/// which keeps its place in the stack. The value label is named `valueName`, the row `valueName` + "Row".
Figure AddCountedFigure(engine::World& world, engine::GameObject& parent, std::string_view valueName,
                        std::string_view caption, float fontSize = 0.36f,
                        engine::Color valueColor = palette::Gold, bool shown = false,
                        std::string_view icon = {});
/// A thin rule across a stack, between groups of rows.
engine::Image& AddRule(engine::World& world, engine::GameObject& parent);
/// A column hung from the bottom of `parent`, as wide as it and left out of its stack: the buttons
/// of a panel stay in place whatever the rows above them show. Not for a popup of kFitContent, whose
/// buttons end its body's stack.
engine::VerticalStack& AddBottomColumn(engine::World& world, engine::GameObject& parent,
                                       std::string_view name, float spacing = metrics::kGap);
/// Makes `trigger` on a popup's animator play its opening again (a screen's own "show" animation).
void AddReopenTrigger(const Popup& popup, std::string_view trigger);

}  // namespace ui
