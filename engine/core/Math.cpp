/*
 * Computes sine, cosine, tangent, arctangent, exponential, logarithm and power in double
 * arithmetic. The core functions settle special inputs first, then bring the argument into a short
 * interval, evaluate a polynomial there and rebuild the full result. Sin() and Cos() share one
 * reduction and two kernels, Tan() divides them, Atan2() places the result of Atan() in the right
 * quadrant, and Pow() is built on Exp() and Log(). Nothing is stored between calls; the reductions
 * expect the round-to-nearest mode.
 */
#include "engine/core/Math.h"

#include <cmath>
#include <limits>

// The polynomials and splittings of pi/2 and ln 2 are the classic minimax ones of Sun's fdlibm, whose
// error bounds are well studied; evaluated in plain double arithmetic (no fused multiply-add: the
// build forbids contraction), they round the same way everywhere.

namespace engine::math {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.14159265358979311600e+00;
// The part of pi that kPi rounds away, so kPi + kPiLo stands for pi beyond double precision.
constexpr double kPiLo = 1.22464679914735317720e-16;
constexpr double kPiOver2 = 1.57079632679489655800e+00;

// sin and cos on [-pi/4, pi/4].
double KernelSin(double x) {
    constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                     S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                     S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
    const double z = x * x;
    const double v = z * x;
    const double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
    // x is added last: the small cubic correction is summed on its own, so only this final
    // addition rounds at the size of the result.
    return x + v * (S1 + z * r);
}

double KernelCos(double x) {
    constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                     C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                     C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
    const double z = x * x;
    const double r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
    const double hz = 0.5 * z;
    const double w = 1.0 - hz;
    // w is 1 - hz after rounding; (1 - w) - hz recovers what that rounding lost and adds it back
    // with the small terms.
    return w + (((1.0 - w) - hz) + z * r);
}

// x = n * pi/2 + r with |r| <= about pi/4; returns r and the quadrant n mod 4.
double Reduce(double x, int& quadrant) {
    constexpr double kInvPiOver2 = 6.36619772367581382433e-01;
    constexpr double P1 = 1.57079632673412561417e+00, P2 = 6.07710050630396597660e-11,
                     P3 = 2.02226624871116645580e-21;
    if (std::fabs(x) > 1e9) x = std::fmod(x, 2 * kPi);  // far beyond any angle of play: exact, coarse
    // For x = 2, n = nearbyint(1.27) = 1 and r = 2 - 1.5708 = 0.4292, so Sin(2) becomes
    // KernelCos(0.4292) = 0.909.
    const double n = std::nearbyint(x * kInvPiOver2);
    // pi/2 is taken away in three pieces, largest first. P1 has spare low bits, so for moderate n
    // the product n * P1 is exact and the cancellation loses nothing.
    const double r = ((x - n * P1) - n * P2) - n * P3;
    quadrant = int(std::fmod(n, 4.0));
    // fmod keeps the sign of n: x = -2 gives n = -1, remainder -1, quadrant 3.
    if (quadrant < 0) quadrant += 4;
    return r;
}

double Atan(double x) {
    constexpr double atanHi[] = {4.63647609000806093515e-01, 7.85398163397448278999e-01,
                                 9.82793723247329054082e-01, 1.57079632679489655800e+00};
    constexpr double atanLo[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17,
                                 1.39033110312309984516e-17, 6.12323399573676603587e-17};
    constexpr double aT[] = {
        3.33333333333329318027e-01,  -1.99999999998764832476e-01, 1.42857142725034663711e-01,
        -1.11111104054623557880e-01, 9.09088713343650656196e-02,  -7.69187620504482999495e-02,
        6.66107313738753120669e-02,  -5.83357013379057348645e-02, 4.97687799461593236017e-02,
        -3.65315727442169155270e-02, 1.62858201153657823623e-02};
    if (std::isnan(x)) return x;
    const bool negative = std::signbit(x);
    double a = std::fabs(x);
    // From 2^66 on, infinity included, 1/a is too small to change pi/2 in a double.
    if (a >= 7.3786976294838206464e19) return negative ? -atanHi[3] - atanLo[3] : atanHi[3] + atanLo[3];
    int id = -1;
    // Uses atan(a) = atan(c) + atan((a - c) / (1 + a * c)) with c = 0.5, 1, 1.5 or infinity, so
    // the polynomial sees only small values. For a = 2, id is 2, the reduced a is 0.5 / 4 = 0.125,
    // and the result is about 0.983 + 0.124 = 1.107.
    if (a >= 0.4375) {
        if (a < 1.1875) {
            if (a < 0.6875) {
                id = 0;
                a = (2.0 * a - 1.0) / (2.0 + a);
            } else {
                id = 1;
                a = (a - 1.0) / (a + 1.0);
            }
        } else if (a < 2.4375) {
            id = 2;
            a = (a - 1.5) / (1.0 + 1.5 * a);
        } else {
            id = 3;
            a = -1.0 / a;
        }
    } else if (a < 1e-29) {
        return x;
    }
    const double z = a * a;
    const double w = z * z;
    const double s1 = z * (aT[0] + w * (aT[2] + w * (aT[4] + w * (aT[6] + w * (aT[8] + w * aT[10])))));
    const double s2 = w * (aT[1] + w * (aT[3] + w * (aT[5] + w * (aT[7] + w * aT[9]))));
    double result;
    if (id < 0)
        result = a - a * (s1 + s2);
    else
        result = atanHi[id] - ((a * (s1 + s2) - atanLo[id]) - a);
    return negative ? -result : result;
}

}  // namespace

