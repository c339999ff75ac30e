/*
 * Assembles the home screen's settings popup from the pieces of UiBuilder and binds it to the
 * components that do the work. Settings takes the music and sound rows and the closing,
 * DisplaySettings the two display rows, EscapeEventBack the back key and HomeAnimation the popup's
 * animator. The vibration buttons are built but left unbound and handed back in the result with
 * the panel, the body and the close button.
 */
#include "game/scenes/SettingsPopup.h"

#include "engine/anim/Animator.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/scenes/UiBuilder.h"
#include "game/screens/DisplaySettings.h"
#include "game/screens/EscapeEventBack.h"
#include "game/screens/HomeAnimation.h"
#include "game/screens/Settings.h"
#include "game/screens/StorageNote.h"

using engine::Button;
using engine::GameObject;
using engine::Ref;
using engine::World;

namespace {
// A switch row: an icon, the caption beside it and the switch `name` at the right.
ui::Switch SwitchRow(World& world, GameObject& body, std::string_view name, std::string_view caption,
                     std::string_view icon) {
    // The switch is created showing on, whatever the player has stored; the component that holds
    // its image has to correct it.
    ui::Switch s = ui::AddSwitch(world, body, name, true, caption);
    // AddSwitch returns no row, but with a caption it puts caption and button into one, so the
    // caption's parent is that row. An empty caption would leave s.caption without a label to
    // follow.
    GameObject& row = *s.caption->Object().Parent();
    engine::Image& image = ui::AddImage(world, row, "Icon", {0.52f, 0.52f}, {}, icon);
    ui::Layout(image.Object()).Dock({0, 0.5f});
    // The icon takes 0.52 at the left edge, so a left inset of 0.7 leaves 0.18 between it and the
    // caption.
    ui::Layout(s.caption->Object()).Stretch({0.7f, 0, 0, 0});
    s.caption->bold = true;
    return s;
}
}  // namespace

SettingsPopup BuildSettingsPopup(World& world, GameObject& canvas, GameObject& view, int order) {
    SettingsPopup out;
    // Where the device may not keep the saves (a browser), a line above the close button says whether it does.
    const bool storageLine = world.Platform().saveStorage != nullptr;
    // The width is fixed at 6.2 while the height follows the rows, so a row added below needs no
    // new size here.
    ui::Popup popup = ui::AddPopup(world, canvas, "panel_Setting1", "SETTINGS", {6.2f, ui::kFitContent},
                                   ui::palette::Accent, order);
    ui::AddTitleIcons(world, popup, "icon.music");
    popup.title->fontSize = 0.46f;  // the longest title, between its icons
    GameObject& panel = *popup.root;
    GameObject& body = ui::AddColumn(world, *popup.body, "panel_Setting2", 0.3f).Object();
    out.panel = &panel;
    out.body = &body;

    auto& settings = panel.AddComponent<Settings>();
    // The order matters: the off look first, the on look second.
    settings.buttonClickSprite = {"switch.off", "switch.on"};
    const ui::Switch music = SwitchRow(world, body, "btn_Music", "MUSIC", "icon.music");
    const ui::Switch sound = SwitchRow(world, body, "btn_Sound", "SOUND", "icon.sound");
    // The field names differ from the row names. What has to agree is image and listener: the
    // MUSIC row goes with buttonMusicGame and ButtonMusicClicked, the SOUND row with
    // buttonMusicBackground and ButtonBackgroundMusicClicked.
    settings.buttonMusicGame = Ref<engine::Image>(music.image);
    settings.buttonMusicBackground = Ref<engine::Image>(sound.image);
    music.button->AddListener(settings, &Settings::ButtonMusicClicked);
    sound.button->AddListener(settings, &Settings::ButtonBackgroundMusicClicked);

    // Vibration: two buttons in one place, the one shown is the switch's state.
    const ui::Switch on = SwitchRow(world, body, "VibrateOnObj", "VIBRATION", "icon.vibrate");
    // Built into the row that already holds the on button, and docked to the same right-hand
    // middle, so swapping the two moves nothing.
    Button& off = ui::AddButton(world, *on.caption->Object().Parent(), "VibrateOffObj", ui::metrics::kSwitch,
                                {}, ui::kSwitchOff, engine::Color::White());
    ui::Layout(off.Object()).Dock({1, 0.5f});
    // The popup starts with the on button showing; whoever binds the two must keep exactly one of
    // them active.
    off.Object().SetActive(false);
    out.vibrateOn = &on.button->Object();
    out.vibrateOff = &off.Object();

    auto& display = panel.AddComponent<DisplaySettings>();
    display.buttonClickSprite = settings.buttonClickSprite;
    const ui::Switch contrast = SwitchRow(world, body, "btn_HighContrast", "BRIGHT SHOTS", "icon.star");
    const ui::Switch shake = SwitchRow(world, body, "btn_ScreenShake", "SCREEN SHAKE", "icon.shake");
    display.buttonHighContrast = Ref<engine::Image>(contrast.image);
    display.buttonScreenShake = Ref<engine::Image>(shake.image);
    contrast.button->AddListener(display, &DisplaySettings::ButtonHighContrastClicked);
    shake.button->AddListener(display, &DisplaySettings::ButtonScreenShakeClicked);

    ui::AddBox(world, *popup.body, "Space", {0, 0.23f});  // the switches apart from the close button
    engine::VerticalStack& actions = ui::AddColumn(world, *popup.body, "Actions");
    // The label starts empty because its text is left to the StorageNote component; elsewhere the
    // row is not created and the fitted panel is shorter by it.
    if (storageLine)
        ui::AddLabel(world, actions.Object(), "StorageNote", "", 0.24f, ui::palette::Caption)
            .Object()
            .AddComponent<StorageNote>();
    engine::HorizontalStack& buttons = ui::AddButtonRow(world, actions.Object(), "Buttons", 0.3f, 0.9f);
    Button& close = ui::AddActionButton(world, buttons.Object(), "btn_CloseSetting", {2.8f, 0.9f}, "CLOSE",
                                        "icon.close", ui::palette::Quiet);
    close.AddListener(settings, &Settings::Disable);
    out.close = &close;

    auto& back = panel.AddComponent<EscapeEventBack>();
    back.Map_GameObject = &view;
    back.Panel = &panel;
    back.backButton = Ref<Button>(&close);
    // The back-key handler gets the same order the popup draws with.
    back.order = order;
    // The home screen's "show" trigger pops the popup open again.
    ui::AddReopenTrigger(popup, AnimParams::Running);
    // Must be the popup's own animator, since that is where the reopen trigger was just added.
    panel.AddComponent<HomeAnimation>().HomeAnimator = Ref<engine::Animator>(popup.animator);
    return out;
}
