#include "game/scenes/SettingsPopup.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/scenes/PanelKit.h"
#include "game/scenes/UiBuilder.h"
#include "game/screens/DisplaySettings.h"
#include "game/screens/EscapeEventBack.h"
#include "game/screens/HomeAnimation.h"
#include "game/screens/Settings.h"

using engine::Button;
using engine::GameObject;
using engine::Ref;
using engine::World;
using namespace panelkit;

namespace {
constexpr float kRowGap = 0.95f;
constexpr float kTopRow = 2.2f;

// One switch row: its caption on the left, the switch button `name` on the right.
Button& SwitchRow(World& world, GameObject& body, std::string_view name, int row, std::string_view caption,
                  std::string_view icon, int order) {
    const float y = kTopRow - kRowGap * float(row);
    MakeIcon(world, body, "Icon", {-2.3f, y, 0}, 0.55f, icon, order + 3);
    engine::Label& text = ui::MakeLabel(world, body, "Caption", {-1.85f, y, 0}, caption, 0.27f,
                                        ui::palette::Text, engine::TextAlign::Left);
    text.bold = true;
    text.sortingOrder = order + 3;
    Button& b = ui::MakeButton(world, body, name, {1.95f, y, 0}, {1.3f, 0.62f}, "", "switch.on",
                               engine::Color::White());
    b.Object().GetComponent<engine::Image>()->sortingOrder = order + 3;
    return b;
}

void AddPopAnimation(GameObject& panel) {
    namespace clips = engine::clips;
    auto& anim = panel.AddComponent<engine::Animator>();
    const int idle = anim.AddState("idle", nullptr);
    const int pop =
        anim.AddState("pop", clips::MakeClip("pop", 0.18f, false, {clips::Grow(0.86f, 1.0f, 0.18f)}), idle);
    anim.defaultState = pop;
    anim.AddTransition(-1, pop, std::string(AnimParams::Running), engine::AnimatorTransition::When::Trigger);
    panel.AddComponent<HomeAnimation>().HomeAnimator = Ref<engine::Animator>(&anim);
}
}  // namespace

SettingsPopup BuildSettingsPopup(World& world, GameObject& canvas, GameObject& view, int order) {
    SettingsPopup out;
    GameObject& panel = MakeScreen(world, canvas, "panel_Setting1", 7.6f, "SETTINGS", ui::palette::Accent,
                                   "icon.music", order);
    GameObject& body = world.CreateObject("panel_Setting2", &panel);
    out.panel = &panel;
    out.body = &body;

    auto& settings = panel.AddComponent<Settings>();
    settings.buttonClickSprite = {"switch.off", "switch.on"};
    Button& music = SwitchRow(world, body, "btn_Music", 0, "MUSIC", "icon.music", order);
    Button& sound = SwitchRow(world, body, "btn_Sound", 1, "SOUND", "icon.sound", order);
    settings.buttonMusicGame = Ref<engine::Image>(music.Object().GetComponent<engine::Image>());
    settings.buttonMusicBackground = Ref<engine::Image>(sound.Object().GetComponent<engine::Image>());
    music.AddListener(settings, &Settings::ButtonMusicClicked);
    sound.AddListener(settings, &Settings::ButtonBackgroundMusicClicked);

    // Vibration: two buttons in one place, the one shown is the switch's state.
    Button& on = SwitchRow(world, body, "VibrateOnObj", 2, "VIBRATION", "icon.sound", order);
    Button& off = ui::MakeButton(world, body, "VibrateOffObj", on.Object().LocalPosition(), on.size, "",
                                 "switch.off", engine::Color::White());
    off.Object().GetComponent<engine::Image>()->sortingOrder = order + 3;
    off.Object().SetActive(false);
    out.vibrateOn = &on.Object();
    out.vibrateOff = &off.Object();

    auto& display = panel.AddComponent<DisplaySettings>();
    display.buttonClickSprite = settings.buttonClickSprite;
    Button& contrast = SwitchRow(world, body, "btn_HighContrast", 3, "BRIGHT SHOTS", "icon.star", order);
    Button& shake = SwitchRow(world, body, "btn_ScreenShake", 4, "SCREEN SHAKE", "icon.play", order);
    display.buttonHighContrast = Ref<engine::Image>(contrast.Object().GetComponent<engine::Image>());
    display.buttonScreenShake = Ref<engine::Image>(shake.Object().GetComponent<engine::Image>());
    contrast.AddListener(display, &DisplaySettings::ButtonHighContrastClicked);
    shake.AddListener(display, &DisplaySettings::ButtonScreenShakeClicked);

    Button& close = MakeAction(world, panel, "btn_CloseSetting", {0, -2.75f, 0}, {2.6f, 0.9f}, "CLOSE",
                               "icon.close", kSlate, order);
    close.AddListener(settings, &Settings::Disable);
    out.close = &close;

    auto& back = panel.AddComponent<EscapeEventBack>();
    back.Map_GameObject = &view;
    back.Panel = &panel;
    back.backButton = Ref<Button>(&close);
    AddPopAnimation(panel);
    return out;
}
