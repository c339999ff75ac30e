#include "game/scenes/RewardPanel.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/scene/World.h"
#include "game/battle/Names.h"
#include "game/rewards/RewardBurstAnimation.h"
#include "game/rewards/RewardUIController.h"
#include "game/scenes/UiBuilder.h"
#include "game/screens/EscapeEventBack.h"

using engine::AnimatorTransition;
using engine::GameObject;
namespace clips = engine::clips;

namespace {
constexpr engine::Vector2 kPanel{6.2f, 7.4f};
// Wider than the 6.2 panel by 0.8, so the rays reach past its sides.
constexpr float kSunburst = 7.0f;
constexpr float kGiftBox = 2.0f;

// The sunburst grows in when the trigger "Running" fires, then turns slowly for as long as it is
// shown. Its first state keeps it at no size: hiding it (RewardBurstAnimation) goes back there.
void AddBurstAnimator(GameObject& sunburst) {
    auto& anim = sunburst.AddComponent<engine::Animator>();
    const int idle = anim.AddState("Idle", clips::MakeClip("idle", 0.1f, false, {clips::Grow(0, 0, 0.1f)}));
    // One full turn in 16 s, or 22.5 degrees a second. It ends at the angle it began with, so the
    // loop has no visible seam. Spin is added before Burst because Burst needs its index as the
    // state to follow.
    const int spin = anim.AddState(
        "Spin", clips::MakeClip("spin", 16.0f, true,
                                {clips::Track(engine::AnimTarget::Rotation,
                                              {{0.0f, {0, 0, 0}, {}}, {16.0f, {-360, 0, 0}, {}}})}));
    // Growth ends at scale 1, and Spin animates rotation only, so the sunburst keeps its full size
    // while it turns.
    const int burst = anim.AddState(
        "Burst", clips::MakeClip("burst", 0.45f, false, {clips::Grow(0.2f, 1.0f, 0.45f)}), spin);
    anim.defaultState = idle;
    // The -1 stands in for a source state, so the trigger is not tied to Idle and can start the
    // burst again while the sunburst is already turning.
    anim.AddTransition(-1, burst, std::string(AnimParams::Running), AnimatorTransition::When::Trigger);
    sunburst.AddComponent<RewardBurstAnimation>();
}

// The figure pops when the trigger "Reward" fires.
void AddFigureAnimator(GameObject& figure) {
    auto& anim = figure.AddComponent<engine::Animator>();
    // Rest has no clip and so sets no scale itself; it relies on Pop to leave the figure at its
    // normal size.
    const int rest = anim.AddState("Rest", nullptr);
    // Swells to 1.45 in the first 0.15 s, then takes the remaining 0.35 s to settle. The last key
    // must stay at 1, or the figure would rest at the wrong size.
    const int pop = anim.AddState(
        "Pop",
        clips::MakeClip(
            "pop", 0.5f, false,
            {clips::Track(engine::AnimTarget::LocalScale,
                          {clips::ScaleKey(0, 1), clips::ScaleKey(0.15f, 1.45f), clips::ScaleKey(0.5f, 1)})}),
        rest);
    anim.defaultState = rest;
    anim.AddTransition(-1, pop, std::string(AnimParams::Reward), AnimatorTransition::When::Trigger);
}
}  // namespace

RewardPanel BuildRewardPanel(engine::World& world, GameObject& canvas, int order) {
    RewardPanel built;

    // The backdrop dims the whole screen and takes the taps meant for the menu under it.
    engine::Button& backdrop =
        ui::AddButton(world, canvas, "rewardUIBG", {40, 40}, {}, {}, {0.0f, 0.0f, 0.04f, 0.72f});
    backdrop.Object().GetComponent<engine::Image>()->sortingOrder = order;
    backdrop.Object().SetActive(false);
    built.rewardUIBG = &backdrop.Object();
    built.backdrop = &backdrop;

    GameObject& root = ui::AddBox(world, canvas, "rewardUI", kPanel);
    ui::Layout(root).SetOffset({0, 0.2f});
    // An invisible face, so the panel's pieces draw above the backdrop.
    root.AddComponent<engine::Image>(kPanel).color = engine::Color::Clear();
    root.GetComponent<engine::Image>()->sortingOrder = order + 1;
    auto& controller = root.AddComponent<Vexmoor::RewardUIController>();
    controller.rewardUIBG = &backdrop.Object();

    engine::Image& sunburst =
        ui::AddImage(world, root, "sunburst", {kSunburst, kSunburst}, {}, "reward.sunburst");
    AddBurstAnimator(sunburst.Object());
    controller.sunburst = &sunburst.Object();

    engine::Label& congrats =
        ui::AddLabel(world, root, "congratsText", "CONGRATULATIONS!", 0.4f, ui::palette::Gold);
    congrats.bold = true;
    congrats.outlineColor = {0.4f, 0.1f, 0.0f, 0.95f};
    ui::Layout(congrats.Object()).SetSize({kPanel.x, 0.9f}).SetOffset({0, 2.55f});
    controller.congratsText = &congrats.Object();

    engine::Image& box =
        ui::AddImage(world, root, "animatedGiftBox", {kGiftBox, kGiftBox}, {}, "reward.gift");
    controller.animatedGiftBox = &box.Object();

    // "+n" beside a coin, in the balance's gold.
    engine::HorizontalStack& figure = ui::AddButtonRow(world, root, "reward", 0.15f, 1.1f);
    AddFigureAnimator(figure.Object());
    engine::Image& coin = ui::AddImage(world, figure.Object(), "coinIcon", {0.95f, 0.95f}, {}, "icon.coin");
    controller.coinIcon = &coin.Object();
    engine::Label& amount = ui::AddLabel(world, figure.Object(), "rewardText", "+0", 0.8f, ui::palette::Gold,
                                         engine::TextAlign::Left, 2.1f);
    amount.bold = true;
    amount.outlineColor = {0.3f, 0.12f, 0.0f, 0.95f};
    controller.rewardText = engine::Ref<engine::Label>(&amount);
    controller.reward = &figure.Object();

    engine::Button& close = ui::AddIconButton(world, root, "btn_CloseReward", "icon.close", 0.7f);
    // Above the congratulation, clear of its letters.
    ui::Layout(close.Object()).Dock({1, 1}, {-0.35f, 0.1f});
    built.close = &close;
    // The back key closes the panel (as its close button does: not while the gift is being paid),
    // and reaches nothing under it.
    auto& back = root.AddComponent<EscapeEventBack>();
    back.backButton = engine::Ref<engine::Button>(&close);
    back.order = order + 1;

    for (GameObject* hidden : {&congrats.Object(), &figure.Object(), &sunburst.Object()})
        hidden->SetActive(false);
    root.SetActive(false);
    built.rewardUI = &root;
    return built;
}
