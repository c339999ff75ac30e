#pragma once

#include "game/player/GunShotStype.h"

/// Gun family 0: a fan. From level 4 it adds angled bullets, from level 9 each angled ray is a twin
/// of two parallel bullets.
class GunShotStype1 : public engine::Behaviour<GunShotStype1, GunShotStype> {
public:
    /// The bullet template.
    engine::ObjectRef bulletPrefab;

    void Volley(int level) override;

protected:
    void PlayFiringSound(FXSound& fx) override;

private:
    /// A straight bullet: muzzle x to the side and y (+0.1) above the ship, aimed straight up.
    void S(float x, float y);
    /// An angled bullet: muzzle z to the side and y (+0.1) above the ship, aimed x to the side.
    void A(float x, float y, float z);
    /// The tail shared by levels 9, 10 and 12: the twin ray at 1.2 and two straight bullets.
    void Tail();
    /// The twin rays at 2.4 that open levels 10 and 12.
    void TwinRays24();
};
