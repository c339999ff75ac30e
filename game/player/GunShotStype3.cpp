/*
 * Fires one centre bullet and, where the level's table row names a side template, two bullets
 * spreading outwards; levels differ in templates, while the muzzle and aim offsets stay fixed.
 */
#include "game/player/GunShotStype3.h"

#include "game/sound/FXSound.h"

void GunShotStype3::PlayFiringSound(FXSound& fx) {
    fx.Sound_GunStype3();
}

const GunShotStype3::Loadout* GunShotStype3::LoadoutForLevel(int level) {
    static constexpr Loadout kLoadouts[12] = {{-1, 0}, {-1, 1}, {0, 0}, {0, 1}, {0, 2}, {1, 1},
                                              {1, 2},  {1, 3},  {2, 2}, {2, 3}, {3, 2}, {3, 3}};
    return level >= 1 && level <= 12 ? &kLoadouts[level - 1] : nullptr;
}

void GunShotStype3::S(float x, float y, int b) {
    const engine::Vector3 p = ShipPosition();
    Fire(bulletPrefab[std::size_t(b)], {p.x, p.y + y, 0}, {p.x + x, p.y + kAimHeight, 0}, false);
}

void GunShotStype3::A(float x, float y, float z, int b) {
    const engine::Vector3 p = ShipPosition();
    Fire(bulletPrefab[std::size_t(b)], {p.x + z, p.y + y, 0}, {p.x + x, p.y + kAimHeight, 0}, true);
}

void GunShotStype3::Volley(int level) {
    const Loadout* l = LoadoutForLevel(level);
    if (!l) return;
    // Level 2 is {-1, 1}: the pair is skipped, so -1 never becomes an array index, and template 1
    // goes up the centre. Level 10 is {2, 3}: template 2 at the sides, 3 in the centre.
    if (l->side >= 0) {
        // The pair leaves 0.27 to either side and diverges to 1.2 either side at the aim height.
        A(1.2f, 0.6f, 0.27f, l->side);
        A(-1.2f, 0.6f, -0.27f, l->side);
    }
    S(0, 0.6f, l->centre);
}