double Sin(double x) {
    if (!std::isfinite(x)) return kNaN;
    if (std::fabs(x) < 0.7853981633974483) return KernelSin(x);
    int q = 0;
    const double r = Reduce(x, q);
    // sin(q * pi/2 + r) runs through sin r, cos r, -sin r, -cos r as q goes from 0 to 3.
    switch (q) {
        case 0:
            return KernelSin(r);
        case 1:
            return KernelCos(r);
        case 2:
            return -KernelSin(r);
        default:
            return -KernelCos(r);
    }
}

double Cos(double x) {
    if (!std::isfinite(x)) return kNaN;
    if (std::fabs(x) < 0.7853981633974483) return KernelCos(x);
    int q = 0;
    const double r = Reduce(x, q);
    switch (q) {
        case 0:
            return KernelCos(r);
        case 1:
            return -KernelSin(r);
        case 2:
            return -KernelCos(r);
        default:
            return KernelSin(r);
    }
}

double Tan(double x) {
    return Sin(x) / Cos(x);
}

double Atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const bool yNegative = std::signbit(y);
    if (y == 0) {
        if (std::signbit(x)) return yNegative ? -kPi : kPi;  // (±0, -0) and (±0, x < 0)
        return y;
    }
    if (x == 0) return yNegative ? -kPiOver2 : kPiOver2;
    if (std::isinf(x)) {
        // The quotient inf / inf would be NaN, so the diagonals are given directly: pi/4 for x >
        // 0, 3 * pi/4 for x < 0.
        if (std::isinf(y)) {
            const double quarter = 0.25 * kPi;
            const double r = x > 0 ? quarter : 3 * quarter;
            return yNegative ? -r : r;
        }
        const double r = x > 0 ? 0.0 : kPi;
        return yNegative ? -r : r;
    }
    if (std::isinf(y)) return yNegative ? -kPiOver2 : kPiOver2;
    const double z = Atan(std::fabs(y / x));
    if (x > 0) return yNegative ? -z : z;
    // Left half-plane: for y = 1, x = -1, z is pi/4 and the angle is pi - pi/4 = 2.356.
    const double r = kPi - (z - kPiLo);
    return yNegative ? -r : r;
}

