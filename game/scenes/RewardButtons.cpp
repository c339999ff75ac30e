/*
 * Assembles the two reward buttons and wires each to a screen component that drives it.
 * AddRewardButton makes the shared part: a slot, a hidden button inside it and a two-state
 * animator. Each Build function then creates its screen, points the screen's fields at that button
 * and caption, hands it the shared panel through BindPanel and hooks the press to the screen's
 * handler. The panel must be fully built first, because its pointers are copied into the screens
 * and its two closing buttons are dereferenced without a check.
 */
#include "game/scenes/RewardButtons.h"

#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/rewards/DailyRewardController.h"
#include "game/rewards/DailyRewardController1.h"
#include "game/rewards/DailyRewardUI.h"
#include "game/rewards/DataManager.h"
#include "game/rewards/FreeCoinRewardUI.h"
#include "game/scenes/RewardPanel.h"
#include "game/scenes/UiBuilder.h"

using engine::AnimatorTransition;
using engine::GameObject;
namespace clips = engine::clips;

namespace {
// Serves as both the built face and the Quiet clip's tint, so entering the default state causes no
// colour jump.
constexpr engine::Color kQuietFace{0.3f, 0.33f, 0.45f, 1};

// Holds references into the scene's objects, so it can be returned by value and dropped once the
// fields are bound.
struct RewardButton {
    engine::Button& button;
    engine::Label& caption;
};

// An action button whose animator shows whether it can be pressed: "activate" makes it glow in the
// reward colour and beat, "deactivate" settles it in a quiet face. Its caption is named `captionName`.
RewardButton AddRewardButton(engine::World& world, GameObject& parent, std::string_view name,
                             std::string_view captionName, engine::Vector2 size, std::string_view icon) {
    // A slot of the button's size keeps its place in the row while the button is hidden.
    GameObject& slot = ui::AddBox(world, parent, std::string(name) + "Slot", size);
    engine::Button& button = ui::AddActionButton(world, slot, name, size, "WAIT", icon, kQuietFace);
    // The result is dereferenced at once, so the button has to be created with a caption, here
    // "WAIT".
    engine::Label& caption = *ui::CaptionOf(button);
    caption.Object().SetName(captionName);
    auto& anim = button.Object().AddComponent<engine::Animator>();
    const int quiet = anim.AddState(
        "Quiet", clips::MakeClip("quiet", 0.25f, false, {clips::Fade(kQuietFace, kQuietFace, 0.25f)}));
    // Both tracks last 0.9 s and the tint's first and last keys match, so the loop repeats without
    // a colour jump; the lighter tint peaks halfway, at 0.45 s.
    const int ready = anim.AddState(
        "Ready", clips::MakeClip(
                     "ready", 0.9f, true,
                     {clips::Pulse({}, 0.9f, 1.0f, 1.07f),
                      clips::Track(engine::AnimTarget::Tint, {clips::TintKey(0, ui::palette::Reward),
                                                              clips::TintKey(0.45f, {1.0f, 0.72f, 0.3f, 1}),
                                                              clips::TintKey(0.9f, ui::palette::Reward)})}));
    anim.defaultState = quiet;
    // Each trigger leads out of one state only, so "activate" has no transition that would restart
    // Ready, nor "deactivate" one for Quiet.
    anim.AddTransition(quiet, ready, std::string(AnimParams::Activate), AnimatorTransition::When::Trigger);
    anim.AddTransition(ready, quiet, std::string(AnimParams::Deactivate), AnimatorTransition::When::Trigger);
    button.Object().SetActive(false);  // the screen shows it when the scene starts
    return {button, caption};
}

// Takes the base type so that both screens can share it; they end up pointing at the same panel
// objects.
void BindPanel(RewardButtonScreen& screen, const RewardPanel& panel) {
    screen.rewardUI = panel.rewardUI;
    screen.rewardUIBG = panel.rewardUIBG;
}
}  // namespace

// Each keeper is checked separately, so an existing one is kept and only those missing are
// created.
void AddRewardKeepers(engine::World& world) {
    if (!Vexmoor::DailyRewardController::Instance())
        world.CreateObject("DailyRewardController").AddComponent<Vexmoor::DailyRewardController>();
    if (!Vexmoor::DailyRewardController1::Instance())
        world.CreateObject("DailyRewardController1").AddComponent<Vexmoor::DailyRewardController1>();
    if (!DataManager::Instance()) world.CreateObject("DataManager").AddComponent<DataManager>();
}

// Call it once per panel: every call adds another pair of closing listeners to the panel's close
// button and backdrop.
engine::Button& BuildDailyRewardButton(engine::World& world, GameObject& parent, engine::Vector2 size,
                                       const RewardPanel& panel) {
    const RewardButton made =
        AddRewardButton(world, parent, "dailyRewardBtn", "dailyRewardBtnText", size, "reward.gift");
    engine::Button& button = made.button;
    // The screen lives on its own object, outside the button, so deactivating the button does not
    // deactivate the screen that must show it again.
    auto& screen = world.CreateObject("DailyRewardUI").AddComponent<DailyRewardUI>();
    // Two fields differ only in the case of their first letter: this one takes the button's
    // object, DailyRewardBtn the button component.
    screen.dailyRewardBtn = &button.Object();
    screen.dailyRewardBtnText = engine::Ref<engine::Label>(&made.caption);
    screen.DailyRewardBtn = engine::Ref<engine::Button>(&button);
    BindPanel(screen, panel);
    button.AddListener(screen, &DailyRewardUI::GrabDailyReward);
    // One screen closes the shared panel for both: closing is the same whoever opened it.
    panel.close->AddListener<RewardButtonScreen>(screen, &RewardButtonScreen::HideRewardUI);
    panel.backdrop->AddListener<RewardButtonScreen>(screen, &RewardButtonScreen::HideRewardUI);
    return button;
}

// Adds no closing listeners to the panel; those come from BuildDailyRewardButton when it is given
// the same panel.
engine::Button& BuildFreeCoinButton(engine::World& world, GameObject& parent, engine::Vector2 size,
                                    const RewardPanel& panel) {
    const RewardButton made =
        AddRewardButton(world, parent, "FreeCoinBtn", "FreeCoinBtnText", size, "icon.coin");
    engine::Button& button = made.button;
    // The videos left, on a badge over the button's top right corner: above the caption's letters,
    // which reach the button's right end.
    engine::Image& badge =
        ui::AddImage(world, button.Object(), "CountNumAdsBadge", {0.5f, 0.5f}, {0.85f, 0.16f, 0.2f, 1});
    // Half of the badge's 0.5 side, which rounds the square into a disc.
    badge.cornerRadius = 0.25f;
    ui::Layout(badge.Object()).SetAnchors({1, 1}).SetOffset({0.02f, 0.08f});
    engine::Label& count = ui::AddLabel(world, badge.Object(), "CountNumAds", "10", 0.22f, ui::palette::Text);
    count.bold = true;

    auto& screen = world.CreateObject("FreeCoinRewardUI").AddComponent<FreeCoinRewardUI>();
    // In this screen the dailyRewardBtn fields hold the free-coin button and its caption, not the
    // daily gift's.
    screen.dailyRewardBtn = &button.Object();
    screen.dailyRewardBtnText = engine::Ref<engine::Label>(&made.caption);
    screen.FreeCoinBtn = engine::Ref<engine::Button>(&button);
    screen.CountNumAds = engine::Ref<engine::Label>(&count);
    BindPanel(screen, panel);
    button.AddListener(screen, &FreeCoinRewardUI::FreeCoinWatchAds);
    return button;
}
