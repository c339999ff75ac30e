#pragma once
// The home screen's two reward buttons and what stands behind them: the daily gift's claim button
// ("dailyRewardBtn" with its caption "dailyRewardBtnText", a DailyRewardUI) and the free-coin button
// ("FreeCoinBtn" with its caption "FreeCoinBtnText" and the videos left in "CountNumAds", a
// FreeCoinRewardUI), both opening the reward panel. Each button pulses while it can be pressed and
// sits quiet while it counts down. The screen places the buttons; they are built hidden and show
// themselves when the scene starts unless their timer is switched off.

#include "engine/core/Vector.h"

namespace engine {
class World;
class GameObject;
class Button;
}  // namespace engine
struct RewardPanel;

/// The long-lived reward keepers, the first time a scene asks: the two reward timers and the
/// video counter's keeper.
void AddRewardKeepers(engine::World& world);

/// The claim button, `size` big, in `parent`; its screen is bound to `panel` (whose close button
/// and backdrop it also takes).
engine::Button& BuildDailyRewardButton(engine::World& world, engine::GameObject& parent, engine::Vector2 size,
                                       const RewardPanel& panel);

/// The free-coin button, `size` big, in `parent`; its screen is bound to `panel`.
engine::Button& BuildFreeCoinButton(engine::World& world, engine::GameObject& parent, engine::Vector2 size,
                                    const RewardPanel& panel);
