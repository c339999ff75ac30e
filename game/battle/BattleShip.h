#pragma once
// The ship as the battle's other parts reach it: enemies strike it (the shield may take the blow)
// and items change its gun. The player's component derives from this, so the enemies and the
// pickups need not include the player's folder, which includes theirs.

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

class BattleShip : public engine::Component {
public:
    /// The shield visual.
    engine::ObjectRef SaveZone;
    /// The shield is up: the next hit is absorbed instead of ending the battle.
    bool saveZone = false;

    /// Switches to gun family `numberStypeNew` (0..2), or levels up when it is the active family.
    virtual void ChangeStypeGun(int numberStypeNew) = 0;
    /// Raises the gun level by one (in power mode only the earned level rises).
    virtual void UplevelGun() = 0;
    /// Starts power mode: the guns fire at level 12 until it runs out.
    virtual void TakePowerBullet() = 0;

    /// The ship of the current battle (the player's `Player::instance`), or null.
    static BattleShip* Current();
};
