#pragma once
// The reward panel: a gift box shakes and grows, bursts, the coins count up one a frame ("+1" to
// "+n"), are paid into "GOLD" and saved, then the congratulation and the sunburst show and the panel
// closes by itself. The daily gift and the free coins both open it.
//
// The coins are paid into "GOLD" at the end of the count-up, and taken off what the screen that
// opened the panel had owed for them (RewardLedger.h). A sequence interrupted before that (its
// scene left) pays at once; a game that ends meanwhile pays at its next start. A reward given while
// another is shown follows it, never dropped.

#include <deque>

#include "engine/scene/ClassEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Label.h"

namespace Vexmoor {

/// The reward panel.
class RewardUIController : public engine::Behaviour<RewardUIController> {
public:
    /// Raised when a reward sequence starts.
    static inline engine::ClassEvent<> RewardUIOpened{};
    /// Raised when the panel closes.
    static inline engine::ClassEvent<> RewardUIClosed{};

    // Set by the scene.
    /// The gift box that shakes and grows.
    engine::ObjectRef animatedGiftBox;
    engine::ObjectRef congratsText;
    engine::ObjectRef sunburst;
    /// The reward figure, with an animator carrying "Reward".
    engine::ObjectRef reward;
    engine::ObjectRef coinIcon;
    /// "+" followed by the count.
    engine::Ref<engine::Label> rewardText;
    /// Play the "Reward" trigger on the reward figure.
    bool animateReward = true;
    engine::ObjectRef rewardUIBG;

    /// A reward sequence is running (its close is refused).
    bool isRewarding = false;

    /// Starts the reward sequence for `rewardValue` coins; while one runs, this one follows it.
    void Reward(int rewardValue);
    /// Ignored while rewarding; otherwise hides the panel, raises RewardUIClosed, hides the backdrop.
    void Close();

    void OnDisable() override;

    /// Timings of the sequence, in scaled seconds.
    static constexpr float kShakeSeconds = 2.0f;
    static constexpr float kShakeStep = 0.07f;
    static constexpr float kGrowSeconds = 0.15f;
    static constexpr float kGrowScaleTime = 0.2f;
    static constexpr float kGrownScale = 20.0f;

private:
    engine::Routine RewardSequence(int value);
    void PayNow(int value);
    /// A sequence is under way (until its close is due).
    bool running_ = false;
    /// The coins of the sequence under way, until it pays them.
    int unpaid_ = 0;
    std::deque<int> queued_;
};

}  // namespace Vexmoor
