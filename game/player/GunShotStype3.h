#pragma once

#include <array>

#include "game/player/GunShotStype.h"

/// Gun family 2: one centre bullet and, from level 3, one diverging pair; the level picks heavier
/// bullet templates.
class GunShotStype3 : public engine::Behaviour<GunShotStype3, GunShotStype> {
public:
    /// The four bullet templates, from the lightest to the heaviest.
    std::array<engine::ObjectRef, 4> bulletPrefab;

    /// Template index of the side pair at `level` (-1: no side pair) and of the centre bullet.
    struct Loadout {
        int side = -1;
        int centre = 0;
    };
    /// What `level` (1 to 12) fires; null outside that range.
    static const Loadout* LoadoutForLevel(int level);

    void Volley(int level) override;

protected:
    void PlayFiringSound(FXSound& fx) override;

private:
    /// A straight bullet of template b: from y above the ship's centre, aimed x to the side.
    void S(float x, float y, int b);
    /// An angled bullet of template b: muzzle z to the side and y above the ship, aimed x to the side.
    void A(float x, float y, float z, int b);
};
