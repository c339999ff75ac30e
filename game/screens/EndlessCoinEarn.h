#pragma once
// The coins an endless battle earned, on its result panels: what the battle paid into the balance,
// all the coins picked up on a victory, a tenth of them on a defeat.

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Label.h"

/// Shows the endless mode's coins earned.
class EndlessCoinEarn : public engine::Behaviour<EndlessCoinEarn> {
public:
    engine::Ref<engine::Label> CoinsEarnText;
    /// The amount shown, kept after display.
    int coinint = 0;
    /// The coins picked up are divided by this for the amount paid: 1 on the victory panel (a win
    /// pays them all), 10 on the defeat panel.
    int paidShare = 10;

    void OnEnable() override;
};
