#pragma once
// The coins an endless battle earned, on its result panels: a tenth of the coins picked up, which is
// what the endless mode pays into the balance.

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Label.h"

/// Shows the endless mode's coins earned.
class EndlessCoinEarn : public engine::Behaviour<EndlessCoinEarn> {
public:
    engine::Ref<engine::Label> CoinsEarnText;
    /// The amount shown, kept after display.
    int coinint = 0;

    void OnEnable() override;
};
