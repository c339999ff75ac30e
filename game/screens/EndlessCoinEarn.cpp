/*
 * On each enable, shows the battle's coins divided by the panel's share, remainder dropped: 57 at
 * share 10 gives 5.
 */
#include "game/screens/EndlessCoinEarn.h"

#include "engine/scene/GameObject.h"
#include "game/battle/GameManagerBehavior.h"

void EndlessCoinEarn::OnEnable() {
    coinint = GameManagerBehavior::CoinsEarn / (paidShare > 0 ? paidShare : 1);
    if (auto* l = CoinsEarnText.Get()) l->SetText(coinint);
}
