#pragma once
// The reward panel the daily gift and the free coins open: a dimmed backdrop over the screen
// ("rewardUIBG", tapping it closes the panel once it may close) and the panel itself ("rewardUI",
// a Vexmoor::RewardUIController) with the sunburst, the gift box, the counted "+n" beside a coin,
// the congratulation and a close button. Objects carry the names of the fields that point at them
// ("animatedGiftBox", "sunburst", "reward", "coinIcon", "rewardText", "congratsText").
// Both are built inactive, beside the screen's menu rather than under it, so nothing that hides
// the menu stops a reward that is paying out.

namespace engine {
class World;
class GameObject;
class Button;
}  // namespace engine

/// The panel's parts a screen binds.
struct RewardPanel {
    engine::GameObject* rewardUI = nullptr;
    engine::GameObject* rewardUIBG = nullptr;
    /// The panel's close button and the backdrop: both want the screen's HideRewardUI.
    engine::Button* close = nullptr;
    engine::Button* backdrop = nullptr;
};

/// Builds the panel into `canvas`, drawn from `sortingOrder` up.
RewardPanel BuildRewardPanel(engine::World& world, engine::GameObject& canvas, int sortingOrder);
