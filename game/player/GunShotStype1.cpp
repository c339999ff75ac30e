/*
 * Lays out one gun family's volleys as offsets from the ship. Volley picks a pattern by level and
 * builds it from S, which shoots straight up, and A, which shoots at an angle; Tail and TwinRays24
 * are groups that the high levels reuse. The patterns mirror left and right, so a changed offset
 * needs the same change on its opposite shot.
 */
#include "game/player/GunShotStype1.h"

#include "game/sound/FXSound.h"

void GunShotStype1::PlayFiringSound(FXSound& fx) {
    fx.Sound_GunStype1();
}

// The muzzle sits 0.1 above y: with y = 0.6 the bullet starts 0.7 above the ship and climbs 9.8 to
// the aim height.
void GunShotStype1::S(float x, float y) {
    const engine::Vector3 p = ShipPosition();
    Fire(bulletPrefab, {p.x + x, p.y + y + 0.1f, 0}, {p.x + x, p.y + kAimHeight, 0}, false);
}

// Here x shifts the aim point and z shifts the muzzle sideways; z is not a depth.
void GunShotStype1::A(float x, float y, float z) {
    const engine::Vector3 p = ShipPosition();
    Fire(bulletPrefab, {p.x + z, p.y + y + 0.1f, 0}, {p.x + x, p.y + kAimHeight, 0}, true);
}

// Six bullets: a double ray on each side and a straight pair. The rays of a double run parallel
// because both drift equally: 1.283 - 0.083 = 1.2 and 1.117 + 0.083 = 1.2.
void GunShotStype1::Tail() {
    A(1.283f, 0.6f, 0.083f);
    A(1.117f, 0.6f, -0.083f);
    A(-1.283f, 0.6f, -0.083f);
    A(-1.117f, 0.6f, 0.083f);
    S(0.08f, 0.6f);
    S(-0.08f, 0.6f);
}

// Doubles the single rays aimed at 2.4 in the same way: 2.486 - 0.086 = 2.314 + 0.086 = 2.4.
void GunShotStype1::TwinRays24() {
    A(2.486f, 0.6f, 0.086f);
    A(2.314f, 0.6f, -0.086f);
    A(-2.486f, 0.6f, -0.086f);
    A(-2.314f, 0.6f, 0.086f);
}

void GunShotStype1::Volley(int level) {
    switch (level) {
        case 1:
            S(0, 0.6f);
            break;
        case 2:
            S(0.08f, 0.6f);
            S(-0.08f, 0.6f);
            break;
        case 3:
            S(0.15f, 0.5f);
            S(-0.15f, 0.5f);
            S(0, 0.6f);
            break;
        case 4:
            A(1.1f, 0.6f, 0);
            A(-1.1f, 0.6f, 0);
            S(0, 0.6f);
            break;
        case 5:
            // Four rays with no centre shot, their aim points evenly 1.2 apart.
            A(1.8f, 0.6f, 0);
            A(-1.8f, 0.6f, 0);
            A(0.6f, 0.6f, 0);
            A(-0.6f, 0.6f, 0);
            break;
        case 6:
        case 7:
        case 8:
            A(2.4f, 0.6f, 0);
            A(-2.4f, 0.6f, 0);
            A(1.2f, 0.6f, 0);
            A(-1.2f, 0.6f, 0);
            // The three levels share the four-ray fan and differ in the straight shots: one, two
            // or three, for 5, 6 or 7 bullets.
            if (level == 6) {
                S(0, 0.6f);
            } else if (level == 7) {
                S(0.1f, 0.6f);
                S(-0.1f, 0.6f);
            } else {
                S(0.15f, 0.6f);
                S(-0.15f, 0.6f);
                S(0, 0.6f);
            }
            break;
        case 9:
            A(2.4f, 0.6f, 0);
            A(-2.4f, 0.6f, 0);
            Tail();
            break;
        case 10:
            TwinRays24();
            Tail();
            break;
        // Six double rays drifting 3.0, 1.8 and 0.6 to each side, 12 bullets with none straight
        // up.
        case 11:
            A(3.086f, 0.6f, 0.086f);
            A(2.914f, 0.6f, -0.086f);
            A(-3.086f, 0.6f, -0.086f);
            A(-2.914f, 0.6f, 0.086f);
            A(1.882f, 0.6f, 0.082f);
            A(1.718f, 0.6f, -0.082f);
            A(-1.882f, 0.6f, -0.082f);
            A(-1.718f, 0.6f, 0.082f);
            A(0.68f, 0.6f, 0.08f);
            A(0.52f, 0.6f, -0.08f);
            A(-0.68f, 0.6f, -0.08f);
            A(-0.52f, 0.6f, 0.08f);
            break;
        // Adds an outer double ray drifting 3.6 to each side of the level 10 pattern, 14 bullets
        // in all.
        case 12:
            A(3.689f, 0.6f, 0.089f);
            A(3.511f, 0.6f, -0.089f);
            A(-3.689f, 0.6f, -0.089f);
            A(-3.511f, 0.6f, 0.089f);
            TwinRays24();
            Tail();
            break;
        default:
            break;
    }
}
