/*
 * Fires one to five parallel bullets straight up from the ship; the level picks the pattern and
 * the wait before the next volley, and above level 5 only that wait still changes.
 */
#include "game/player/GunShotStype2.h"

#include "game/sound/FXSound.h"

void GunShotStype2::PlayFiringSound(FXSound& fx) {
    fx.Sound_GunStype2();
}

float GunShotStype2::RateForLevel(int level) {
    // Levels 1 to 5 share the slowest rate; each level above gets about 8 ms quicker.
    static constexpr float kRates[12] = {0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.091f,
                                         0.083f, 0.075f, 0.067f, 0.059f, 0.051f, 0.045f};
    // Level 1 reads index 0 and level 12 index 11; the test keeps other levels from reading
    // outside the table.
    return level >= 1 && level <= 12 ? kRates[level - 1] : 0.0f;
}

void GunShotStype2::S(float x, float y) {
    const engine::Vector3 p = ShipPosition();
    // The same x in muzzle and aim point keeps the path vertical: with the ship at x 1, S(0.24,
    // 0.45) starts and aims at 1.24.
    Fire(bulletPrefab, {p.x + x, p.y + y, 0}, {p.x + x, p.y + kAimHeight, 0}, false);
}

void GunShotStype2::Volley(int level) {
    if (level < 1 || level > 12) return;
    // The rate this volley writes gates the next one.
    fireRate = RateForLevel(level);
    switch (level) {
        case 1:
            S(0, 0.6f);
            break;
        case 2:
            S(0.1f, 0.6f);
            S(-0.1f, 0.6f);
            break;
        case 3:
            S(0.2f, 0.5f);
            S(-0.2f, 0.5f);
            S(0, 0.6f);
            break;
        case 4:
            S(0.24f, 0.5f);
            S(-0.24f, 0.5f);
            S(0.08f, 0.6f);
            S(-0.08f, 0.6f);
            break;
        default:
            S(0.24f, 0.45f);
            S(-0.24f, 0.45f);
            S(0.12f, 0.52f);
            S(-0.12f, 0.52f);
            S(0, 0.6f);
            break;
    }
}
