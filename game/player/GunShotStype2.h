#pragma once

#include "game/player/GunShotStype.h"

/// Gun family 1: straight, parallel bullets only (at most five); its fire rate quickens with the level.
class GunShotStype2 : public engine::Behaviour<GunShotStype2, GunShotStype> {
public:
    /// The bullet template.
    engine::ObjectRef bulletPrefab;

    /// The seconds between volleys that `level` sets (0 for a level outside 1 to 12).
    static float RateForLevel(int level);

    void Volley(int level) override;

protected:
    void PlayFiringSound(FXSound& fx) override;

private:
    /// A straight bullet: muzzle x to the side and y above the ship, aimed straight up.
    void S(float x, float y);
};