double Exp(double x) {
    constexpr double kLn2Hi = 6.93147180369123816490e-01, kLn2Lo = 1.90821492927058770002e-10,
                     kInvLn2 = 1.44269504088896338700e+00;
    constexpr double P1 = 1.66666666666666019037e-01, P2 = -2.77777777770155933842e-03,
                     P3 = 6.61375632143793436117e-05, P4 = -1.65339022054652515390e-06,
                     P5 = 4.13813679705723846039e-08;
    if (std::isnan(x)) return x;
    if (x > 709.782712893383973096) return std::numeric_limits<double>::infinity();
    if (x < -745.13321910194110842) return 0.0;
    if (std::fabs(x) < 1e-300) return 1.0 + x;
    // x = k * ln 2 + r with |r| up to about 0.35. For x = 1, k = 1 and r = 0.3069; e^r = 1.35914,
    // doubled by ldexp, is 2.71828.
    const double k = std::nearbyint(x * kInvLn2);
    const double hi = x - k * kLn2Hi;
    const double lo = k * kLn2Lo;
    const double r = hi - lo;
    const double t = r * r;
    const double c = r - t * (P1 + t * (P2 + t * (P3 + t * (P4 + t * P5))));
    const double y = 1.0 - ((lo - (r * c) / (2.0 - c)) - hi);
    // Near the upper limit k reaches 1024, where 2^k alone would overflow although y * 2^k is
    // still finite.
    return std::ldexp(y, int(k));
}

double Log(double x) {
    constexpr double kLn2Hi = 6.93147180369123816490e-01, kLn2Lo = 1.90821492927058770002e-10;
    constexpr double Lg1 = 6.666666666666735130e-01, Lg2 = 3.999999999940941908e-01,
                     Lg3 = 2.857142874366239149e-01, Lg4 = 2.222219843214978396e-01,
                     Lg5 = 1.818357216161805012e-01, Lg6 = 1.531383769920937332e-01,
                     Lg7 = 1.479819860511658591e-01;
    if (std::isnan(x) || x < 0) return kNaN;
    if (x == 0) return -std::numeric_limits<double>::infinity();
    if (std::isinf(x)) return x;
    int e = 0;
    double m = std::frexp(x, &e);  // exact: x = m * 2^e, m in [0.5, 1)
    // Centres m around 1, in about [0.707, 1.414). For x = 10, 0.625 * 2^4 becomes 1.25 * 2^3,
    // giving 3 * 0.6931 + 0.2231 = 2.3026. Without this step x = 1.01 would be 0.505 * 2, and two
    // nearly equal logarithms would cancel.
    if (m < 0.70710678118654752440) {
        m *= 2.0;
        --e;
    }
    const double k = double(e);
    const double f = m - 1.0;
    const double s = f / (2.0 + f);
    const double z = s * s;
    const double w = z * z;
    const double t1 = w * (Lg2 + w * (Lg4 + w * Lg6));
    const double t2 = z * (Lg1 + w * (Lg3 + w * (Lg5 + w * Lg7)));
    const double hfsq = 0.5 * f * f;
    return k * kLn2Hi - ((hfsq - (s * (hfsq + t2 + t1) + k * kLn2Lo)) - f);
}

double Pow(double base, double exponent) {
    // Tested before NaN, so even a NaN base gives 1 here.
    if (exponent == 0) return 1.0;
    if (std::isnan(base) || std::isnan(exponent)) return kNaN;
    if (base == 0) return exponent > 0 ? 0.0 : std::numeric_limits<double>::infinity();
    if (base > 0) return Exp(exponent * Log(base));
    if (std::nearbyint(exponent) != exponent) return kNaN;
    const double magnitude = Exp(exponent * Log(-base));
    // An odd exponent keeps the minus sign: (-2)^3 has fmod(3, 2) = 1 and gives -8 up to rounding.
    // fabs makes -3 count as odd too.
    return std::fmod(std::fabs(exponent), 2.0) == 1.0 ? -magnitude : magnitude;
}

}  // namespace engine::math
