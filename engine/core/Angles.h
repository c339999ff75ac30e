#pragma once
// The one value of pi the drawing code turns angles with.

namespace engine {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180.0f;

}  // namespace engine
