#pragma once
// The transcendental functions the simulation uses, computed here from additions, multiplications,
// divisions and square roots only. Each C library rounds its sin, cos, atan2, exp and log a little
// differently (glibc on the desktop, musl in the WebAssembly build), and one last bit that differs
// sends a bullet elsewhere a few seconds later: with these, the same inputs give the same run,
// bit for bit, on every platform. Accurate to about one unit in the last place of a double; the
// float forms are the double result rounded once.
//
// Drawing and sound may keep the library's functions: only what reaches the game's state must
// come from here.

#include <cmath>

namespace engine::math {

double Sin(double x);
double Cos(double x);
double Tan(double x);
/// The angle of (x, y) in radians, in [-pi, pi], with the C library's signs and special cases.
double Atan2(double y, double x);
double Exp(double x);
/// The natural logarithm.
double Log(double x);
/// `base` to the power `exponent` (a negative base only with a whole exponent; NaN otherwise).
double Pow(double base, double exponent);
/// sqrt(x*x + y*y) without the library's extra care (our inputs are far from overflow).
inline double Hypot(double x, double y) {
    return std::sqrt(x * x + y * y);
}

inline float Sin(float x) {
    return float(Sin(double(x)));
}
inline float Cos(float x) {
    return float(Cos(double(x)));
}
inline float Tan(float x) {
    return float(Tan(double(x)));
}
inline float Atan2(float y, float x) {
    return float(Atan2(double(y), double(x)));
}
inline float Exp(float x) {
    return float(Exp(double(x)));
}
inline float Log(float x) {
    return float(Log(double(x)));
}
inline float Pow(float base, float exponent) {
    return float(Pow(double(base), double(exponent)));
}

}  // namespace engine::math
